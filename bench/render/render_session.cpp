/*
 * Drives a MivoBackend through a scripted channel and shows its page content in an offscreen Qt
 * Quick window, so that one rendering of a column tree can be timed and weighed. The constructor
 * registers the client before it builds the view, so later patches reach a page that exists.
 * renderColumn then patches the page's content, hands the resulting control to the view and
 * renders one frame, reading heap, resident size and elapsed time between the steps.
 */
#include "render_session.h"

#include "frame_phases.h"

#include "protocol/message_bodies.h"
#include "render/control_tree_view.h"
#include "render/element_park.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>
#include <utility>

namespace {

// Builds a Column (id 10) whose "controls" hold child(i) for i from 0 to n-1; an n of 0 gives an
// empty list.
template <typename Child> ValueMap columnOf(int n, Child child)
{
    ValueList children;
    children.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        children.append(child(i));
    return ValueMap{{"_c", "Column"}, {"_i", 10}, {"controls", Value(std::move(children))}};
}

} // namespace

RenderSession::RenderSession()
{
    MivoAppOptions o;
    o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
    o.channelBuilder = scriptedChannelBuilder(script_);
    o.printOutput = [](const QString &) {};
    backend_ = std::make_unique<MivoBackend>(o);
    backend_->onRouteUpdated(QStringLiteral("/"));
    backend_->updatePageSize(QSizeF(1280, 720));
    QElapsedTimer wait;
    wait.start();
    // Turns the event loop in 10 ms slices for up to 5 s until the backend has sent
    // registerClient; the answer below is delivered either way.
    while (script_->sentOf(MessageAction::registerClient).empty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    deliver(Message{MessageAction::registerClient,
                    ValueMap{{"session_id", Value()}, {"page_patch", ValueMap{}}, {"error", Value()}}});
    window_.setColor(Qt::white);
    window_.resize(1280, 720);
    view_ = new ControlTreeView(window_.contentItem());
    view_->setEngine(&engine_);
    view_->setSize(QSizeF(1280, 720));
    window_.show();
    // Grabbing renders a first frame, so the window's setup cost stays out of later measurements.
    window_.grabWindow();
}

RenderSession::~RenderSession()
{
    // Deleting the view in the body removes it before the window_ and engine_ members are
    // destroyed.
    delete view_;
    ElementPark::instance().purge();
}

void RenderSession::deliver(const Message &m)
{
    script_->current->deliver(m);
}

void RenderSession::patch(int64_t id, ValueList patch)
{
    PatchControlRequestBody body;
    body.id = id;
    body.patch = std::move(patch);
    deliver(Message{MessageAction::patchControl, body.toMap()});
}

void RenderSession::frame()
{
    // Renders the scene now, then lets the work queued by that frame run.
    window_.grabWindow();
    QCoreApplication::processEvents();
}

ValueMap textColumn(int n)
{
    return columnOf(n, [](int i) {
        return ValueMap{{"_c", "Text"}, {"_i", 100 + i}, {"value", Value("Item " + std::to_string(i))}};
    });
}

ValueMap containerTextColumn(int n)
{
    return columnOf(n, [](int i) {
        // Text ids start at 20000, so they stay apart from the Container ids from 100 while n is
        // at most 19900.
        const Value text = ValueMap{{"_c", "Text"}, {"_i", 20000 + i}, {"value", Value("Item " + std::to_string(i))}};
        return ValueMap{{"_c", "Container"}, {"_i", 100 + i}, {"bgcolor", "red"}, {"content", text}};
    });
}

ValueMap containerColumn(int n)
{
    return columnOf(n, [](int i) {
        return ValueMap{{"_c", "Container"}, {"_i", 100 + i}, {"bgcolor", "red"}, {"width", 20}, {"height", 20}};
    });
}

FirstFrame renderColumn(RenderSession &s, const ValueMap &column, int n)
{
    FirstFrame f;
    const size_t residentBefore = residentBytes();
    const size_t before = heapInUse();
    QElapsedTimer t;
    t.start();
    s.patch(1, ValueList{ValueList{0}, ValueList{0, 0, "content", Value(column)}});
    // Read before the view sees the control, so treeHeap counts the control tree alone.
    const size_t treeOnly = heapInUse();
    f.treeMs = msSince(t);
    s.view().setControl(s.backend().page()->child("content"));
    // Time spent in setControl only: the running total less the tree's share.
    f.elementsMs = msSince(t) - f.treeMs;
    {
        const double framed = msSince(t);
        FramePhases phases(s.window(), t);
        s.frame();
        f.firstFrameMs = msSince(t);
        // Polish time counted from the frame's start; 0 when the phases report no polish (a
        // negative value).
        f.layoutMs = phases.polishedMs() >= 0 ? phases.polishedMs() - framed : 0;
    }
    const size_t after = heapInUse();
    // Averages per control: for n = 1000 and 2,000,000 more bytes in use, heap is 2000.
    f.heap = double(after - before) / n;
    f.treeHeap = double(treeOnly - before) / n;
    f.resident = (double(residentBytes()) - double(residentBefore)) / n;
    return f;
}

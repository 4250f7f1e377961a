// The methods the Python program invokes on the page.

#include "render/control_access.h"
#include "render/control_widget.h"
#include "controls/page/page_element.h"
#include "utils/device_info.h"
#include "utils/durations.h"
#include "utils/log.h"

#include <QBuffer>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The page's area as a PNG at `pixelRatio` pixels per point; empty when nothing can be grabbed.
QByteArray grabPng(PageElement *page, double pixelRatio)
{
    // Nothing is grabbed without a window or with a page of zero size.
    QQuickWindow *window = page->window();
    if (!window || page->width() <= 0 || page->height() <= 0)
        return {};
    // The whole window is grabbed, and the page's part is cut out of it.
    QImage image = window->grabWindow();
    if (image.isNull())
        return {};
    // Scene points become pixels through the grab's ratio. For example, a page at (10, 20) of size
    // 100 × 50 in a window of ratio 2 covers pixels (20, 40, 200, 100).
    const double dpr = image.devicePixelRatio();
    const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    const QRect pixels(qRound(area.x() * dpr), qRound(area.y() * dpr), qRound(area.width() * dpr),
                       qRound(area.height() * dpr));
    // Clipped to the image, so a page lying partly outside the window gives only its visible part.
    image = image.copy(pixels.intersected(image.rect()));
    // In the example above, `pixelRatio` 1 asks for 100 × 50, so the 200 × 100 cut is scaled down.
    const QSize wanted(qRound(area.width() * pixelRatio), qRound(area.height() * pixelRatio));
    if (!wanted.isEmpty() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding answers the same as a failed grab: empty.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

double pixelRatioArg(const Value &args, PageElement *page)
{
    const Value &v = args["pixel_ratio"];
    // Only a positive number is used. A missing, non-number, zero or negative value falls back to
    // the window's ratio, or to 1.0 without a window.
    if (v.isNumber() && v.toDouble() > 0)
        return v.toDouble();
    return page->window() ? page->window()->effectiveDevicePixelRatio() : 1.0;
}

// One "take_animation" call: the delays still to wait, the frames taken so far and the answer.
struct AnimationCapture {
    QPointer<PageElement> page;
    std::vector<int> delays;
    // Index into `delays` of the next frame to take.
    size_t next = 0;
    ValueList frames;
    MethodReply reply;
    Value args;
    // Connection to the page's `destroyed` signal; `finish` cuts it so it cannot fire later.
    QMetaObject::Connection pageGone;

    void finish()
    {
        QObject::disconnect(pageGone);
        // The collected frames are moved into the answer.
        reply.resolve(Value(std::exchange(frames, {})));
    }
};

// Takes one frame per delay, in order, and answers the frames taken when the delays are done or
// a frame cannot be taken.
void takeNextFrame(const std::shared_ptr<AnimationCapture> &capture)
{
    // Ends when the delays run out or the page is gone.
    if (capture->next >= capture->delays.size() || !capture->page)
        return capture->finish();
    // A negative delay waits 0 ms. Each delay counts from the previous frame, so [0, 100, 100]
    // takes frames at about 0, 100 and 200 ms. The page is the timer's context, so the timer dies
    // with it.
    QTimer::singleShot(std::max(0, capture->delays[capture->next]), capture->page, [capture] {
        PageElement *page = capture->page;
        const QByteArray png =
            page && page->window() ? grabPng(page, pixelRatioArg(capture->args, page)) : QByteArray();
        // The first frame that cannot be grabbed ends the capture with the frames taken so far.
        if (png.isEmpty())
            return capture->finish();
        capture->frames.append(Value::bytes(png));
        ++capture->next;
        // The next step runs from a later timer; the lambda's copy of the `shared_ptr` keeps the
        // capture alive in between.
        takeNextFrame(capture);
    });
}

} // namespace

void PageElement::invokeMethod(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcControls).noquote()
        << QStringLiteral("Page.%1(%2)").arg(name, QString::fromStdString(args.toDebugString()));
    const bool screenshots = control_ && getBool(*control_, "enable_screenshots", false);
    if (name == u"take_screenshot") {
        // With screenshots off, `take_screenshot` answers with no value and `take_animation` with
        // an empty list.
        if (!screenshots) {
            reply.resolve();
            return;
        }
        // The default is 20000 µs; `singleShot` takes milliseconds, so that becomes 20 ms.
        const auto delay = parseDuration(args["delay"], Micros(20000));
        QPointer<PageElement> self(this);
        QTimer::singleShot(int(delay.count() / 1000), this, [self, reply, args] {
            if (!self)
                return reply.resolve();
            const QByteArray png = grabPng(self, pixelRatioArg(args, self));
            reply.resolve(png.isEmpty() ? Value() : Value::bytes(png));
        });
    } else if (name == u"take_animation") {
        if (!screenshots) {
            reply.resolve(Value(ValueList()));
            return;
        }
        std::vector<int> delays;
        // Entries that are not numbers are skipped; a missing or non-list argument gives no
        // delays, so the answer is an empty list at once.
        if (args["frame_delays_ms"].isList())
            for (const Value &d : args["frame_delays_ms"].list())
                if (d.isNumber())
                    delays.push_back(int(d.toInt()));
        auto capture = std::make_shared<AnimationCapture>(
            AnimationCapture{this, std::move(delays), 0, ValueList(), std::move(reply), args, {}});
        // A page that goes away takes its pending timer with it: answer with the frames taken.
        capture->pageGone = connect(this, &QObject::destroyed, [capture] { capture->finish(); });
        takeNextFrame(capture);
    } else if (name == u"push_route") {
        // Only the route state changes here; the answer carries nothing.
        routeState_.setRoute(args["route"].toQString());
        reply.resolve();
    } else if (name == u"get_device_info") {
        reply.resolve(Value(deviceInfo()));
    } else if (name == u"set_allowed_device_orientations") {
        // Accepted and answered without acting on it.
        reply.resolve();
    } else {
        // Any other name rejects the call instead of leaving it unanswered.
        reply.reject(QStringLiteral("Unknown Page method: ") + name);
    }
}

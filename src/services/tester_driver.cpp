/*
 * Drives a Qt Quick window for UI tests. It finds shown items by their text or their control,
 * synthesizes mouse, key, wheel and input-method events, waits for rendering to go quiet and grabs
 * PNG screenshots. The window comes from the function passed in and is asked for again on each
 * call, so every step targets whichever window it returns at that moment. Mouse and wheel events
 * share one timestamp counter that advances 20 ms per event, so successive events carry increasing
 * times. longPress, pump and pumpAndSettle finish later through timers tied to the driver and
 * report through their done callbacks.
 */
#include "services/tester_driver.h"

#include <QTextDocumentFragment>

#include "models/control.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWheelEvent>

namespace {

// An item counts as shown only if it and every ancestor are visible with positive opacity, and it
// has a width or a height.
bool shown(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    return item->width() > 0 || item->height() > 0;
}

// Prunes at the first hidden item, since nothing below it shows. It does not check size, so
// callers still test each item with shown.
void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return; // nothing below an invisible item shows
    out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, out);
}

QList<QQuickItem *> shownItems(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    if (window && window->contentItem())
        collect(window->contentItem(), items);
    return items;
}

// Depth-first, testing the item itself before its children, and returns the first item that
// accepts input-method text.
QQuickItem *textTaker(QQuickItem *item)
{
    if (item->flags() & QQuickItem::ItemAcceptsInputMethod)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = textTaker(child))
            return found;
    return nullptr;
}

} // namespace

UiTestDriver::UiTestDriver(std::function<QQuickWindow *()> window, QObject *parent)
    : QObject(parent), window_(std::move(window))
{
}

// The first Qt Quick window among the top-level windows, or null; it can serve as the window
// function.
QQuickWindow *UiTestDriver::firstQuickWindow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w))
            return quick;
    return nullptr;
}

QQuickWindow *UiTestDriver::window() const
{
    return window_ ? window_() : nullptr;
}

QList<QQuickItem *> UiTestDriver::findByText(const QString &text, bool containing) const
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : shownItems(window())) {
        // Only items whose text property holds a string are candidates; the rest are skipped.
        const QVariant value = item->property("text");
        if (value.typeId() != QMetaType::QString || !shown(item))
            continue;
        QString itemText = value.toString();
        // Rich text (a text with spans) is matched by what it shows, without its markup.
        const QVariant format = item->property("textFormat");
        // A textFormat of 0 is treated as plain text. With any other format, text that looks like
        // markup is compared by what it shows, so <b>Save</b> matches Save.
        if (format.isValid() && format.toInt() != 0 && Qt::mightBeRichText(itemText))
            itemText = QTextDocumentFragment::fromHtml(itemText).toPlainText();
        if (containing ? itemText.contains(text) : itemText == text)
            found.append(item);
    }
    return found;
}

QList<QQuickItem *> UiTestDriver::findByControl(const std::function<bool(const Control &)> &matches) const
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : shownItems(window())) {
        // Items expose their Control through a control property; an item whose property is missing
        // or not a Control is skipped.
        auto *control = qobject_cast<Control *>(item->property("control").value<QObject *>());
        if (control && shown(item) && matches(*control))
            found.append(item);
    }
    return found;
}

void UiTestDriver::settleLayout()
{
    QQuickWindow *w = window();
    if (!w || !w->contentItem())
        return;
    // A host's layout pass sizes its children, which may then need a pass of their own: breadth
    // first, each item after its parent, twice for children that a later pass moved again.
    for (int round = 0; round < 2; ++round) {
        // Appending children while indexing through the list visits every descendant once per
        // round, hidden ones included, so ensurePolished runs each item's pending polish.
        QList<QQuickItem *> queue{w->contentItem()};
        for (qsizetype i = 0; i < queue.size(); ++i) {
            queue[i]->ensurePolished();
            queue += queue[i]->childItems();
        }
    }
}

QPointF UiTestDriver::centerOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void UiTestDriver::sendMouse(int type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // The event's local and scene positions are both the given point, and its global position is
    // mapped from the window.
    QMouseEvent event(QEvent::Type(type), at, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    // Each event is stamped 20 ms after the previous one.
    event.setTimestamp(timestamp_ += 20);
    QCoreApplication::sendEvent(w, &event);
}

void UiTestDriver::mouseClick(QPointF at, Qt::MouseButton button)
{
    // A move comes first so that hover-tracking items see the pointer before the press.
    sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, at, button, button);
    sendMouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void UiTestDriver::doubleClick(QPointF at)
{
    // A full click, then press, double-click and release: the same order a real double click
    // produces.
    mouseClick(at);
    sendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void UiTestDriver::hover(QPointF at)
{
    sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void UiTestDriver::longPress(QPointF at, std::function<void()> done)
{
    sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Held 100 ms past the platform's press-and-hold interval so that items waiting for a long
    // press see the threshold pass.
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100;
    QPointer<UiTestDriver> self(this);
    QTimer::singleShot(hold, this, [self, at, done = std::move(done)] {
        if (!self)
            return;
        // The release's timestamp jumps by the same hold time, so the event times show the press
        // held as long as the timer waited.
        self->timestamp_ += quint64(QGuiApplication::styleHints()->mousePressAndHoldInterval()) + 100;
        self->sendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        if (done)
            done();
    });
}

void UiTestDriver::drag(QPointF from, QPointF delta)
{
    constexpr int steps = 10;
    sendMouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Ten moves of a tenth of delta each; a delta of (100, 0) moves 10 pixels per step, so drag
    // thresholds are crossed gradually rather than in one jump.
    for (int i = 1; i <= steps; ++i)
        sendMouse(QEvent::MouseMove, from + delta * (double(i) / steps), Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
}

void UiTestDriver::keyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // Ctrl and Meta chords type nothing; Shift types the upper case of a letter.
    QString typed = modifiers & (Qt::ControlModifier | Qt::MetaModifier) ? QString() : text;
    if (modifiers & Qt::ShiftModifier)
        typed = typed.toUpper();
    // Press and release go to the window, which routes them to its focus item; nothing is sent
    // when there is no window.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, typed);
    QCoreApplication::sendEvent(w, &release);
}

void UiTestDriver::wheel(QPointF at, QPointF delta)
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // Content moves against the wheel: a wheel turned towards the user (negative angle) scrolls
    // down. The pixel delta says by how much; the angle (120 per notch of 50 pixels) is there for
    // items that read only that.
    const QPoint pixels = (-delta).toPoint();
    // A delta of (0, 50) sends pixels (0, -50) and angle (0, -120), which is one notch.
    const QPoint angle = (-delta * (120.0 / 50.0)).toPoint();
    sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    QWheelEvent event(at, w->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(timestamp_ += 20);
    QCoreApplication::sendEvent(w, &event);
}

bool UiTestDriver::enterText(QQuickItem *item, const QString &text)
{
    QQuickItem *target = item ? textTaker(item) : nullptr;
    if (!target)
        return false;
    target->forceActiveFocus(Qt::OtherFocusReason);
    // Everything is selected first, so the committed string replaces the item's text instead of
    // being inserted into it.
    QMetaObject::invokeMethod(target, "selectAll");
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(target, &event);
    return true;
}

void UiTestDriver::pump(int ms, std::function<void()> done)
{
    // A negative wait runs like a zero one, on a later pass of the event loop.
    QTimer::singleShot(std::max(0, ms), this, [done = std::move(done)] {
        if (done)
            done();
    });
}

void UiTestDriver::pumpAndSettle(int stepMs, int timeoutMs, std::function<void(bool settled)> done)
{
    // The frame counter is connected once per window and moved when the window changes, so frames_
    // counts only swaps of the current window.
    if (QQuickWindow *w = window(); w && w != countedWindow_) {
        QObject::disconnect(frameCounter_);
        countedWindow_ = w;
        frameCounter_ = QObject::connect(w, &QQuickWindow::frameSwapped, this, [this] { ++frames_; });
    }
    // Each step lasts at least 10 ms, and the deadline is absolute, so every step compares the
    // wall clock with one fixed end time.
    settleStep(std::max(10, stepMs), QDateTime::currentMSecsSinceEpoch() + timeoutMs, std::move(done));
}

void UiTestDriver::settleStep(int stepMs, qint64 deadline, std::function<void(bool)> done)
{
    const int framesBefore = frames_;
    if (QQuickWindow *w = window())
        w->update(); // a frame now tells whether more are wanted afterwards
    QPointer<UiTestDriver> self(this);
    QTimer::singleShot(stepMs, this, [self, stepMs, deadline, framesBefore, done = std::move(done)]() mutable {
        if (!self)
            return;
        // The update asked for above renders one frame; anything beyond it is the scene's own.
        if (self->frames_ - framesBefore <= 1) {
            done(true);
        } else if (QDateTime::currentMSecsSinceEpoch() >= deadline) {
            done(false);
        } else {
            // For example, 3 frames swapped during a step means the scene animated on its own, so
            // another step runs unless the deadline has passed.
            self->settleStep(stepMs, deadline, std::move(done));
        }
    });
}

QByteArray UiTestDriver::screenshot() const
{
    QQuickWindow *w = window();
    if (!w)
        return {};
    // A save that fails writes nothing, leaving the returned array empty.
    const QImage image = w->grabWindow();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

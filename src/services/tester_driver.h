#pragma once

// The UI automation driver behind the "Tester" service: finds elements on the window and acts on
// them like a user, with synthesized Qt input events delivered to the window (so the items'
// own input handling runs, as it does for real input).
//
// Finding: an element is any visible item of the window's scene. By text: items with a "text"
// property (plain text, text inputs, text edits). By control: items whose "control" property
// holds the Control they show (ControlWidget), tested with a predicate on the control.
//
// Time: waiting (long presses, pumping) never blocks the GUI thread; the driver's waits are
// timers, and callers are told through callbacks.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class Control;
class QQuickItem;
class QQuickWindow;

class UiTestDriver : public QObject {
    Q_OBJECT

public:
    // `window` gives the window to work on (it may change over time); null when there is none.
    explicit UiTestDriver(std::function<QQuickWindow *()> window, QObject *parent = nullptr);

    // The first QQuickWindow among the application's top-level windows.
    static QQuickWindow *firstQuickWindow();

    QQuickWindow *window() const;

    QList<QQuickItem *> findByText(const QString &text, bool containing) const;
    QList<QQuickItem *> findByControl(const std::function<bool(const Control &)> &matches) const;
    // The item's centre in window coordinates.
    static QPointF centerOf(const QQuickItem *item);
    // Runs the layout passes still pending (polish), parents before children, so that positions
    // read for pointer actions are those of the next frame.
    void settleLayout();

    void mouseClick(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPointF at);
    void hover(QPointF at);
    // Presses, holds past the platform's press-and-hold interval, releases; then `done`.
    void longPress(QPointF at, std::function<void()> done);
    // Press at `from`, moves in steps to `from + delta`, release.
    void drag(QPointF from, QPointF delta);
    // A key pressed and released with `modifiers`, delivered to the window as a keyboard's would
    // be (the focused item gets it; the page sees it); `text` is what it types.
    void keyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    // A mouse wheel (or touchpad) scroll at `at` moving the content by `delta` pixels: positive y
    // scrolls down towards the end, positive x towards the right.
    void wheel(QPointF at, QPointF delta);
    // Focuses the item (or its first descendant that takes text), selects all and commits `text`
    // as input-method text, replacing what was there. False when nothing takes text.
    bool enterText(QQuickItem *item, const QString &text);

    // Lets the event loop run for `ms` milliseconds (0: one turn), then `done`.
    void pump(int ms, std::function<void()> done);
    // Pumps in steps of `stepMs` until a step passes without a rendered frame (or a pending
    // update), then done(true); done(false) after `timeoutMs`.
    void pumpAndSettle(int stepMs, int timeoutMs, std::function<void(bool settled)> done);

    // The window's content as PNG; empty when there is no window.
    QByteArray screenshot() const;

private:
    void sendMouse(int type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons);
    void settleStep(int stepMs, qint64 deadline, std::function<void(bool)> done);

    std::function<QQuickWindow *()> window_;
    quint64 timestamp_ = 1;
    int frames_ = 0;
    QPointer<QQuickWindow> countedWindow_; // the window whose frames are counted
    QMetaObject::Connection frameCounter_;
};

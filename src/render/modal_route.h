#pragma once

// ModalRoute: a modal layer over an area of the window (a dialog, a sheet): the barrier, which
// covers the area, takes every pointer event and fades with the route, and one panel that the
// owner makes and sizes. The route is a child of its owner's item (so that controls inside
// find their theme and page through it) but covers `area`, following its geometry.
//
// Life: `open()` starts the entrance, `pop()` the exit; `closed()` comes once, after the exit
// has run to its end, whoever asked for it. While a route is the topmost open one of its
// window it traps the keyboard focus: Tab and Backtab cycle through the focusable items inside
// it, focus that lands outside (a click cannot reach there, but code may move it) is taken
// back. With `dismissible`, a tap on the barrier, Escape, the Back key, Alt+Left and the mouse's
// back button pop it; without, those are swallowed, so nothing behind the route reacts either.
// `dismissRequested` tells the owner of every such user request, popped or not.
//
// Transitions: `FadeScale` (the Material dialog: fades in while growing from 90 %),
// `CupertinoFadeScale` (the iOS alert: fades in while shrinking from 130 %, fades out),
// `SlideUp` (sheets: the panel rises from below the area's bottom edge). `progress` runs from 0
// (gone) to 1 (shown); the owner may also move the panel down by `dragOffset` (a sheet being
// dragged), which the exit continues from.

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <vector>

class QVariantAnimation;

class ModalRoute : public QQuickItem {
    Q_OBJECT

public:
    enum class Transition { FadeScale, CupertinoFadeScale, SlideUp };
    enum class State { Idle, Entering, Shown, Exiting, Closed };

    // A route under `owner`, covering `area` (the owner's window's content when null).
    ModalRoute(QQuickItem *owner, QQuickItem *area);
    ~ModalRoute() override;

    void setBarrierColor(const QColor &color);
    QColor barrierColor() const { return barrierColor_; }
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool dismissible() const { return dismissible_; }
    void setTransition(Transition transition, int enterMs, int exitMs, const QEasingCurve &enterCurve,
                       const QEasingCurve &exitCurve);

    // The panel: a child item of the route that `place` positions and sizes for the area's size
    // (in the route's coordinates, which are the area's). The route then applies its transition.
    void setPanel(QQuickItem *panel, std::function<QRectF(QSizeF area)> place);
    QQuickItem *panel() const { return panel_; }
    // Lays the panel out again (its preferences changed).
    void relayout();

    void open();
    // Starts the exit (once); `closed()` follows when it has ended.
    void pop();
    State state() const { return state_; }
    bool isActive() const { return state_ == State::Entering || state_ == State::Shown; }
    double progress() const { return progress_; }
    void setDragOffset(double offset);
    double dragOffset() const { return dragOffset_; }

    // The area covered: the owner's parent moved it elsewhere.
    void setArea(QQuickItem *area);

    // The topmost route of `window` still shown or entering; null when none.
    static ModalRoute *topOf(const QQuickWindow *window);

Q_SIGNALS:
    void progressChanged();
    // The user asked to dismiss the route (barrier tap, Escape, back).
    void dismissRequested();
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void follow();
    void place();
    void applyTransition();
    void animateTo(double target, int ms, const QEasingCurve &curve);
    void userDismiss();
    bool handleKey(QKeyEvent *event);
    bool isTop() const;
    void trapFocus(bool forward);
    void watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> area_;
    std::vector<QMetaObject::Connection> followed_;
    QQuickItem *panel_ = nullptr;
    std::function<QRectF(QSizeF)> placePanel_;
    QRectF panelRect_;
    QColor barrierColor_ = QColor(0, 0, 0, 138);
    bool dismissible_ = true;
    Transition transition_ = Transition::FadeScale;
    int enterMs_ = 150, exitMs_ = 150;
    QEasingCurve enterCurve_, exitCurve_;
    State state_ = State::Idle;
    double progress_ = 0;
    double dragOffset_ = 0;
    QVariantAnimation *animation_ = nullptr;
    QPointer<QQuickWindow> watched_;
    QPointer<QQuickItem> focusBefore_;
    bool barrierPressed_ = false;
    bool placing_ = false;
};

#pragma once

// Interaction: press, long press, hover, focus and keyboard activation of a control, and the
// control events they send. It is an item that draws nothing, fills its parent (the control's
// area) and lies under the parent's other children, so the content's own controls see the
// pointer first; the element creates it only while the control is interactive.
//
// Events go to the control of `widget` (its ControlWidget), each only when the control
// subscribes ("on_<event>" true) and `events` lists it: "click", "tap_down" (the tap-down data of
// render/event_payloads.h), "long_press", "hover" (true on enter, false on leave), "focus" and
// "blur". `clickable` handles clicks without a "click" subscription (an element that opens a
// "url" or toggles inputs on click); the signals let the element add its own actions:
// `clicked()` comes before "click" is sent, then `longPressed()`, `tapDown(position)`. Without a
// widget nothing is subscribed, and `clickable` and `tracksHover` still work.
//
// Only what is needed is installed, so that an inner control never swallows a press it does not
// handle:
//   - a press is taken (the pointer grabbed) only when clicks are handled; the control then owns
//     the tap: "tap_down" on press, "click" on a release inside. A press held past the long-press
//     time sends "long_press" and no "click" when "long_press" is subscribed; without a listener
//     it still clicks on release;
//   - a control that handles only "tap_down" and/or "long_press" watches the press without taking
//     it: the press goes on to the controls beneath and around it (an outer container's click
//     still comes). It sends "tap_down" at once and "long_press" when the pointer stays down and
//     still long enough; a long press sent that way claims the press, so the outer control that
//     took it sends no "click" for it. (A watching control sees only presses that no control
//     above it took: the innermost control that takes a press owns it.)
//   - hover is followed when "hover" is subscribed or `tracksHover` asks for it (a hover state
//     layer), without taking hover from the controls around: every control under the pointer
//     that follows hover is hovered;
//   - the pointing-hand cursor shows where clicks are handled.
// Keyboard: a control that handles clicks takes focus with Tab and Backtab, in the order of the
// items (Qt's focus chain); Space, Enter and Return click it and show `pressed` for a moment.
// `focusVisible` is true only while focus came from the keyboard, not after a pointer press.
//
// `hovered`, `pressed`, `focusVisible` and `pressPosition` (in the parent's coordinates) feed a
// Surface's state layer and ripple:
//   Interaction { id: interaction; widget: root.widget; clickable: root.url !== "" }
//   Surface { hovered: interaction.hovered; pressed: interaction.pressed; ... }

#include "protocol/value.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class Control;
class ControlWidget;

class Interaction : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_PROPERTY(Events events READ events WRITE setEvents NOTIFY configChanged)
    Q_PROPERTY(bool clickable READ clickable WRITE setClickable NOTIFY configChanged)
    Q_PROPERTY(bool tracksHover READ tracksHover WRITE setTracksHover NOTIFY configChanged)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY configChanged)
    Q_PROPERTY(bool handlesClick READ handlesClick NOTIFY handlingChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool focusVisible READ focusVisible NOTIFY focusVisibleChanged)
    Q_PROPERTY(QPointF pressPosition READ pressPosition NOTIFY pressPositionChanged)

public:
    // The events an element sends through its interaction.
    enum Event { Click = 1, TapDown = 2, LongPress = 4, Hover = 8, Focus = 16, AllEvents = 31 };
    Q_DECLARE_FLAGS(Events, Event)
    Q_FLAG(Events)

    explicit Interaction(QQuickItem *parent = nullptr);
    ~Interaction() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    Events events() const { return events_; }
    void setEvents(Events events);
    // Clicks are handled (and `clicked()` emitted) without a "click" subscription.
    bool clickable() const { return clickable_; }
    void setClickable(bool on);
    // Hover is followed without a "hover" subscription.
    bool tracksHover() const { return tracksHover_; }
    void setTracksHover(bool on);
    // Turned off by the element, on top of the control's own (inherited) "disabled".
    bool disabled() const { return disabled_; }
    void setDisabled(bool on);

    // What is handled now (the control's subscriptions, the element's flags, enabled).
    bool handlesClick() const { return handling_.click; }
    bool handlesTapDown() const { return handling_.tapDown; }
    bool handlesLongPress() const { return handling_.longPress; }
    bool handlesHover() const { return handling_.hover; }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool focusVisible() const { return focusVisible_; }
    QPointF pressPosition() const { return pressPosition_; }

    // Reads the control's subscriptions again (it does so itself when they change).
    void refresh();

Q_SIGNALS:
    void widgetChanged();
    void configChanged();
    void handlingChanged();
    void hoveredChanged();
    void pressedChanged();
    void focusVisibleChanged();
    void pressPositionChanged();
    // A tap or a keyboard activation, before "click" is sent.
    void clicked();
    void longPressed();
    // A press began at `position` (the parent's coordinates).
    void tapDown(QPointF position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    struct Handling {
        bool click = false, tapDown = false, longPress = false, hover = false, focus = false;
        bool operator==(const Handling &) const = default;
    };

    Control *control() const;
    bool subscribed(Event event, const char *name) const;
    void follow();
    void onControlChanged(const QStringList &keys);
    void fitParent();
    void setHovered(bool on);
    void setPressed(bool on);
    void setFocusVisible(bool on);
    void setPressPosition(QPointF position);
    // A press seen (taken or watched): tap-down, the long-press timer.
    void beginPress(QMouseEvent *event);
    void endPress();
    void fireLongPress();
    void watchWindow(bool on);
    void click();
    void send(const char *name, const Value &data) const;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    Events events_ = AllEvents;
    bool clickable_ = false, tracksHover_ = false, disabled_ = false;
    Handling handling_;

    bool hovered_ = false, pressed_ = false, focusVisible_ = false;
    QPointF pressPosition_;
    // The press in progress: taken (grabbed) or only watched.
    bool pressing_ = false, owned_ = false, longPressSent_ = false;
    QPointF pressScenePosition_;
    quint64 pressId_ = 0;
    QTimer longPressTimer_;
    QTimer keyPressTimer_; // how long a keyboard activation shows `pressed`
    QPointer<QQuickWindow> watched_;
    QMetaObject::Connection fitWidth_, fitHeight_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Interaction::Events)

#pragma once

// CupertinoPressOpacity: the iOS press feedback of Cupertino controls. The item and its children
// (the control's content) fade to kCupertinoPressedOpacity while `pressed`, quickly
// (kCupertinoPressDuration), and back to full opacity on release, a little slower
// (kCupertinoReleaseDuration). While `disabled` the content stays at kCupertinoDisabledOpacity.
// `pressedOpacity` replaces the pressed opacity for a control that sets its own.
// The animation is made on the first press; an item that is never pressed has none.
//
//   CupertinoPressOpacity { pressed: interaction.pressed; disabled: root.disabled; ...content... }

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPropertyAnimation;

class CupertinoPressOpacity : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY disabledChanged)
    Q_PROPERTY(double pressedOpacity READ pressedOpacity WRITE setPressedOpacity NOTIFY pressedOpacityChanged)

public:
    explicit CupertinoPressOpacity(QQuickItem *parent = nullptr);

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed);
    bool disabled() const { return disabled_; }
    void setDisabled(bool disabled);
    double pressedOpacity() const { return pressedOpacity_; }
    void setPressedOpacity(double opacity);
    // The opacity the item is at or heading to.
    double targetOpacity() const;

Q_SIGNALS:
    void pressedChanged();
    void disabledChanged();
    void pressedOpacityChanged();

private:
    void fade(int durationMs);

    bool pressed_ = false;
    bool disabled_ = false;
    double pressedOpacity_;
    QPropertyAnimation *animation_ = nullptr;
};

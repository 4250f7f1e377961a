#pragma once

// ButtonItem: what every pressable control of the buttons family shares. The element's root item
// follows its control in C++ (again on every change of it, of the theme, of "disabled", of the
// text direction and of the page's platform) and keeps, each made only when used:
//   - a kit Surface under everything: the fill, shape and side, the elevation shadow, the state
//     layer for hover, focus and press, the ripple and the keyboard's focus ring;
//   - a kit Interaction while the control is enabled: presses, long presses, hover, focus,
//     Space/Enter, and the events the subclass lets it send ("click", "long_press", "hover",
//     "focus", "blur", each only when subscribed); a press first opens "url", then "click" goes;
//   - the parts as kit slots in a row: a leading icon, a label and a trailing part, spaced by the
//     look's gap, padded and aligned in the button; each takes the resolved text style and icon
//     color, which controls inside inherit;
//   - in the Cupertino look, a kit CupertinoPressOpacity around the surface and the parts, which
//     fades them while pressed;
//   - the "focus" method (for the kinds that have methods) and "autofocus".
// Subclasses read the control (`readControl`: the look, the parts, the input) and may add to the
// states (`selected`) and the layout.

#include "controls/buttons/button_look.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/sized_item.h"
#include "utils/animations.h"
#include "utils/url_value.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class CupertinoPressOpacity;
class QVariantAnimation;
class Surface;

// Thrown by `readControl` for a control that cannot be shown: the error element takes the
// button's place with this message.
struct ButtonContentError {
    QString message;
};

class ButtonItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY lookChanged)
    Q_PROPERTY(bool checkable READ checkable NOTIFY lookChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY statesChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY statesChanged)
    Q_PROPERTY(bool focusVisible READ focusVisible NOTIFY statesChanged)

public:
    ~ButtonItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    QString accessibleName() const { return accessibleName_; }
    bool checkable() const { return checkable_; }
    bool selected() const { return selected_; }
    bool hovered() const { return interaction_ && interaction_->hovered(); }
    bool pressed() const { return interaction_ && interaction_->pressed(); }
    bool focusVisible() const { return interaction_ && interaction_->focusVisible(); }

    // For tests and tools.
    Surface *surface() const { return surface_; }
    Interaction *interaction() const { return interaction_; }
    CupertinoPressOpacity *pressFade() const { return fade_; }
    ContentSlot *leadingSlot() const { return leading_; }
    ContentSlot *labelSlot() const { return label_; }
    ContentSlot *trailingSlot() const { return trailing_; }
    const ButtonStateLook &stateLook() const { return state_; }
    // Whether presses give acoustic and haptic feedback (none on a desktop; the setting is kept).
    bool enableFeedback() const { return look_.enableFeedback; }
    // The states the button is in now.
    WidgetStates states() const;

    void widgetControlChanged() override { follow(); }

Q_SIGNALS:
    void widgetChanged();
    void lookChanged();
    void statesChanged();

protected:
    explicit ButtonItem(QQuickItem *parent = nullptr);

    // Reads the control: the look, the parts and the input. Throws DecodeError or
    // ButtonContentError.
    virtual void readControl(const Control &control) = 0;
    // The name method calls and errors are reported under ("Button", "IconButton",
    // "CupertinoButton"); empty for a control without methods.
    virtual QString methodOwner() const { return {}; }
    // Called after the states changed and the look was resolved again.
    virtual void statesResolved() {}
    // The size of the content (the parts and what a subclass adds) under `constraints`; with
    // `place`, the parts are placed too, inside `area` (the button less its padding).
    virtual QSizeF layoutContent(const BoxConstraints &constraints, const QRectF &area, bool place);
    // The interaction was made or dropped.
    virtual void interactionChanged() {}
    // A press or keyboard activation, after "url" opened and before "click" is sent.
    virtual void activated() {}

    Control *control() const { return control_; }
    // The control's effective "disabled" (a segment adds its own).
    virtual bool isDisabled() const;
    bool isRtl() const;
    // The page shows the Cupertino design for adaptive controls (iOS and macOS platforms).
    bool cupertinoPlatform() const;

    void setLook(ButtonLook look);
    const ButtonLook &look() const { return look_; }
    // Keeps a part in step with its content: made when there is something to show, dropped when not.
    void setLeading(const ContentChoice &content) { updateSlot(leading_, content, true); }
    void setLabel(const ContentChoice &content) { updateSlot(label_, content, false); }
    void setTrailing(const ContentChoice &content) { updateSlot(trailing_, content, true); }
    // The error element in the label's place (an icon without a label); empty message: none.
    void setLabelError(const QString &message, const QString &details);
    // Input: the events the interaction sends, the address a press opens, autofocus; a button
    // that is not `clickable` takes no press without a "click" subscription (it still hovers).
    void setInput(Interaction::Events events, std::optional<UrlValue> url, bool autofocus, bool clickable = true);
    void setSelected(bool selected, bool checkable);
    // The next change of the fill moves over `style` (its duration and curve) instead of at once.
    void setFillTransition(const std::optional<AnimationStyle> &style) { fillTransition_ = style; }
    void setAccessibleName(const QString &name) { accessibleName_ = name; }
    // Resolves the look for the current states and hands it to the surface and the parts.
    void applyStates();
    // The parts changed size: lay out again.
    void invalidate();
    // Where the parts belong (the press fade in the Cupertino look, else the item).
    QQuickItem *partsParent() const;
    // Keeps `slot` in step with `content` (an IconSlot when `icon`, else a TextSlot).
    void updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon);

    void sizeChanged(QSizeF size) override;
    void componentComplete() override;
    // Reads the control again (on any change the widget tells of).
    void refresh() override;

private:
    void follow();
    void onClicked();
    void updateCursor();
    void updateFade();
    void setFill(const QColor &fill);
    void registerMethods();
    void unregisterMethods();
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    int methodHandle_ = -1;
    Surface *surface_ = nullptr;
    Interaction *interaction_ = nullptr;
    CupertinoPressOpacity *fade_ = nullptr;
    ContentSlot *leading_ = nullptr;
    ContentSlot *label_ = nullptr;
    ContentSlot *trailing_ = nullptr;
    QQuickItem *labelError_ = nullptr;

    ButtonLook look_;
    ButtonStateLook state_;
    std::optional<AnimationStyle> fillTransition_;
    QVariantAnimation *fillMotion_ = nullptr; // made on the first animated change
    std::optional<UrlValue> url_;
    bool autofocus_ = false, autofocused_ = false;
    bool selected_ = false, checkable_ = false;
    QString accessibleName_;
};

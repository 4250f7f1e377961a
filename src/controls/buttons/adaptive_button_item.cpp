/*
 * Reads a button control into ButtonItem's look, parts and input, in either the Material or the
 * Cupertino form. readControl decides the form before anything else, so methodOwner, which the
 * method listener asks on each call, names the form from the latest read.
 */
#include "controls/buttons/adaptive_button_item.h"

#include "controls/buttons/cupertino_button_look.h"
#include "controls/buttons/material_button_look.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "utils/log.h"

AdaptiveButtonItem::AdaptiveButtonItem(QQuickItem *parent) : ButtonItem(parent) {}

QString AdaptiveButtonItem::methodOwner() const
{
    return cupertino_ ? QStringLiteral("CupertinoButton") : QStringLiteral("Button");
}

void AdaptiveButtonItem::readControl(const Control &c)
{
    const ThemeObject &theme = *widget()->theme();
    // A control without "adaptive" counts as not adaptive, so it keeps the Material form on every
    // platform.
    cupertino_ = adaptiveOf(c).value_or(false) && cupertinoPlatform();
    const ContentChoice icon = iconOrControl(c, "icon");
    ContentChoice label = textOrControl(c, "content");
    // Only an icon code or a control counts as an icon; any other kind leaves hasIcon false.
    const bool hasIcon = icon.kind == ContentChoice::Kind::Icon || icon.kind == ContentChoice::Kind::Control;
    Interaction::Events events = Interaction::Click | Interaction::LongPress | Interaction::Focus;

    if (cupertino_) {
        qCDebug(lcControls).noquote().nospace() << "CupertinoButton build: " << c.id();
        setLook(readCupertinoButtonLook(c, theme, cupertinoButtonStyleOf(c.type())));
        // The Cupertino form never shows the icon-without-label error, so any error element left
        // from a Material read is removed.
        setLabelError({}, {});
    } else {
        qCDebug(lcControls).noquote().nospace() << "Button build: " << c.id();
        const ButtonVariant variant = buttonVariantOf(c.type());
        setLook(readMaterialButtonLook(c, theme, variant, hasIcon, isRtl()));
        if (hasIcon && label.kind == ContentChoice::Kind::None)
            setLabelError(QStringLiteral("Error displaying Button"),
                          QStringLiteral("\"icon\" must be specified together with \"content\""));
        else
            setLabelError({}, {});
        // The outlined button's icon form follows no hover.
        if (!(variant == ButtonVariant::Outlined && hasIcon))
            events |= Interaction::Hover;
    }
    setLeading(icon);
    setLabel(label);
    // These buttons are never selected or checkable.
    setSelected(false, false);
    // Only a text label gives an accessible name; a control label gives an empty one.
    setAccessibleName(label.kind == ContentChoice::Kind::Text ? label.text : QString());
    setInput(events, parseUrl(plainValue(c, "url")), getBool(c, "autofocus", false));
}

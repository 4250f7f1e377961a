/*
 * Builds an icon button from its control. It resolves which icon to show and chooses between the
 * Cupertino and Material looks. It then passes the look, the selection state, the icon, an
 * accessible name and the input events to the ButtonItem base. The cupertino_ flag set here is
 * what methodOwner reports, so it reflects the most recent readControl.
 */
#include "controls/buttons/icon_button_item.h"

#include "controls/buttons/cupertino_button_look.h"
#include "controls/buttons/icon_button_look.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "utils/log.h"

IconButtonItem::IconButtonItem(QQuickItem *parent) : ButtonItem(parent) {}

QString IconButtonItem::methodOwner() const
{
    return cupertino_ ? QStringLiteral("CupertinoButton") : QStringLiteral("IconButton");
}

void IconButtonItem::readControl(const Control &c)
{
    const ThemeObject &theme = *widget()->theme();
    ContentChoice icon = iconOrControl(c, "icon");
    // With no icon, a "content" child control stands in as the icon. When both are missing,
    // readControl throws.
    if (icon.kind == ContentChoice::Kind::None)
        if (Control *content = childControl(c, "content"))
            icon = ContentChoice{ContentChoice::Kind::Control, content, {}, 0, {}, {}};
    if (icon.kind == ContentChoice::Kind::None)
        throw ButtonContentError{QStringLiteral("IconButton must have either icon or a visible content specified.")};
    // A "selected" value that is present at all makes the button a toggle. Only a true value swaps
    // in "selected_icon", and only when that icon is given.
    const std::optional<bool> selected = getBool(c, "selected");
    if (selected.value_or(false)) {
        const ContentChoice selectedIcon = iconOrControl(c, "selected_icon");
        if (selectedIcon.kind != ContentChoice::Kind::None)
            icon = selectedIcon;
    }
    // Cupertino needs both "adaptive" and a Cupertino platform. Only the Material path adds hover
    // events.
    cupertino_ = adaptiveOf(c).value_or(false) && cupertinoPlatform();
    Interaction::Events events = Interaction::Click | Interaction::LongPress | Interaction::Focus;
    if (cupertino_) {
        qCDebug(lcControls).noquote().nospace() << "CupertinoButton build: " << c.id();
        setLook(readCupertinoButtonLook(c, theme, cupertinoButtonStyleOf(c.type())));
    } else {
        qCDebug(lcControls).noquote().nospace() << "IconButton build: " << c.id();
        setLook(readIconButtonLook(c, theme, iconButtonVariantOf(c.type()), selected.has_value()));
        events |= Interaction::Hover;
    }
    setSelected(selected.value_or(false), selected.has_value());
    setLeading(icon);
    const Value &tooltip = plainValue(c, "tooltip");
    // The tooltip is used as the accessible name only when it is a string.
    setAccessibleName(tooltip.isString() ? tooltip.toQString() : QString());
    setInput(events, parseUrl(plainValue(c, "url")), getBool(c, "autofocus", false));
}

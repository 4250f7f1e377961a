/*
 * Shows a button built from its control's "content", else "icon", else an overflow icon, and opens
 * a menu of "items" when it is clicked. refresh reads the control into cached fields and creates
 * the child items: a content slot, a Surface behind it, and an Interaction while the button is
 * enabled. applyStates turns the interaction's hover, press and focus state and the optional
 * button style into surface and slot colours. layout measures the slot inside the padding and
 * centres it. openMenu reads the entries and menu look again on every open and keeps the popup in
 * menu_, which the closed handler clears.
 */
#include "controls/menus/popup_menu_button_item.h"

#include "controls/menus/menu_popup.h"
#include "controls/menus/popup_entries.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/material_icon.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/colors.h"
#include "utils/decode_error.h"

#include <QQuickWindow>

using namespace menus;

PopupMenuButtonItem::PopupMenuButtonItem(QQuickItem *parent) : SizedItem(parent)
{
    // The item paints nothing itself; the surface and slot children do all the drawing.
    setFlag(ItemHasContents, false);
}

PopupMenuButtonItem::~PopupMenuButtonItem()
{
    // menu_ is a QPointer, so this only reaches a popup that still exists.
    if (menu_)
        menu_->close();
}

void PopupMenuButtonItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion nothing is built; componentComplete makes the first refresh.
    if (isComponentComplete())
        refresh();
}

void PopupMenuButtonItem::componentComplete()
{
    SizedItem::componentComplete();
    refresh();
}

void PopupMenuButtonItem::refresh()
{
    // Without a widget control_ becomes null, and without a theme the method returns early,
    // leaving the children from the previous refresh in place.
    control_ = widget_ ? widget_->target() : nullptr;
    if (!control_ || !widget_->theme())
        return;
    const Control &c = *control_;
    const ThemeObject &theme = *widget_->theme();
    // A DecodeError in any of these four reports the failure and returns before the slot, surface
    // or interaction is touched.
    try {
        style_ = parseButtonStyle(c.value("style"), &theme.scheme());
        padding_ = parsePadding(c.value("padding")).value_or(EdgeInsets::all(8));
        sizeConstraints_ = parseBoxConstraints(c.value("size_constraints"));
        iconColor_ = parseColor(c.value("icon_color"), &theme.scheme()).value_or(theme.onSurfaceVariant());
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying PopupMenuButton"), QString::fromUtf8(e.what()));
        return;
    }
    // icon_size defaults to 24; the button counts as enabled unless its widget reports it
    // disabled.
    iconSize_ = getDouble(c, "icon_size", 24);
    enabled_ = !widget_->isDisabled();

    // "content" comes first. When it is absent the button is icon-only and shows "icon", falling
    // back to more_vert. Icon-only also selects iconColor_ as the foreground and turns on the
    // splash radius in applyStates.
    ContentChoice shown = textOrControl(c, "content");
    iconOnly_ = shown.kind == ContentChoice::Kind::None;
    if (iconOnly_) {
        shown = iconOrControl(c, "icon");
        if (shown.kind == ContentChoice::Kind::None) {
            shown.kind = ContentChoice::Kind::Icon;
            shown.iconCode = kit::materialIconCode("more_vert");
        }
    }
    const bool iconSlot = shown.kind == ContentChoice::Kind::Icon;
    // The slot class must match the content: an IconSlot for icons, a TextSlot for text or a
    // control. For example, if "content" is removed, a TextSlot gives way to a new IconSlot.
    if (slot_ && (dynamic_cast<IconSlot *>(slot_) != nullptr) != iconSlot) {
        slot_->clear();
        slot_->setParentItem(nullptr);
        slot_->deleteLater();
        slot_ = nullptr;
    }
    if (!slot_) {
        slot_ = iconSlot ? static_cast<ContentSlot *>(new IconSlot(this)) : new TextSlot(this);
        // The slot is measured only by this item's layout, and its layoutChanged signal
        // re-invalidates this item.
        slot_->setMeasuredByOwner(true);
        slot_->setLineLimit(1);
        slot_->setWidget(widget_);
        connect(slot_, &ContentSlot::layoutChanged, this, &PopupMenuButtonItem::invalidate);
    }
    switch (shown.kind) {
    case ContentChoice::Kind::Control: slot_->setControl(shown.control); break;
    case ContentChoice::Kind::Text: slot_->setText(shown.text); break;
    case ContentChoice::Kind::Icon: slot_->setIconCode(shown.iconCode); break;
    default: break;
    }

    if (!surface_) {
        surface_ = new Surface(this);
        // The surface sits at z -1 and the interaction at -0.5, so both lie beneath the slot at
        // the default z of 0.
        surface_->setZ(-1);
    }
    surface_->setTheme(widget_->theme());
    // The interaction exists only while the button is enabled. Disabling deletes it, so its state
    // reads false in applyStates and clicks cannot reach openMenu.
    if (enabled_ && !interaction_) {
        interaction_ = new Interaction(this);
        interaction_->setZ(-0.5);
        interaction_->setClickable(true);
        interaction_->setTracksHover(true);
        // Clicks open the menu; the button sends no "click" of its own.
        interaction_->setEvents(Interaction::Focus | Interaction::Hover | Interaction::Click);
        interaction_->setWidget(widget_);
        connect(interaction_, &Interaction::clicked, this, [this] { openMenu(false); });
        connect(interaction_, &Interaction::hoveredChanged, this, &PopupMenuButtonItem::applyStates);
        connect(interaction_, &Interaction::pressedChanged, this, &PopupMenuButtonItem::applyStates);
        connect(interaction_, &Interaction::focusVisibleChanged, this, &PopupMenuButtonItem::applyStates);
    } else if (!enabled_ && interaction_) {
        interaction_->setParentItem(nullptr);
        interaction_->deleteLater();
        interaction_ = nullptr;
    }
    applyStates();
    invalidate();
}

void PopupMenuButtonItem::applyStates()
{
    if (!widget_ || !widget_->theme() || !surface_)
        return;
    const ThemeObject &theme = *widget_->theme();
    WidgetStates states;
    states.set(WidgetState::Hovered, interaction_ && interaction_->hovered());
    states.set(WidgetState::Pressed, interaction_ && interaction_->pressed());
    states.set(WidgetState::Focused, interaction_ && interaction_->hasActiveFocus());
    states.set(WidgetState::Disabled, !enabled_);
    // Defaults: foreground is iconColor_ for icon-only buttons and onSurface otherwise, the
    // background is transparent, and the shape is a stadium. Any style entry that resolves for the
    // current states replaces the matching default.
    QColor foreground = iconOnly_ ? iconColor_ : theme.onSurface();
    QColor background = Qt::transparent, overlay;
    OutlinedBorder shape;
    shape.type = OutlinedBorder::Type::Stadium;
    if (style_) {
        auto pick = [&](const auto &map) { return map ? map->resolve(states) : std::nullopt; };
        if (auto c = pick(style_->foregroundColor))
            foreground = *c;
        if (auto c = pick(style_->backgroundColor))
            background = *c;
        if (auto c = pick(style_->overlayColor))
            overlay = *c;
        if (auto s = pick(style_->shape))
            shape = *s;
    }
    surface_->setColor(background);
    surface_->setShape(shape);
    // The state layer uses the style's overlay colour when one resolves, else the foreground.
    surface_->setStateColor(overlay.isValid() ? overlay : foreground);
    surface_->setRippleColor(foreground);
    surface_->setSplashRadius(iconOnly_ ? getDouble(*control_, "splash_radius", 0) : 0);
    // While a menu is open (menu_ set) the surface stays hovered. That is why openMenu and the
    // closed handler both call applyStates.
    surface_->setHovered(states.has(WidgetState::Hovered) || menu_);
    surface_->setPressed(states.has(WidgetState::Pressed));
    surface_->setFocusVisible(interaction_ && interaction_->focusVisible());
    surface_->setDisabled(!enabled_);
    if (interaction_)
        surface_->setPressPosition(interaction_->pressPosition());
    if (slot_) {
        TextStyle text = kit::typeScaleStyle(theme.theme(), "labelLarge");
        text.color = foreground;
        slot_->setResolvedTextStyle(text);
        slot_->setIconColor(foreground);
        slot_->setIconSize(iconSize_);
        slot_->setOpacity(enabled_ ? 1 : kit::kDisabledContentOpacity);
    }
}

void PopupMenuButtonItem::invalidate()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF PopupMenuButtonItem::layout(const BoxConstraints &constraints, bool place)
{
    BoxConstraints c = constraints;
    if (sizeConstraints_) {
        // size_constraints can only narrow the incoming box. For example, with an incoming width
        // range of 0..300 and own limits of 50..500, minWidth becomes 50 and maxWidth becomes
        // clamp(500, 50, 300) = 300.
        c.minWidth = std::clamp(sizeConstraints_->minWidth, c.minWidth, c.maxWidth);
        c.maxWidth = std::clamp(sizeConstraints_->maxWidth, c.minWidth, c.maxWidth);
        c.minHeight = std::clamp(sizeConstraints_->minHeight, c.minHeight, c.maxHeight);
        c.maxHeight = std::clamp(sizeConstraints_->maxHeight, c.minHeight, c.maxHeight);
    }
    QSizeF content;
    if (slot_)
        content = slot_->measure(box::loosen(box::deflate(c, padding_)));
    // For example, a 24x24 icon with 8 padding on each side gives 40x40, then clamped to c.
    QSizeF size = c.constrain(QSizeF(content.width() + padding_.horizontal(), content.height() + padding_.vertical()));
    if (place) {
        if (slot_) {
            // The slot is centred in the final size, and the surface covers all of it.
            slot_->setPosition(QPointF((size.width() - content.width()) / 2, (size.height() - content.height()) / 2));
            slot_->setSize(content);
        }
        if (surface_)
            surface_->setSize(size);
    }
    return size;
}

void PopupMenuButtonItem::openMenu(bool fromKeyboard)
{
    // Opening does nothing while disabled or without a control, widget or window.
    if (!enabled_ || !control_ || !widget_ || !window())
        return;
    const Control &c = *control_;
    const ThemeObject &theme = *widget_->theme();
    std::vector<PopupEntry> entries;
    MenuLook look = readMenuLook(Value(), theme, false);
    try {
        // "items" and the look are rebuilt on each open, so changes apply from the next open. A
        // decode error fails the widget and shows no menu.
        entries = buildPopupEntries(c, "items", &theme.scheme());
        if (auto color = parseColor(c.value("bgcolor"), &theme.scheme()))
            look.background = *color;
        if (auto color = parseColor(c.value("shadow_color"), &theme.scheme()))
            look.shadowColor = *color;
        if (auto shape = parseOutlinedBorder(c.value("shape"), &theme.scheme()))
            look.shape = *shape;
        if (auto pad = parsePadding(c.value("menu_padding")))
            look.padding = *pad;
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying PopupMenuButton"), QString::fromUtf8(e.what()));
        return;
    }
    look.elevation = getDouble(c, "elevation", look.elevation);
    // With no entries there is neither a menu nor an "open" event.
    if (entries.empty())
        return;
    triggerEvent(c, QStringLiteral("open"));

    auto *menu = new MenuPopup(widget_, look);
    menu->setObjectName(QStringLiteral("popupMenu"));
    menu->addExcludedItem(this);
    PopupLayer::of(window())->open(menu);
    // chosen is shared by the selection and close handlers and is set before close(), so a chosen
    // entry suppresses "cancel".
    auto chosen = std::make_shared<bool>(false);
    // entries is captured by value, so later opens do not change what an index in this menu refers
    // to.
    menu->setPopupEntries(entries, [this, menu, entries, chosen](int index) {
        *chosen = true;
        const PopupEntry &entry = entries[size_t(index)];
        raiseEntryClick(entry);
        if (control_)
            triggerEvent(*control_, QStringLiteral("select"), Value(entry.value));
        menu->close();
    });
    connect(menu, &Popup::closed, this, [this, menu, chosen](Popup::CloseReason) {
        // menu_ is cleared only if it still points at this popup.
        if (menu_ == menu)
            menu_ = nullptr;
        applyStates();
        if (!*chosen && control_)
            triggerEvent(*control_, QStringLiteral("cancel"));
        // Focus returns to the button only when nothing else in the window holds it.
        if (interaction_ && window() && !window()->activeFocusItem())
            interaction_->forceActiveFocus(Qt::PopupFocusReason);
    });
    menu_ = menu;
    // The anchor is the button's own rectangle in scene coordinates.
    const QRectF anchor(mapToScene(QPointF(0, 0)), size());
    // Case-insensitive; only "under" places the menu below, and any other value opens it over the
    // button.
    const bool under = getString(c, "menu_position", QStringLiteral("over")).toLower() == u"under";
    menu->placeAt(anchor, under ? PopupPlacement::Below : PopupPlacement::Over);
    try {
        menu->fadeIn(parseAnimationStyle(c.value("popup_animation_style")));
    } catch (const DecodeError &) {
        // An unreadable style shows the menu at once.
    }
    menu->takeFocus();
    // A keyboard open also highlights an edge entry.
    if (fromKeyboard)
        menu->highlightEdge();
    // Runs again now that menu_ is set, so the surface shows as hovered.
    applyStates();
}

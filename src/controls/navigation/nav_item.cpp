/*
 * Holds what the navigation bars share: nav helpers for icon lookup by name, alpha scaling,
 * theme-section lookup and selection write-back, plus the NavItem base and the NavButton item.
 * NavItem follows a ControlWidget: setting the widget or completing the component runs follow,
 * which takes the widget's target control and calls refresh. refresh runs the subclass's read,
 * shows a DecodeError through the widget's error display, and otherwise requests a new layout.
 * syncButtons keeps a list of NavButtons at a given length and routes each one's activation back
 * by its index. NavButton connects an Interaction's hover, press and click to an indicator Surface
 * and holds optional icon and text slots.
 */
#include "controls/navigation/nav_item.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/icons.h"

#include <algorithm>

namespace nav {

namespace {

int64_t iconByName(IconSet set, const char *name)
{
    const IconTable &table = iconTable(set);
    // A linear search of the set's name table; the position found becomes the icon index, and an
    // unknown name gives 0.
    const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String(name));
    return it == table.names.end() ? 0 : iconCode(set, int64_t(it - table.names.begin()));
}

} // namespace

int64_t materialIcon(const char *name)
{
    return iconByName(IconSet::Material, name);
}

int64_t cupertinoIcon(const char *name)
{
    return iconByName(IconSet::Cupertino, name);
}

QColor withOpacity(QColor color, double opacity)
{
    // Alpha is multiplied, not replaced: alpha 0.5 at opacity 0.4 gives 0.2.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

void select(Control &control, int64_t index)
{
    // The state is written first, then "change" carries the same index.
    updateProperties(control, ValueMap{{"selected_index", Value(index)}}, true, true);
    triggerEvent(control, QStringLiteral("change"), Value(index));
}

const Value &themeValue(const ThemeObject *theme, std::string_view section, std::string_view key)
{
    // A static empty Value keeps the returned reference valid when there is no theme.
    static const Value none;
    return theme ? kit::componentValue(theme->theme(), section, key) : none;
}

} // namespace nav

// ---- NavItem ------------------------------------------------------------------------------------

NavItem::NavItem(QQuickItem *parent) : SizedItem(parent)
{
    // The item paints nothing itself; its child items do the drawing.
    setFlag(ItemHasContents, false);
}

NavItem::~NavItem() = default;

void NavItem::setWidget(ControlWidget *widget)
{
    // Setting the same widget again emits nothing and does not re-read.
    if (widget == widget_)
        return;
    // The widget tells its element of changes itself (RefreshingFollower).
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion, componentComplete performs the first follow, so read never runs during
    // QML construction.
    if (isComponentComplete())
        follow();
}

void NavItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void NavItem::follow()
{
    // Without a widget control_ becomes null, and refresh then does nothing.
    control_ = widget_ ? widget_->target() : nullptr;
    refresh();
}

void NavItem::refresh()
{
    // read needs the control, and the theme comes from the widget, so both must be present.
    if (!control_ || !widget_)
        return;
    try {
        read(*control_);
    } catch (const DecodeError &e) {
        // The error element takes over and the layout is not invalidated for a read that failed
        // halfway.
        fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    invalidate();
}

const ColorScheme *NavItem::scheme() const
{
    ThemeObject *t = theme();
    // Null when there is no theme; the parse helpers receive that null scheme.
    return t ? &t->scheme() : nullptr;
}

std::optional<QColor> NavItem::colorOf(const Control &c, std::string_view key) const
{
    return parseColor(plainValue(c, key), scheme());
}

std::optional<TextStyle> NavItem::styleOf(const Control &c, std::string_view key) const
{
    return parseTextStyle(plainValue(c, key), scheme());
}

TextStyle NavItem::typeScale(std::string_view role) const
{
    ThemeObject *t = theme();
    return t ? kit::typeScaleStyle(t->theme(), role) : TextStyle{};
}

void NavItem::invalidate()
{
    // Tells the widget that the element's size preferences changed, then schedules this item's own
    // polish.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

void NavItem::syncButtons(std::vector<NavButton *> &buttons, size_t count)
{
    // Buttons are removed only from the end; each is detached from the scene at once, while
    // deletion waits for the event loop through deleteLater.
    while (buttons.size() > count) {
        NavButton *b = buttons.back();
        buttons.pop_back();
        b->setParentItem(nullptr);
        b->deleteLater();
    }
    while (buttons.size() < count) {
        auto *b = new NavButton(widget_, this);
        const size_t index = buttons.size();
        // The index is captured when the button is created; since the list changes only at its
        // end, it stays equal to the button's position (shrinking 5 to 3 keeps buttons 0 to 2).
        connect(b, &NavButton::activated, this, [this, index] { buttonActivated(index); });
        // A slot size change inside a button relays to a new layout of the whole bar.
        connect(b, &NavButton::layoutChanged, this, &NavItem::invalidate);
        buttons.push_back(b);
    }
}

void NavItem::fail(const QString &message, const QString &details)
{
    if (widget_)
        widget_->fail(message, details);
}

// ---- NavButton ----------------------------------------------------------------------------------

NavButton::NavButton(ControlWidget *widget, QQuickItem *parent)
    : QQuickItem(parent), widget_(widget), indicator_(new Surface(this)), interaction_(new Interaction(this))
{
    setFlag(ItemHasContents, false);
    // Stacking order: interaction (-2) under the indicator (-1) under the slots (default 0).
    indicator_->setZ(-1);
    interaction_->setClickable(true);
    interaction_->setTracksHover(true);
    interaction_->setZ(-2);
    // One handler copies all four interaction states to the indicator, whichever of them changed.
    auto states = [this] {
        indicator_->setHovered(interaction_->hovered());
        indicator_->setPressed(interaction_->pressed());
        indicator_->setFocusVisible(interaction_->focusVisible());
        // The ripple starts where the press is, in the indicator's coordinates.
        indicator_->setPressPosition(indicator_->mapFromItem(this, interaction_->pressPosition()));
    };
    connect(interaction_, &Interaction::hoveredChanged, this, states);
    connect(interaction_, &Interaction::hoveredChanged, this, &NavButton::hoveredChanged);
    connect(interaction_, &Interaction::pressedChanged, this, states);
    connect(interaction_, &Interaction::focusVisibleChanged, this, states);
    connect(interaction_, &Interaction::pressPositionChanged, this, states);
    connect(interaction_, &Interaction::clicked, this, [this] {
        // Clicks while disabled_ is set never become activations.
        if (!disabled_)
            Q_EMIT activated();
    });
    // The interaction always covers the whole button.
    connect(this, &QQuickItem::widthChanged, interaction_, [this] { interaction_->setSize(size()); });
    connect(this, &QQuickItem::heightChanged, interaction_, [this] { interaction_->setSize(size()); });
}

void NavButton::setContent(const ContentChoice &icon, const ContentChoice &label)
{
    auto update = [this](ContentSlot *&slot, const ContentChoice &content, bool isIcon) {
        // Any other kind (for example None) removes the slot.
        const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                           content.kind == ContentChoice::Kind::Icon;
        if (!shows) {
            // Removing a slot changes the button's size, hence the layoutChanged signal.
            if (slot) {
                slot->clear();
                slot->setParentItem(nullptr);
                slot->deleteLater();
                slot = nullptr;
                Q_EMIT layoutChanged();
            }
            return;
        }
        if (!slot) {
            // The slot is created once and reused; isIcon decides between an icon slot and a text
            // slot.
            slot = isIcon ? static_cast<ContentSlot *>(new IconSlot(this)) : new TextSlot(this);
            slot->setMeasuredByOwner(true);
            slot->setWidget(widget_);
            connect(slot, &ContentSlot::layoutChanged, this, &NavButton::layoutChanged);
        }
        switch (content.kind) {
        case ContentChoice::Kind::Control: slot->setControl(content.control); break;
        case ContentChoice::Kind::Text: slot->setText(content.text); break;
        case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
        default: break;
        }
    };
    // Base-typed locals because the lambda takes ContentSlot*&; they are cast back to the concrete
    // slot types afterwards.
    ContentSlot *i = icon_, *l = label_;
    update(i, icon, true);
    update(l, label, false);
    icon_ = static_cast<IconSlot *>(i);
    label_ = static_cast<TextSlot *>(l);
}

void NavButton::setLook(QColor indicator, const OutlinedBorder &shape, QColor stateColor, QColor iconColor,
                        double iconSize, const TextStyle &labelStyle)
{
    indicator_->setColor(indicator);
    indicator_->setShape(shape);
    indicator_->setStateColor(stateColor);
    // The ripple uses the state color at the pressed-state opacity; an invalid state color gives
    // an invalid ripple color.
    indicator_->setRippleColor(stateColor.isValid() ? nav::withOpacity(stateColor, kit::kPressedStateOpacity)
                                                    : QColor());
    // Slots exist only after setContent, so setLook must follow it to style them.
    if (icon_) {
        icon_->setIconColor(iconColor);
        icon_->setIconSize(iconSize);
    }
    if (label_)
        label_->setResolvedTextStyle(labelStyle);
}

void NavButton::setDisabled(bool disabled, bool faded)
{
    disabled_ = disabled;
    interaction_->setDisabled(disabled);
    // Fading sets the opacity of the whole button, indicator included.
    setOpacity(faded ? kit::kDisabledContentOpacity : 1.0);
}

/*
 * Builds one popup row: a Surface sized to the row, optional check, icon and label slots, and, for
 * an enabled entry, an Interaction. Its click emits activated, and its hover moves the enclosing
 * panel's highlight to this row. placeParts lays the slots out from left to right; it runs at
 * construction, on any size change and whenever a slot's layout changes. updateStates copies the
 * highlight, hover and press onto the surface. A divider gets only the surface, drawn as a line.
 */
#include "controls/menus/popup_entry_row.h"

#include "controls/menus/menu_look.h"
#include "controls/menus/menu_popup.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/material_icon.h"
#include "kit/surface.h"
#include "render/theme_object.h"

namespace {

constexpr double kGap = 8;
// The check column is the 24 px icon plus 12 px, 36 px in all, reserved for every checkable entry
// whether or not the mark shows.
constexpr double kCheckColumn = menus::kIconSize + 12;

} // namespace

PopupEntryRow::PopupEntryRow(QQuickItem *parent, ControlWidget *owner, const menus::PopupEntry &entry,
                             ThemeObject *theme)
    : QQuickItem(parent), entry_(entry)
{
    setFlag(ItemHasContents, false);
    surface_ = new Surface(this);
    surface_->setTheme(theme);
    // After the surface: a change of size places the parts, the surface first.
    setHeight(entry_.height);
    if (entry_.divider) {
        // The line: a 1 px surface across the middle.
        surface_->setColor(theme->outlineVariant());
        // A divider stops here, with no slots and no Interaction, so it takes no pointer input.
        return;
    }
    surface_->setStateColor(theme->onSurface());
    surface_->setRippleColor(theme->onSurface());
    surface_->setDisabled(!entry_.enabled);

    TextStyle text = kit::typeScaleStyle(theme->theme(), "labelLarge");
    text.color = theme->onSurface();
    // The label style is resolved once, for the disabled state only; hover and press do not change
    // it.
    if (entry_.labelStyle) {
        WidgetStates states;
        states.set(WidgetState::Disabled, !entry_.enabled);
        if (std::optional<TextStyle> own = entry_.labelStyle->resolve(states))
            text = text.merged(*own);
    }
    auto makeSlot = [&](ContentSlot *slot) {
        slot->setMeasuredByOwner(true);
        slot->setLineLimit(1);
        slot->setWidget(owner);
        slot->setResolvedTextStyle(text);
        slot->setIconColor(theme->onSurfaceVariant());
        slot->setIconSize(menus::kIconSize);
        slot->setOpacity(entry_.enabled ? 1 : kit::kDisabledContentOpacity);
        connect(slot, &ContentSlot::layoutChanged, this, &PopupEntryRow::placeParts);
        return slot;
    };
    auto fill = [](ContentSlot *slot, const ContentChoice &c) {
        switch (c.kind) {
        case ContentChoice::Kind::Control: slot->setControl(c.control); break;
        case ContentChoice::Kind::Text: slot->setText(c.text); break;
        case ContentChoice::Kind::Icon: slot->setIconCode(c.iconCode); break;
        default: break;
        }
    };
    if (entry_.checked) {
        check_ = makeSlot(new IconSlot(this));
        check_->setIconCode(kit::materialIconCode("check"));
        // Every checkable entry gets a check slot; only its visibility follows the checked value.
        check_->setVisible(*entry_.checked);
        check_->setObjectName(QStringLiteral("check"));
    }
    if (entry_.icon.kind != ContentChoice::Kind::None) {
        icon_ = makeSlot(new IconSlot(this));
        fill(icon_, entry_.icon);
    }
    if (entry_.content.kind != ContentChoice::Kind::None) {
        label_ = makeSlot(new TextSlot(this));
        fill(label_, entry_.content);
    }
    // A disabled entry gets no Interaction, so it is never hovered, pressed or clicked.
    if (entry_.enabled) {
        interaction_ = new Interaction(this);
        interaction_->setClickable(true);
        interaction_->setTracksHover(true);
        connect(interaction_, &Interaction::clicked, this, &PopupEntryRow::activated);
        connect(interaction_, &Interaction::hoveredChanged, this, [this] {
            // Hovering moves the panel's highlight to this row, which unhighlights the previous
            // entry. Leaving the row does not clear the highlight.
            if (interaction_->hovered())
                if (MenuPopup *menu = MenuPopup::enclosing(this))
                    menu->highlight(this);
            updateStates();
        });
        connect(interaction_, &Interaction::pressedChanged, this, &PopupEntryRow::updateStates);
    }
    placeParts();
}

double PopupEntryRow::naturalWidth()
{
    const EdgeInsets pad = entry_.padding.value_or(EdgeInsets{menus::kEntryPadding, 0, menus::kEntryPadding, 0});
    double w = pad.horizontal();
    // Parts are measured loosely, up to 280 px wide and the row's height.
    const BoxConstraints loose = box::loose(QSizeF(menus::kMenuMaxWidth, entry_.height));
    if (check_)
        w += kCheckColumn;
    if (icon_)
        w += icon_->measure(loose).width();
    if (label_)
        w += label_->measure(loose).width() + (icon_ ? kGap : 0);
    // Example: default padding 12 + 12, a check 36, an icon 24, a gap 8 and a label 80 give 172.
    return w;
}

void PopupEntryRow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        placeParts();
}

void PopupEntryRow::placeParts()
{
    if (entry_.divider) {
        // The line sits at the floor of half the height, 8 px down in a 16 px divider.
        surface_->setPosition(QPointF(0, std::floor(height() / 2)));
        surface_->setSize(QSizeF(width(), 1));
        return;
    }
    surface_->setSize(size());
    const EdgeInsets pad = entry_.padding.value_or(EdgeInsets{menus::kEntryPadding, 0, menus::kEntryPadding, 0});
    // The height left after padding never goes below zero, and slots are centred within it.
    const double inner = std::max(0.0, height() - pad.vertical());
    double x = pad.left;
    auto place = [&](ContentSlot *slot, double maxWidth) {
        const QSizeF s = slot->measure(box::loose(QSizeF(std::max(0.0, maxWidth), inner)));
        slot->setPosition(QPointF(x, pad.top + (inner - s.height()) / 2));
        slot->setSize(s);
        x += s.width();
    };
    if (check_) {
        place(check_, menus::kIconSize);
        // After the check, x jumps to the column edge, so the icons and labels of checkable rows
        // line up whether or not the mark is visible.
        x = pad.left + kCheckColumn;
    }
    if (icon_) {
        // Each slot is offered the width left up to the right padding, so the label, placed last,
        // takes whatever remains.
        place(icon_, width() - pad.right - x);
        x += kGap;
    }
    if (label_)
        place(label_, width() - pad.right - x);
}

void PopupEntryRow::setEntryHighlighted(bool on)
{
    if (highlighted_ == on)
        return;
    highlighted_ = on;
    updateStates();
}

void PopupEntryRow::updateStates()
{
    if (entry_.divider)
        return;
    // The highlight (keyboard or pointer) shows as the hover state layer.
    surface_->setHovered(highlighted_ || (interaction_ && interaction_->hovered()));
    // Press and its position come only from the pointer, so keyboard activation shows no press.
    surface_->setPressed(interaction_ && interaction_->pressed());
    if (interaction_)
        surface_->setPressPosition(interaction_->pressPosition());
}

/*
 * Builds a chip from its control on every rebuild: it reads the label, the leading part, the check
 * mark and the delete icon, hands the button look to the base, and then adds what only a chip has.
 * The selection and disabled state of the last build are kept, so a change between builds can
 * animate the fill and newly shown parts can fade in.
 */
#include "controls/buttons/chip_item.h"

#include "controls/buttons/button_tooltip.h"
#include "controls/buttons/chip_look.h"
#include "controls/buttons/material_icons.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/log.h"

#include <QPropertyAnimation>

namespace {

// `item` fades in over `style`.
void fadeIn(QQuickItem *item, const AnimationStyle &style)
{
    // Parented to the item, the animation goes with it; DeleteWhenStopped frees it once the fade
    // ends.
    auto *fade = new QPropertyAnimation(item, "opacity", item);
    fade->setDuration(buttons::animationMillis(style.duration));
    fade->setEasingCurve(toEasingCurve(style.curve.value_or(Curve::Linear)));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// `style` run backwards: its reverse curve and duration where given, else the forward ones.
AnimationStyle reversed(const AnimationStyle &style)
{
    // Each reverse value replaces its forward one only where set; the result has no reverse values
    // of its own.
    return AnimationStyle{style.reverseCurve ? style.reverseCurve : style.curve, std::nullopt,
                          style.reverseDuration ? style.reverseDuration : style.duration, std::nullopt};
}

} // namespace

ChipItem::ChipItem(QQuickItem *parent) : ButtonItem(parent) {}

void ChipItem::readControl(const Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "Chip build: " << c.id();
    const ContentChoice label = textOrControl(c, "label");
    // Only a text or a control counts as a label; anything else throws.
    if (label.kind != ContentChoice::Kind::Text && label.kind != ContentChoice::Kind::Control)
        throw ButtonContentError{QStringLiteral("Chip.label must be provided and visible")};
    selectable_ = hasEventHandler(c, "select");
    if (selectable_ && hasEventHandler(c, "click"))
        throw ButtonContentError{QStringLiteral("Chip cannot have both on_select and on_click events specified")};
    const bool deletable = hasEventHandler(c, "delete");
    const bool selected = getBool(c, "selected", false);

    ContentChoice leading;
    if (Control *control = childControl(c, "leading"))
        leading = ContentChoice{ContentChoice::Kind::Control, control, {}, 0, {}, {}};
    // The leading flag is true with a leading control or while selected, since the check mark may
    // take the leading place; the look then narrows that side's default padding from 16 to 8.
    ChipLook look =
        readChipLook(c, *widget()->theme(), leading.kind != ContentChoice::Kind::None || selected, deletable, isRtl());
    showingCheck_ = selected && look.showCheckmark;
    // While shown, the check mark replaces any leading control.
    if (showingCheck_)
        leading = ContentChoice{ContentChoice::Kind::Icon, nullptr, {}, buttons::checkIconCode(), {}, {}};
    checkColor_ = look.checkColor;
    deleteIconColor_ = look.deleteIconColor;
    // A change of selection or of "disabled" moves the fill over its style.
    const bool disabled = isDisabled();
    // Selecting and enabling run a style forwards; deselecting and disabling run it backwards.
    if (lastSelected_ && *lastSelected_ != selected && look.selectAnimation)
        setFillTransition(selected ? *look.selectAnimation : reversed(*look.selectAnimation));
    else if (lastDisabled_ && *lastDisabled_ != disabled && look.enableAnimation)
        setFillTransition(disabled ? reversed(*look.enableAnimation) : *look.enableAnimation);
    // Read before the parts are replaced below. A check counts as present when there was a leading
    // slot and the last build was selected, so on a first build a shown check still fades in.
    const bool hadCheck = leadingSlot() && lastSelected_.value_or(false), hadDelete = trailingSlot() != nullptr;
    lastSelected_ = selected;
    lastDisabled_ = disabled;
    // Only the button part is moved out; the chip fields of look are still read below.
    setLook(std::move(look.button));

    ContentChoice trailing;
    if (deletable) {
        if (Control *control = childControl(c, "delete_icon"))
            trailing = ContentChoice{ContentChoice::Kind::Control, control, {}, 0, {}, {}};
        else
            trailing = ContentChoice{ContentChoice::Kind::Icon, nullptr, {}, buttons::closeIconCode(), {}, {}};
    }
    setLeading(leading);
    setLabel(label);
    setTrailing(trailing);
    // Parts fade in only when they are newly shown, not on every rebuild.
    if (showingCheck_ && !hadCheck && leadingSlot() && look.leadingDrawerAnimation)
        fadeIn(leadingSlot(), *look.leadingDrawerAnimation);
    if (trailingSlot() && !hadDelete && look.deleteDrawerAnimation)
        fadeIn(trailingSlot(), *look.deleteDrawerAnimation);
    setSelected(selected, selectable_);
    setAccessibleName(label.kind == ContentChoice::Kind::Text ? label.text : QString());
    setInput(Interaction::Click | Interaction::Focus, std::nullopt, getBool(c, "autofocus", false), selectable_);

    // The delete icon's own tap target, over the chip's.
    const bool wantsDelete = deletable && !isDisabled() && trailingSlot();
    // Made once and parented to the delete icon's slot, so it covers just the icon. When the chip
    // is disabled or loses its delete icon, it is unparented at once and deleted later.
    if (wantsDelete && !deleteTap_) {
        deleteTap_ = new Interaction(trailingSlot());
        deleteTap_->setClickable(true);
        deleteTap_->setEvents(Interaction::Click);
        connect(deleteTap_, &Interaction::clicked, this, &ChipItem::onDelete);
    } else if (!wantsDelete && deleteTap_) {
        deleteTap_->setParentItem(nullptr);
        deleteTap_->deleteLater();
        deleteTap_ = nullptr;
    }
    // Without a tap target the message is empty, which removes the tooltip.
    updateDeleteTooltip(deleteTap_ ? look.deleteTooltip : QString());
}

void ChipItem::updateDeleteTooltip(const QString &message)
{
    buttons::updateTooltip(deleteTooltip_, deleteTap_, deleteTap_ ? message : QString(), *widget()->theme());
}

void ChipItem::statesResolved()
{
    if (showingCheck_ && checkColor_ && leadingSlot())
        leadingSlot()->setIconColor(*checkColor_);
    if (ContentSlot *trailing = trailingSlot()) {
        const bool disabled = states().has(WidgetState::Disabled);
        // The delete icon takes its own color, else the state's foreground; while disabled, the
        // foreground wins even over its own color.
        QColor color = deleteIconColor_.value_or(stateLook().foreground);
        if (disabled && deleteIconColor_)
            color = stateLook().foreground;
        trailing->setIconColor(color);
    }
}

void ChipItem::activated()
{
    Control *c = control();
    if (!selectable_ || !c)
        return;
    // The toggle comes from the chip's current selection, and the new value is what is written and
    // sent.
    const bool now = !selected();
    setSelected(now, true);
    // Written and sent; the control's listeners rebuild the chip in the new state.
    updateProperties(*c, ValueMap{{"selected", Value(now)}}, true, true);
    triggerEvent(*c, QStringLiteral("select"), Value(now));
}

void ChipItem::onDelete()
{
    // Nothing is sent when the chip no longer has a control.
    if (Control *c = control())
        triggerEvent(*c, QStringLiteral("delete"));
}

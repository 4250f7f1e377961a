/*
 * Builds a tab from an optional icon slot over an optional label slot; keepSlot creates or drops
 * each slot as the control's content changes. read refreshes the slots and options, then replays
 * the stored look through setTabLook so that new slots get the tab bar's style. layout measures
 * both slots and centres them as one block.
 */
#include "controls/navigation/tab_item.h"

#include "models/control.h"
#include "utils/log.h"

namespace {

constexpr double kTabHeight = 46, kTextAndIconTabHeight = 72;

template <typename Slot>
void keepSlot(Slot *&slot, const ContentChoice &content, QQuickItem *parent, ControlWidget *widget,
              const std::function<void()> &changed)
{
    // Only control, text and icon content keep a slot; any other kind removes an existing slot,
    // which is detached from the tab and deleted later.
    const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                       content.kind == ContentChoice::Kind::Icon;
    if (!shows) {
        if (slot) {
            slot->clear();
            slot->setParentItem(nullptr);
            slot->deleteLater();
            slot = nullptr;
        }
        return;
    }
    if (!slot) {
        slot = new Slot(parent);
        // The tab measures the slot itself in layout, and any change to the slot's layout
        // invalidates the tab.
        slot->setMeasuredByOwner(true);
        slot->setWidget(widget);
        QObject::connect(slot, &ContentSlot::layoutChanged, parent, changed);
    }
    switch (content.kind) {
    case ContentChoice::Kind::Control: slot->setControl(content.control); break;
    case ContentChoice::Kind::Text: slot->setText(content.text); break;
    case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
    default: break;
    }
}

} // namespace

void TabItem::read(Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "Tab build: " << c.id();
    // The style is defaulted only while it is still default-constructed, so a look the tab bar has
    // already given survives a rebuild.
    if (labelStyle_ == TextStyle{})
        labelStyle_ = typeScale("titleSmall");
    auto changed = [this] { invalidate(); };
    keepSlot(icon_, iconOrControl(c, "icon"), this, widget(), changed);
    keepSlot(label_, textOrControl(c, "label"), this, widget(), changed);
    height_ = getDouble(c, "height");
    // Read after the label slot is settled, because the default bottom margin of 10 applies only
    // when a label exists.
    iconMargin_ = parseEdgeInsets(plainValue(c, "icon_margin"), EdgeInsets{0, 0, 0, label_ ? 10.0 : 0.0});
    setTabLook(labelStyle_, iconColor_);
}

void TabItem::setTabLook(const TextStyle &label, QColor icon)
{
    labelStyle_ = label;
    iconColor_ = icon;
    if (label_)
        label_->setResolvedTextStyle(label);
    if (icon_) {
        // Without its own icon color the icon takes the label's color, if the style has one.
        icon_->setIconColor(icon.isValid() ? icon : label.color.value_or(QColor()));
        icon_->setIconSize(24);
    }
}

QSizeF TabItem::layout(const BoxConstraints &constraints, bool place)
{
    // Both slots are measured within the tab's width and the plain tab height.
    const QSizeF labelSize = label_ ? label_->measure(box::loose({constraints.maxWidth, kTabHeight})) : QSizeF();
    const QSizeF iconSize = icon_ ? icon_->measure(box::loose({constraints.maxWidth, kTabHeight})) : QSizeF();
    // A tab with a label and an icon takes the taller standard height.
    const double h = height_.value_or(label_ && icon_ ? kTextAndIconTabHeight : kTabHeight);
    const double w = std::max(labelSize.width(), iconSize.width() + iconMargin_.horizontal());
    const QSizeF size = constraints.constrain({w, h});
    if (!place)
        return size;
    const double iconBlock = icon_ ? iconSize.height() + iconMargin_.vertical() : 0;
    // Example: a tab 72 high with a 24 icon, a margin of 10 below it and a 20 label has a 54
    // block, so top is 9, the icon sits at 9 and the label at 43.
    const double top = (size.height() - iconBlock - labelSize.height()) / 2;
    if (icon_) {
        icon_->setPosition({(size.width() - iconSize.width()) / 2, top + iconMargin_.top});
        icon_->setSize(iconSize);
    }
    if (label_) {
        label_->setPosition({(size.width() - labelSize.width()) / 2, top + iconBlock});
        label_->setSize(labelSize);
    }
    return size;
}

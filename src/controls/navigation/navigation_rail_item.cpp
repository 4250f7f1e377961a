/*
 * Builds and lays out a navigation rail: read resolves each setting from the control or
 * navigation_rail_theme, keeps leading and trailing widgets through setPart, and configures one
 * NavButton per "destinations" child with its icon, optional label, colors and padding. layout
 * refuses an unbounded height without "height" by queuing an error, and otherwise stacks leading,
 * the destination group placed along the free height, and trailing, placing each button's
 * indicator, icon and label inside it. buttonActivated records a tapped index and hands it to
 * nav::select. layout reads paddings_ with the same index as buttons_, which read sizes to the
 * destination count.
 */
#include "controls/navigation/navigation_rail_item.h"

#include "models/control.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/log.h"

#include <cmath>

namespace {

// Size of the pill behind each icon; in an extended rail its centre sits 12 + 28 from the start
// edge.
constexpr double kIndicatorWidth = 56, kIndicatorHeight = 32;
constexpr double kDestinationHeight = 56;        // icon only
constexpr double kLabeledDestinationHeight = 72; // icon with the label below
constexpr double kGroupPadding = 8;

} // namespace

// A null control retires the current widget and clears the slot; otherwise one widget is created
// once and then re-pointed at a different control instead of being recreated.
void NavigationRailItem::setPart(ControlWidget *&slot, Control *control)
{
    if (!control) {
        if (slot)
            slot->retire();
        slot = nullptr;
        return;
    }
    if (!slot)
        slot = ControlWidget::create(control, this);
    else if (slot->control() != control)
        slot->setControl(control);
}

void NavigationRailItem::read(Control &c)
{
    ThemeObject *t = theme();
    if (!t)
        return;
    qCDebug(lcControls).noquote().nospace() << "NavigationRail build: " << c.id();
    const char *section = "navigation_rail_theme";
    auto themed = [&](const char *key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? nav::themeValue(t, section, key) : own;
    };
    // Only whether "height" is set matters: layout uses it to accept an unbounded height.
    hasHeight_ = !plainValue(c, "height").isNull();
    extended_ = getBool(c, "extended", false);
    const QString type = readString(themed("label_type"), "label_type").value_or("all").toLower();
    // An extended rail always gets None; any label_type other than "none" or "selected", unknown
    // strings included, falls to All.
    labels_ = extended_             ? Labels::None
              : type == u"none"     ? Labels::None
              : type == u"selected" ? Labels::Selected
                                    : Labels::All;
    minWidth_ = readDouble(themed("min_width"), "min_width").value_or(80);
    minExtendedWidth_ = readDouble(themed("min_extended_width"), "min_extended_width").value_or(256);
    // Kept in -1..1, so 3 becomes 1 and the group sits at the bottom.
    groupAlignment_ = std::clamp(readDouble(themed("group_alignment"), "group_alignment").value_or(-1), -1.0, 1.0);
    pinLeading_ = getBool(c, "pin_leading_to_top", true);
    pinTrailing_ = getBool(c, "pin_trailing_to_bottom", false);
    // Left empty when unset, so no destination counts as selected.
    selected_ = getInt(c, "selected_index");

    if (!background_) {
        background_ = new Surface(this);
        background_->setZ(-10);
    }
    background_->setColor(parseColor(themed("bgcolor"), scheme()).value_or(t->surface()));
    background_->setElevation(readDouble(themed("elevation"), "elevation").value_or(0));
    const QColor indicator = parseColor(themed("indicator_color"), scheme()).value_or(t->secondaryContainer());
    const bool useIndicator = readBool(themed("use_indicator"), "use_indicator").value_or(true);
    const OutlinedBorder shape = parseOutlinedBorder(themed("indicator_shape"), scheme())
                                     .value_or(OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0});
    // Both label styles start from labelMedium and differ in color before the theme's own styles
    // are merged over them.
    TextStyle selectedLabel = typeScale("labelMedium"), unselectedLabel = selectedLabel;
    selectedLabel.color = t->onSurface();
    unselectedLabel.color = t->onSurfaceVariant();
    if (auto s = parseTextStyle(themed("selected_label_text_style"), scheme()))
        selectedLabel = selectedLabel.merged(*s);
    if (auto s = parseTextStyle(themed("unselected_label_text_style"), scheme()))
        unselectedLabel = unselectedLabel.merged(*s);

    setPart(leading_, childControl(c, "leading"));
    setPart(trailing_, childControl(c, "trailing"));

    const std::vector<Control *> dests = childControls(c, "destinations");
    // Kept as guarded pointers so buttonActivated can check a tapped index against the destination
    // count.
    destinations_.assign(dests.begin(), dests.end());
    syncButtons(buttons_, dests.size());
    paddings_.assign(dests.size(), EdgeInsets{});
    const bool railDisabled = isDisabled();
    for (size_t i = 0; i < dests.size(); ++i) {
        Control &d = *dests[i];
        d.setNotifyParent(true);
        const bool selected = selected_ && *selected_ == int64_t(i);
        ContentChoice icon = iconOrControl(d, "icon");
        // A destination without an icon or icon control reports its error and stops read, leaving
        // later destinations unconfigured.
        if (icon.kind != ContentChoice::Kind::Icon && icon.kind != ContentChoice::Kind::Control) {
            fail(QStringLiteral("Error displaying NavigationRailDestination.icon"),
                 QStringLiteral("Must be a valid IconData or visible Control"));
            return;
        }
        if (selected)
            if (ContentChoice s = iconOrControl(d, "selected_icon"); s.kind != ContentChoice::Kind::None)
                icon = s;
        ContentChoice label = textOrControl(d, "label");
        if (label.kind != ContentChoice::Kind::Text && label.kind != ContentChoice::Kind::Control) {
            fail(QStringLiteral("label (string or visible Control) must be provided"));
            return;
        }
        // In an extended rail labels_ is None, but the !extended_ test keeps every label so it can
        // stand beside the icon; only label_type "none" clears them.
        if (labels_ == Labels::None && !extended_)
            label = {};
        // With "selected", every destination but the selected one loses its label.
        if (labels_ == Labels::Selected && !selected)
            label = {};
        // Per-destination padding, zero by default, which layout adds to that destination's
        // height.
        paddings_[i] = parseEdgeInsets(plainValue(d, "padding"), EdgeInsets{});
        NavButton *b = buttons_[i];
        b->setContent(icon, label);
        // The pill is only colored when the destination is selected and use_indicator is on.
        b->setLook(selected && useIndicator ? indicator : QColor(Qt::transparent), shape,
                   selected ? t->onSecondaryContainer() : t->onSurface(),
                   selected ? t->onSecondaryContainer() : t->onSurfaceVariant(), 24,
                   selected ? selectedLabel : unselectedLabel);
        const bool disabled = railDisabled || ::isDisabled(d);
        b->setDisabled(disabled, disabled);
    }
}

void NavigationRailItem::buttonActivated(size_t index)
{
    Control *c = control();
    if (!c || index >= destinations_.size())
        return;
    selected_ = int64_t(index);
    nav::select(*c, int64_t(index));
}

QSizeF NavigationRailItem::layout(const BoxConstraints &constraints, bool place)
{
    // While the error waits, this pass reports minWidth_ by zero height without placing anything.
    if (!box::boundedHeight(constraints) && !hasHeight_) {
        // The error element replaces the rail once this layout pass is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                fail(QStringLiteral("Error displaying NavigationRail: height is unbounded."),
                     QStringLiteral("Either set a fixed \"height\" or nest NavigationRail inside expanded control or "
                                    "control with a fixed height."));
            },
            Qt::QueuedConnection);
        return constraints.constrain({minWidth_, 0});
    }
    // An extended rail is min_extended_width wide (256 by default), otherwise min_width (80), both
    // still constrained by the host.
    const double railW = extended_ ? minExtendedWidth_ : minWidth_;
    const QSizeF size = constraints.constrain({railW, constraints.maxHeight});
    if (!place)
        return size;
    const bool rtl = isRtl();
    background_->setPosition({0, 0});
    background_->setSize(size);

    // Leading, the group and trailing are kept 8 inside the top and bottom edges.
    double top = kGroupPadding, bottom = size.height() - kGroupPadding;
    // Measures within the rail, puts the widget 16 from the start edge when extended or centred
    // otherwise, and returns its height for stacking.
    auto placeCentered = [&](ControlWidget *w, double y) {
        const QSizeF s = w->measure(box::loose({size.width(), size.height()}));
        const double x = extended_ ? (rtl ? size.width() - 16 - s.width() : 16) : (size.width() - s.width()) / 2;
        w->setPosition({x, y});
        w->setSize(s);
        return s.height();
    };
    if (leading_ && leading_->takesSpace())
        top += placeCentered(leading_, top) + kGroupPadding;
    double trailingH = 0;
    if (trailing_ && trailing_->takesSpace())
        trailingH = trailing_->measure(box::loose(size)).height();

    // The destinations' heights, then their group placed along the free height.
    std::vector<double> heights(buttons_.size());
    double group = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // A destination with its label below is 72 high, otherwise 56, plus its vertical padding.
        const bool labeled = buttons_[i]->label() && !extended_;
        heights[i] = (labeled ? kLabeledDestinationHeight : kDestinationHeight) + paddings_[i].vertical();
        group += heights[i];
    }
    // Trailing's height is held back only when it follows the group. In a 600 rail with no
    // leading, three labeled destinations (216) and an unpinned trailing 40 high: free = 592 − 8 −
    // 216 − 40 = 328, so alignment −1 puts the group at 8, 0 at 172, 1 at 336.
    const double free = std::max(0.0, bottom - top - group - (pinTrailing_ ? 0 : trailingH));
    double y = top + free * (groupAlignment_ + 1) / 2;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        NavButton *b = buttons_[i];
        const EdgeInsets &pad = paddings_[i];
        // The button spans the rail's width inside its padding; the padding itself is left empty.
        b->setPosition({0, y + pad.top});
        b->setSize({size.width(), heights[i] - pad.vertical()});
        // Pill centre: 40 from the start edge in an extended rail, the rail's middle otherwise.
        const double cx =
            extended_ ? (rtl ? size.width() - 12 - kIndicatorWidth / 2 : 12 + kIndicatorWidth / 2) : size.width() / 2;
        QSizeF labelSize;
        if (TextSlot *l = b->label())
            labelSize = l->measure(
                box::loose({extended_ ? size.width() - kIndicatorWidth - 36 : size.width() - 8, kDestinationHeight}));
        // Icon pill plus a 4 gap and the label below, centred vertically: a 72 high destination
        // with a 16 high label gives block 52 and itop 10.
        const double block = kIndicatorHeight + (b->label() && !extended_ ? 4 + labelSize.height() : 0);
        const double itop = (heights[i] - pad.vertical() - block) / 2;
        const QRectF ind(cx - kIndicatorWidth / 2, itop, kIndicatorWidth, kIndicatorHeight);
        b->indicator()->setPosition(ind.topLeft());
        b->indicator()->setSize(ind.size());
        if (IconSlot *ic = b->icon()) {
            const QSizeF s = ic->measure(box::loose({kIndicatorWidth, kIndicatorHeight}));
            ic->setPosition({ind.center().x() - s.width() / 2, ind.center().y() - s.height() / 2});
            ic->setSize(s);
        }
        if (TextSlot *l = b->label()) {
            if (extended_)
                l->setPosition({rtl ? ind.left() - 12 - labelSize.width() : ind.right() + 12,
                                ind.center().y() - labelSize.height() / 2});
            else
                l->setPosition({(size.width() - labelSize.width()) / 2, ind.bottom() + 4});
            l->setSize(labelSize);
        }
        y += heights[i];
    }
    if (trailing_ && trailing_->takesSpace())
        placeCentered(trailing_, pinTrailing_ ? bottom - trailingH : y + kGroupPadding);
    return size;
}

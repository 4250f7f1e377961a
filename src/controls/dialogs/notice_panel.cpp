/*
 * Builds the notice panels: a shared base that turns mouse drags into a swipe offset and a swiped
 * signal, a SnackBarPanel and a BannerPanel. Each panel's read takes colors, padding and parts
 * from the control, falling back to the theme's section and then to scheme colors, fills its slots
 * and emits layoutChanged. The element then calls place with the area size. place measures the
 * parts, lays them out on the panel's surface, mirrored for right-to-left, and returns the panel's
 * rectangle in area coordinates. Slots report their own size changes through layoutChanged so the
 * element lays out again.
 */
#include "controls/dialogs/notice_panel.h"

#include "controls/dialogs/dialog_panel.h"
#include "controls/dialogs/notice_button.h"
#include "kit/content_slot.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/colors.h"
#include "utils/control_enums.h"
#include "utils/icons.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A swipe past 40% of the panel's extent along its direction dismisses on release.
constexpr double kSwipeThreshold = 0.4;
// A faster release in the swipe's own direction dismisses even short of that distance.
constexpr double kFlingVelocity = 700; // logical px per second

const Value &themed(const Control &c, const Theme &theme, std::string_view section, std::string_view key)
{
    // The control's own value wins; a null one falls back to the theme's component section.
    const Value &own = plainValue(c, key);
    return own.isNull() ? kit::componentValue(theme, section, key) : own;
}

TextStyle roleStyle(const ThemeObject &theme, std::string_view role, const Value &over, QColor color)
{
    TextStyle base = kit::typeScaleStyle(theme.theme(), role);
    base.color = color;
    // The role's style with the given color is the base; a style set on the control or theme is
    // merged over it.
    if (std::optional<TextStyle> own = parseTextStyle(over, &theme.scheme()))
        base = base.merged(*own);
    return base;
}

void fill(ContentSlot *slot, const ContentChoice &choice)
{
    // Any other kind clears the slot, so a part that disappears leaves it empty.
    if (choice.kind == ContentChoice::Kind::Control)
        slot->setControl(choice.control);
    else if (choice.kind == ContentChoice::Kind::Text)
        slot->setText(choice.text);
    else if (choice.kind == ContentChoice::Kind::Icon)
        slot->setIconCode(choice.iconCode);
    else
        slot->clear();
}

template <typename Slot> Slot *ownedSlot(ControlWidget *owner, QQuickItem *parent, NoticePanel *panel)
{
    auto *slot = new Slot(parent);
    // The panel measures and places the slot itself; the slot's size changes come out as the
    // panel's layoutChanged.
    slot->setMeasuredByOwner(true);
    slot->setWidget(owner);
    QObject::connect(slot, &ContentSlot::layoutChanged, panel, &NoticePanel::layoutChanged);
    return slot;
}

void placeItem(QQuickItem *item, QPointF at, QSizeF size)
{
    item->setPosition(at);
    item->setSize(size);
}

int64_t closeIconCode()
{
    // Looked up once by name in the Material icon table; if the name is missing, index 0 is used.
    static const int64_t code = [] {
        const IconTable &table = iconTable(IconSet::Material);
        const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String("close"));
        return iconCode(IconSet::Material, it == table.names.end() ? 0 : int64_t(it - table.names.begin()));
    }();
    return code;
}

} // namespace

// ---- swiping ------------------------------------------------------------------------------------

NoticePanel::NoticePanel(ControlWidget *owner, QQuickItem *parent) : QQuickItem(parent), owner_(owner)
{
    surface_ = new Surface(this);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void NoticePanel::childLayoutChanged(ControlWidget *)
{
    Q_EMIT layoutChanged();
}

void NoticePanel::mousePressEvent(QMouseEvent *event)
{
    // Each press resets the swipe; nothing moves until the pointer has travelled 4 px along the
    // dismiss direction.
    pressed_ = true;
    swiping_ = false;
    start_ = event->scenePosition();
    offset_ = 0;
    velocity_ = 0;
    lastPos_ = 0;
    lastStamp_ = qint64(event->timestamp());
    event->accept();
}

void NoticePanel::mouseMoveEvent(QMouseEvent *event)
{
    // Without a dismiss direction drags are ignored.
    if (!pressed_ || direction_ == DismissDirection::None)
        return;
    const bool horizontal = isHorizontalDismiss(direction_);
    const QPointF d = event->scenePosition() - start_;
    const double along = horizontal ? d.x() : d.y();
    const bool rtl = owner_ && owner_->isRtl();
    if (!swiping_ && std::abs(along) < 4)
        return;
    swiping_ = true;
    const qint64 stamp = qint64(event->timestamp());
    // Velocity in px per second from the last two events; equal time stamps keep the previous
    // value. Example: 12 px in 10 ms gives 1200.
    if (stamp > lastStamp_)
        velocity_ = (along - lastPos_) * 1000.0 / double(stamp - lastStamp_);
    lastPos_ = along;
    lastStamp_ = stamp;
    // A drag the direction does not allow holds the panel at rest but still counts as swiping.
    offset_ = swipeAllowed(direction_, along, rtl) ? along : 0;
    Q_EMIT swipeChanged();
}

void NoticePanel::mouseReleaseEvent(QMouseEvent *)
{
    if (!pressed_)
        return;
    pressed_ = false;
    // A tap that never crossed the 4 px slop leaves the panel untouched.
    if (swiping_)
        endSwipe(true);
}

void NoticePanel::mouseUngrabEvent()
{
    // Losing the grab settles the swipe without the fling test.
    if (pressed_ && swiping_)
        endSwipe(false);
    pressed_ = false;
}

void NoticePanel::endSwipe(bool fling)
{
    swiping_ = false;
    const double extent = isHorizontalDismiss(direction_) ? width() : height();
    const bool rtl = owner_ && owner_->isRtl();
    // A fling needs more than 700 px/s, a nonzero offset with the same sign as the velocity, and a
    // direction the dismiss direction allows.
    const bool flung = fling && std::abs(velocity_) > kFlingVelocity && offset_ != 0 &&
                       std::signbit(velocity_) == std::signbit(offset_) && swipeAllowed(direction_, velocity_, rtl);
    // Example: a 300-wide panel swiped sideways is dismissed at 120 px or more; short of that, and
    // without a fling, it snaps back to offset 0.
    if (offset_ != 0 && (std::abs(offset_) >= kSwipeThreshold * extent || flung)) {
        Q_EMIT swiped();
        return;
    }
    offset_ = 0;
    Q_EMIT swipeChanged();
}

// ---- snack bar --------------------------------------------------------------------------------

SnackBarPanel::SnackBarPanel(ControlWidget *owner, QQuickItem *parent) : NoticePanel(owner, parent)
{
    // The content slot is made once; each read fills it again.
    content_ = ownedSlot<TextSlot>(owner, surface_->contentParent(), this);
}

void SnackBarPanel::read(const Control &c)
{
    ControlWidget *w = owner();
    // read uses the owner's theme directly, so the panel needs a live owner with a theme.
    const ThemeObject &theme = *w->theme();
    const ColorScheme &scheme = theme.scheme();
    const Theme &t = theme.theme();
    const char *section = "snack_bar_theme";

    // The dismiss direction defaults to down.
    setDismissDirection(parseDismissDirection(plainValue(c, "dismiss_direction"), DismissDirection::Down));
    const Value &behavior = themed(c, t, section, "behavior");
    // Only "floating", in any case, floats; any other behavior gives a fixed bar, full width on
    // the area's bottom edge.
    floating_ = behavior.isString() && equalsIgnoringCase(behavior.stringView(), "floating");
    width_ = readDouble(themed(c, t, section, "width"), "width");
    // Default margin: 15 at the sides, 5 on top and kFloatingBottom below; place uses it only
    // while floating without a width.
    margin_ = parseEdgeInsets(plainValue(c, "margin"), {15, 5, 15, kFloatingBottom});
    // An action wider than this share of the snack bar's width goes below the content; 0.25 by
    // default.
    overflowThreshold_ =
        readDouble(plainValue(c, "action_overflow_threshold"), "action_overflow_threshold").value_or(0.25);

    surface_->setTheme(w->theme());
    surface_->setColor(parseColor(themed(c, t, section, "bgcolor"), &scheme, theme.inverseSurface()));
    surface_->setElevation(readDouble(themed(c, t, section, "elevation"), "elevation").value_or(kElevation));
    surface_->setShape(parseShape(themed(c, t, section, "shape"), &scheme)
                           .value_or(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                                    BorderRadius::all(kRadius)}));
    surface_->setClipBehavior(parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::HardEdge));

    content_->setResolvedTextStyle(
        roleStyle(theme, "bodyMedium", themed(c, t, section, "content_text_style"), theme.onInverseSurface()));
    fill(content_, textOrControl(c, "content"));

    // The action: a text, or a control whose label and colors the button takes.
    const PropertyValue *actionValue = c.property("action");
    // An action control wins; a string "action" makes a text button; anything else means no
    // action.
    Control *actionControl = childControl(c, "action");
    std::optional<QString> actionText;
    if (!actionControl && actionValue)
        if (const Value &v = plainValue(c, "action"); v.isString())
            actionText = v.toQString();
    if (actionControl || actionText) {
        // The button is made once and kept across reads, so its clicked connection stays; it is
        // deleted when the action goes away.
        if (!action_) {
            action_ = new NoticeButton(w, surface_->contentParent());
            connect(action_, &NoticeButton::clicked, this, &SnackBarPanel::actionClicked);
        }
        // The theme's action text color, else inverse primary, is the default; an action control's
        // own text_color overrides it.
        const QColor actionColor =
            parseColor(kit::componentValue(t, section, "action_text_color"), &scheme, theme.inversePrimary());
        if (actionControl) {
            const Control &a = *actionControl;
            action_->setLabel(getString(a, "label", QStringLiteral("Action")),
                              parseColor(plainValue(a, "text_color"), &scheme, actionColor));
            action_->setColors(parseColor(plainValue(a, "bgcolor"), &scheme, QColor(Qt::transparent)),
                               parseColor(plainValue(a, "disabled_bgcolor"), &scheme, QColor()),
                               parseColor(plainValue(a, "disabled_text_color"), &scheme, QColor()));
            action_->setDisabled(isDisabled(a));
        } else {
            action_->setLabel(*actionText, actionColor);
            action_->setColors(QColor(Qt::transparent), QColor(), QColor());
            action_->setDisabled(false);
        }
    } else if (action_) {
        delete action_;
        action_ = nullptr;
    }
    // The close icon follows show_close_icon from the control or theme and is off by default.
    const bool closeIcon = readBool(themed(c, t, section, "show_close_icon"), "show_close_icon").value_or(false);
    if (closeIcon && !close_) {
        close_ = new NoticeButton(w, surface_->contentParent());
        connect(close_, &NoticeButton::clicked, this, &SnackBarPanel::closeClicked);
    } else if (!closeIcon && close_) {
        delete close_;
        close_ = nullptr;
    }
    if (close_)
        close_->setIcon(closeIconCode(),
                        parseColor(themed(c, t, section, "close_icon_color"), &scheme, theme.onInverseSurface()));
    // Default padding: 16 at the start; the end padding shrinks to 8 when a button sits at the
    // end.
    padding_ = parseEdgeInsets(themed(c, t, section, "padding"), {16, 0, (action_ || close_) ? 8.0 : 16.0, 0});
    Q_EMIT layoutChanged();
}

QRectF SnackBarPanel::place(QSizeF area)
{
    // Floating: "width" wins over "margin"; fixed: neither.
    double width = area.width();
    // A fixed snack bar spans the whole area and sits on its bottom edge.
    double x = 0, bottom = 0;
    if (floating_) {
        // Example: width 400 in a 1000-wide area gives x 300, with kFloatingBottom below.
        if (width_) {
            // "margin" is dropped: the default space below.
            width = std::min(*width_, area.width());
            x = (area.width() - width) / 2;
            bottom = kFloatingBottom;
        } else {
            // Example: a 1000-wide area with 15 at each side gives a 970-wide bar at x 15.
            width = std::max(0.0, area.width() - margin_.horizontal());
            x = margin_.left;
            bottom = margin_.bottom;
        }
    }
    const double inner = std::max(0.0, width - padding_.horizontal());
    QSizeF actionSize = action_ ? action_->measure({0, inner, 0, kInf}) : QSizeF();
    const QSizeF closeSize = close_ ? close_->measure({0, inner, 0, kInf}) : QSizeF();
    // An action wider than its share of the snack bar goes below the content.
    const bool actionBelow = action_ && actionSize.width() > overflowThreshold_ * width;
    const double endWidth = (actionBelow ? 0 : actionSize.width()) + closeSize.width();
    // The content gets the inner width less the end buttons and an 8 px gap when there are any.
    const double contentWidth = std::max(0.0, inner - endWidth - (endWidth > 0 ? 8 : 0));
    constexpr double kContentPadY = 14;
    const QSizeF cs = content_->measure({0, contentWidth, 0, kInf});
    // The row is at least kMinHeight and at least as tall as its end buttons; the content has 14
    // above and below.
    double rowHeight = std::max(kMinHeight, cs.height() + 2 * kContentPadY);
    rowHeight = std::max({rowHeight, actionBelow ? 0 : actionSize.height(), closeSize.height()});
    // An action below adds its height plus 8.
    const double height = rowHeight + (actionBelow ? actionSize.height() + 8 : 0) + padding_.vertical();

    const bool rtl = owner() && owner()->isRtl();
    // Mirrors a left offset for right-to-left: an item 50 wide at 16 in a 300-wide panel goes to
    // 234.
    auto at = [&](double left, double w) { return rtl ? width - left - w : left; };
    const double top = padding_.top;
    placeItem(content_, {at(padding_.left, cs.width()), top + (rowHeight - cs.height()) / 2}, cs);
    // End items are laid from the right edge inward: the close icon first, then the action before
    // it.
    double end = width - padding_.right;
    if (close_) {
        end -= closeSize.width();
        placeItem(close_, {at(end, closeSize.width()), top + (rowHeight - closeSize.height()) / 2}, closeSize);
    }
    if (action_) {
        if (actionBelow) {
            // An action below is aligned to the end edge, under the row.
            placeItem(action_, {at(width - padding_.right - actionSize.width(), actionSize.width()), top + rowHeight},
                      actionSize);
        } else {
            end -= actionSize.width();
            placeItem(action_, {at(end, actionSize.width()), top + (rowHeight - actionSize.height()) / 2}, actionSize);
        }
    }
    placeItem(surface_, {0, 0}, {width, height});
    // On the area's bottom edge, lifted by the space below.
    return QRectF(x, area.height() - bottom - height, width, height);
}

// ---- banner -----------------------------------------------------------------------------------

BannerPanel::BannerPanel(ControlWidget *owner, QQuickItem *parent) : NoticePanel(owner, parent)
{
    // Leading icon, content and a 1 px divider drawn over the other parts, all inside the surface.
    leading_ = ownedSlot<IconSlot>(owner, surface_->contentParent(), this);
    content_ = ownedSlot<TextSlot>(owner, surface_->contentParent(), this);
    divider_ = new Surface(surface_->contentParent());
    divider_->setZ(1);
}

void BannerPanel::read(const Control &c)
{
    ControlWidget *w = owner();
    const ThemeObject &theme = *w->theme();
    const ColorScheme &scheme = theme.scheme();
    const Theme &t = theme.theme();
    const char *section = "banner_theme";
    // The direction is cached here for place.
    rtl_ = w->isRtl();

    // Banners always swipe up to dismiss.
    setDismissDirection(DismissDirection::Up);
    surface_->setTheme(w->theme());
    surface_->setColor(parseColor(themed(c, t, section, "bgcolor"), &scheme, theme.surfaceContainerLow()));
    surface_->setElevation(readDouble(themed(c, t, section, "elevation"), "elevation").value_or(0));
    surface_->setShadowColor(parseColor(themed(c, t, section, "shadow_color"), &scheme, theme.shadow()));
    divider_->setColor(parseColor(themed(c, t, section, "divider_color"), &scheme, theme.outlineVariant()));

    leading_->setIconColor(theme.onSurfaceVariant());
    leading_->setIconSize(24);
    fill(leading_, iconOrControl(c, "leading"));
    content_->setResolvedTextStyle(
        roleStyle(theme, "bodyMedium", themed(c, t, section, "content_text_style"), theme.onSurface()));
    fill(content_, textOrControl(c, "content"));

    margin_ = parseEdgeInsets(plainValue(c, "margin"), {});
    leadingPadding_ = parseEdgeInsets(themed(c, t, section, "leading_padding"), {0, 0, 16, 0});
    const Value &cp = themed(c, t, section, "content_padding");
    // Remembers whether content_padding was given, since place uses its own layout-dependent
    // defaults only when it was not.
    contentPaddingSet_ = !cp.isNull();
    contentPadding_ = parseEdgeInsets(cp, {});
    forceBelow_ = getBool(c, "force_actions_below", false);
    minBarHeight_ = getDouble(c, "min_action_bar_height", kMinActionBarHeight);
    std::vector<Control *> actions = childControls(c, "actions");
    syncWidgets(actions, surface_->contentParent());
    Q_EMIT layoutChanged();
}

void BannerPanel::syncWidgets(const std::vector<Control *> &controls, QQuickItem *parent)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i < actions_.size()) {
            // Widgets are matched by index: the one at an index gets the new control if it
            // differs; extras are created, or retired from the end.
            if (actions_[i]->control() != controls[i])
                actions_[i]->setControl(controls[i]);
        } else {
            actions_.push_back(ControlWidget::create(controls[i], parent));
        }
    }
    while (actions_.size() > controls.size()) {
        actions_.back()->retire();
        actions_.pop_back();
    }
}

QRectF BannerPanel::place(QSizeF area)
{
    const double width = std::max(0.0, area.width() - margin_.horizontal());
    std::vector<ControlWidget *> shown;
    // Only actions that take space are measured, placed or counted.
    for (ControlWidget *a : actions_)
        if (a->takesSpace())
            shown.push_back(a);
    // One action stands beside the content; more, or forced, go in a bar below.
    below_ = forceBelow_ || shown.size() > 1;
    const bool hasLeading = !leading_->isEmpty();
    // Default content padding: 16 at the start only without a leading icon, and more above and
    // below when the actions go below.
    const EdgeInsets pad = contentPaddingSet_
                               ? contentPadding_
                               : EdgeInsets{hasLeading ? 0.0 : 16.0, below_ ? 24.0 : 2.0, 16, below_ ? 4.0 : 2.0};
    constexpr double kStart = 16, kActionSpacing = 8, kBarPadding = 8;

    std::vector<QSizeF> sizes;
    double actionsWidth = 0, actionsHeight = 0;
    for (ControlWidget *a : shown) {
        const QSizeF s = a->measure({0, width, 0, kInf});
        sizes.push_back(s);
        // Widths add with 8 between them; actions 64 and 80 wide give 152.
        actionsWidth += s.width() + (actionsWidth > 0 ? kActionSpacing : 0);
        actionsHeight = std::max(actionsHeight, s.height());
    }
    double x = kStart;
    QSizeF ls;
    if (hasLeading) {
        ls = leading_->measure({0, width, 0, kInf});
        x += leadingPadding_.left;
    }
    // The content starts after 16, the leading icon with its padding, and the content padding.
    const double contentX = x + (hasLeading ? ls.width() + leadingPadding_.right : 0) + pad.left;
    // Beside the actions, the content also leaves their width plus 8.
    const double contentRight = below_ ? pad.right : pad.right + actionsWidth + kBarPadding;
    const double contentWidth = std::max(0.0, width - contentX - contentRight);
    const QSizeF cs = content_->measure({0, contentWidth, 0, kInf});
    double rowHeight = pad.top + cs.height() + pad.bottom;
    // A single row is at least the minimum bar height and tall enough for the actions with 8 above
    // and below.
    if (!below_)
        rowHeight = std::max({rowHeight, minBarHeight_, actionsHeight + 2 * kBarPadding});
    const double top = below_ ? 0 : 0;
    auto at = [&](double left, double w) { return rtl_ ? width - left - w : left; };
    // In a single row items are centred vertically; above a bar they sit at the top padding.
    if (hasLeading)
        placeItem(leading_, {at(x, ls.width()), top + (below_ ? pad.top : (rowHeight - ls.height()) / 2)}, ls);
    placeItem(content_, {at(contentX, cs.width()), top + (below_ ? pad.top : (rowHeight - cs.height()) / 2)}, cs);
    double height = rowHeight;
    if (!shown.empty()) {
        const double barHeight = below_ ? std::max(minBarHeight_, actionsHeight + 2 * kBarPadding) : rowHeight;
        const double barTop = below_ ? rowHeight : 0;
        double end = width - kBarPadding;
        // Actions are laid from the end edge backward, so the last one sits next to the edge.
        for (size_t i = shown.size(); i-- > 0;) {
            const QSizeF s = sizes[i];
            end -= s.width();
            placeItem(shown[i], {at(end, s.width()), barTop + (barHeight - s.height()) / 2}, s);
            end -= kActionSpacing;
        }
        if (below_)
            height += barHeight;
    }
    // The divider is the bottom 1 px line of the panel.
    placeItem(divider_, {0, height - 1}, {width, 1});
    placeItem(surface_, {0, 0}, {width, height});
    // At the area's top, offset by the margins.
    return QRectF(margin_.left, margin_.top, width, height);
}

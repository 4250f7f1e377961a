/*
 * Builds a segmented button group from its control and lays out its segments. refresh reads the
 * group's settings and checks the selection; on a failed check it reports the error through the
 * widget. Otherwise it reuses, creates or discards SegmentItems to match the visible segments and
 * configures each one with a look shaped by its position. layout gives every segment the same
 * size, with neighbouring outlines overlapping. A pressed SegmentItem calls back into press, which
 * works out the new selection and writes it to the control; selected_ itself is only set in
 * refresh.
 */
#include "controls/buttons/segmented_button_item.h"

#include "controls/buttons/button_tooltip.h"
#include "controls/buttons/material_button_look.h"
#include "controls/buttons/material_icons.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/decode_error.h"
#include "utils/log.h"
#include "utils/numbers.h"

using buttons::defaultLayer;
using buttons::statesLayer;
using buttons::withOpacity;

namespace {

// The look of a segment at `index` of `count`: the Material 3 segmented button's colors, the
// group's style and the "segmented_button_theme" style over them, and the corners of its place.
ButtonLook segmentLook(const Control &c, const ThemeObject &theme, size_t index, size_t count, bool vertical)
{
    const ColorScheme *scheme = &theme.scheme();
    const QColor disabledContent = withOpacity(theme.onSurface(), kit::kDisabledContentOpacity);
    const QColor disabledContainer = withOpacity(theme.onSurface(), kit::kDisabledContainerOpacity);
    const QColor none(Qt::transparent);
    buttons::ButtonDefaults d;
    // Each layer maps state names to values, with a fallback used when no listed state applies.
    // For example, a disabled segment's foreground is onSurface at the disabled-content opacity.
    d.foreground = statesLayer<QColor>({{"disabled", disabledContent}, {"selected", theme.onSecondaryContainer()}},
                                       theme.onSurface());
    d.background = statesLayer<QColor>({{"disabled", none}, {"selected", theme.secondaryContainer()}}, none);
    d.side = statesLayer<BorderSide>({{"disabled", BorderSide{disabledContainer, 1}}}, BorderSide{theme.outline(), 1});
    d.shadowColor = defaultLayer(theme.shadow());
    d.elevation = defaultLayer(0.0);
    const double r = 20; // half the height: the group's ends make a stadium
    BorderRadius radius;
    // A single segment (index 0 of 1) is both first and last, so all four of its corners are
    // rounded; a middle segment has none rounded.
    const bool first = index == 0, last = index + 1 == count;
    if (vertical)
        radius = {first ? r : 0, first ? r : 0, last ? r : 0, last ? r : 0};
    else
        radius = {first ? r : 0, last ? r : 0, first ? r : 0, last ? r : 0};
    d.shape = defaultLayer(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt, radius, 0.0});
    d.padding = defaultLayer(EdgeInsets{12, 0, 12, 0});
    d.iconSize = defaultLayer(18.0);
    d.minimumSize = defaultLayer(QSizeF(48, 40));
    d.cursor = statesLayer<MouseCursor>({{"disabled", MouseCursor::Basic}}, MouseCursor::Click);
    d.text = kit::typeScaleStyle(theme.theme(), "labelLarge");
    return buttons::composeButtonLook(parseButtonStyle(plainValue(c, "style"), scheme),
                                      buttons::themeButtonStyle(theme, "segmented_button_theme"), d);
}

// Values are compared as text.
QString segmentValueText(const Value &v)
{
    // Strings compare as they are, null compares as an empty text, and any other value compares as
    // its valueQText form.
    if (v.isString())
        return v.toQString();
    return v.isNull() ? QString() : valueQText(v);
}

} // namespace

// ---- the group --------------------------------------------------------------------------------

SegmentedButtonItem::SegmentedButtonItem(QQuickItem *parent) : SizedItem(parent)
{
    // The group draws nothing itself; only its SegmentItem children paint.
    setFlag(ItemHasContents, false);
}

SegmentedButtonItem::~SegmentedButtonItem() = default;

void SegmentedButtonItem::setWidget(ControlWidget *widget)
{
    // Setting the same widget again does nothing; before componentComplete, the control is picked
    // up there instead.
    if (widget == widget_)
        return;
    // The widget tells its element of changes itself (RefreshingFollower).
    widget_ = widget;
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        follow();
}

void SegmentedButtonItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void SegmentedButtonItem::follow()
{
    // The control is taken from the widget each time, so a widget without a target leaves control_
    // null and refresh does nothing.
    control_ = widget_ ? widget_->target() : nullptr;
    refresh();
}

void SegmentedButtonItem::refresh()
{
    // Without a control, widget or theme there is nothing to read or style, and the segments keep
    // their last state.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    const Control &c = *control_;
    qCDebug(lcControls).noquote().nospace() << "SegmentedButtonControl build: " << c.id();
    std::vector<Control *> visible;
    QStringList selected;
    ButtonLook looks;
    std::optional<int64_t> selectedIcon;
    try {
        // These flags are stored before the checks below, so press uses them even when a check
        // then fails.
        multiple_ = getBool(c, "allow_multiple_selection", false);
        allowEmpty_ = getBool(c, "allow_empty_selection", false);
        vertical_ =
            getString(c, "direction", QStringLiteral("horizontal")).compare(u"vertical", Qt::CaseInsensitive) == 0;
        expandedInsets_ = parseEdgeInsets(plainValue(c, "padding"));
        const Value &values = plainValue(c, "selected");
        // Duplicates in "selected" are dropped and first-seen order is kept, so ["a", "a"] counts
        // as one value in the checks below.
        if (values.isList())
            for (const Value &v : values.list())
                if (!selected.contains(segmentValueText(v)))
                    selected << segmentValueText(v);
        visible = childControls(c, "segments");
        QString error;
        // Only the first failing check is reported. For example, single selection with
        // allow_empty_selection off and selected ["a", "b"] passes the empty check and fails the
        // exactly-one check.
        if (visible.empty())
            error = QStringLiteral("SegmentedButton.segments must be contain at least one visible segment");
        else if (selected.isEmpty() && !allowEmpty_)
            error = QStringLiteral("SegmentedButton.selected must contain at least one value because "
                                   "allow_empty_selection=False");
        else if (!multiple_ && !allowEmpty_ && selected.size() != 1)
            error = QStringLiteral("SegmentedButton.selected must contain exactly one value because "
                                   "allow_multiple_selection=False");
        else if (multiple_ && size_t(selected.size()) > visible.size())
            error = QStringLiteral("The length of SegmentedButton.selected must be less than or equal to the "
                                   "number of visible segments");
        // On any error, the existing segments and selected_ stay as they were.
        if (!error.isEmpty()) {
            widget_->fail(error);
            return;
        }
        if (getBool(c, "show_selected_icon", true)) {
            const Value &icon = plainValue(c, "selected_icon");
            const Value &themed =
                kit::componentValue(widget_->theme()->theme(), "segmented_button_theme", "selected_icon");
            // An integer from "selected_icon" wins, then the theme's segmented_button_theme value,
            // then the built-in check mark. With show_selected_icon off, selectedIcon stays empty
            // and selected segments keep their own icon.
            if (auto code = readInt(icon, "selected_icon"))
                selectedIcon = *code;
            else if (themed.isInt())
                selectedIcon = themed.toInt();
            else
                selectedIcon = buttons::checkIconCode();
        }
    } catch (const DecodeError &e) {
        // A malformed property raises DecodeError. It is shown as an error naming the control
        // type, before any segment is changed.
        widget_->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
        return;
    }
    selected_ = selected;

    // One segment item per visible segment, kept while its control stays.
    std::vector<SegmentItem *> next;
    next.reserve(visible.size());
    for (Control *segment : visible) {
        // A reused item is nulled out in segments_, so whatever is still non-null after this loop
        // belongs to a segment that is no longer visible.
        auto it = std::find_if(segments_.begin(), segments_.end(),
                               [segment](SegmentItem *s) { return s && s->segment() == segment; });
        SegmentItem *item = nullptr;
        if (it != segments_.end()) {
            item = *it;
            *it = nullptr;
        } else {
            item = new SegmentItem(this, segment, this);
            item->setWidget(widget_);
            // A segment's own changes (label, icon, "disabled") show at once.
            connect(segment, &Control::changed, this, &SegmentedButtonItem::refresh);
        }
        next.push_back(item);
    }
    // Stale items lose their connection to the group and leave the scene at once, but are deleted
    // on a later turn of the event loop.
    for (SegmentItem *old : segments_)
        if (old) {
            if (old->segment())
                disconnect(old->segment(), nullptr, this, nullptr);
            old->setParentItem(nullptr);
            old->deleteLater();
        }
    segments_ = std::move(next);
    // The group's disabled state goes to every segment; a segment can also be disabled through its
    // own "disabled".
    const bool disabled = widget_->isDisabled();
    try {
        for (size_t i = 0; i < segments_.size(); ++i) {
            SegmentItem *s = segments_[i];
            const QString value = segmentValueText(plainValue(*s->segment(), "value"));
            // Each segment's look is computed for its current index, so its corners follow its
            // place when segments are added, removed or reordered.
            s->configure(segmentLook(c, *widget_->theme(), i, segments_.size(), vertical_), selected_.contains(value),
                         selectedIcon, disabled);
        }
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
        return;
    }
    // The parent is told that the layout changed because the segment count or sizes may differ;
    // polish then runs layout over the new items.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

void SegmentedButtonItem::press(const QString &value)
{
    // Presses are ignored without a control or while the group is disabled.
    if (!control_ || (widget_ && widget_->isDisabled()))
        return;
    QStringList next = selected_;
    // Example with multiple selection and selected ["a", "b"]: pressing "b" gives ["a"], and
    // pressing "c" gives ["a", "b", "c"].
    if (multiple_) {
        if (next.contains(value))
            next.removeAll(value);
        else
            next << value;
    } else if (next.contains(value)) {
        if (!allowEmpty_)
            return;
        next.clear();
    } else {
        next = {value};
    }
    // This catches a multiple selection emptied by toggling off its last value while empty
    // selection is not allowed.
    if (next.isEmpty() && !allowEmpty_)
        return;
    ValueList list;
    for (const QString &v : next)
        list.append(Value(v));
    // selected_ is not changed here; it is only ever set from the control's "selected" in refresh.
    updateProperties(*control_, ValueMap{{"selected", Value(list)}}, true, true);
    triggerEvent(*control_, QStringLiteral("change"), Value(list));
}

QSizeF SegmentedButtonItem::layout(const BoxConstraints &outer, bool place)
{
    // Equal extents along the axis: the widest (tallest) segment's, the 1 px sides overlapping.
    // Expanded (with "padding"): the whole bounded extent along the axis, inside the insets.
    const size_t n = segments_.size();
    // A group with no segments takes the smallest size the constraints allow.
    if (n == 0)
        return outer.constrain(QSizeF());
    const EdgeInsets insets = expandedInsets_.value_or(EdgeInsets{});
    // With "padding", segments are measured inside the insets; without it, the insets are zero and
    // the outer constraints apply unchanged.
    const BoxConstraints c = expandedInsets_ ? box::deflate(outer, insets) : outer;
    double along = 0, across = 0;
    for (SegmentItem *s : segments_) {
        // Each segment is measured loosely, and the largest extents along and across the axis
        // become every segment's size.
        const QSizeF size = s->sizeFor(box::loosen(c));
        along = std::max(along, vertical_ ? size.height() : size.width());
        across = std::max(across, vertical_ ? size.width() : size.height());
    }
    // Neighbours share their 1 px border, so n segments take n extents less n-1 pixels. For
    // example, three segments 100 wide make 298.
    double total = along * n - double(n - 1);
    const double room = vertical_ ? c.maxHeight : c.maxWidth;
    // An expanded group grows to the full bounded room along its axis; an unbounded axis keeps the
    // summed extent.
    if (expandedInsets_ && std::isfinite(room))
        total = std::max(total, room);
    QSizeF size = vertical_ ? QSizeF(across, total) : QSizeF(total, across);
    size = c.constrain(size);
    if (place) {
        // The step undoes the overlap: (298 + 2) / 3 = 100 per segment. Segments are placed at 0,
        // 99 and 198, each overlapping the one before by 1 px.
        const double step = ((vertical_ ? size.height() : size.width()) + double(n - 1)) / double(n);
        for (size_t i = 0; i < n; ++i) {
            const QSizeF s = vertical_ ? QSizeF(size.width(), step) : QSizeF(step, size.height());
            // The tight sizeFor call lays each segment out at exactly its slot size before the
            // segment is positioned.
            segments_[i]->sizeFor(box::tight(s));
            const QPointF at = vertical_ ? QPointF(0, i * (step - 1)) : QPointF(i * (step - 1), 0);
            segments_[i]->setPosition(at + QPointF(insets.left, insets.top));
            segments_[i]->setSize(s);
        }
    }
    // The insets are added back around the segments' box before the outer constraints are applied.
    return outer.constrain(QSizeF(size.width() + insets.horizontal(), size.height() + insets.vertical()));
}

// ---- a segment --------------------------------------------------------------------------------

SegmentItem::SegmentItem(SegmentedButtonItem *group, Control *segment, QQuickItem *parent)
    : ButtonItem(parent), group_(group), segment_(segment)
{
}

bool SegmentItem::isDisabled() const
{
    // A segment is disabled when the whole group is or when its own control says so; once its
    // control is deleted, only the group's state counts.
    return groupDisabled_ || (segment_ && ::isDisabled(*segment_));
}

void SegmentItem::configure(const ButtonLook &look, bool selected, std::optional<int64_t> selectedIcon,
                            bool groupDisabled)
{
    // These are stored first because readControl, reached below, reads these members rather than
    // its argument.
    look_ = look;
    selected_ = selected;
    selectedIcon_ = selectedIcon;
    groupDisabled_ = groupDisabled;
    // readControl is skipped when the button has no control of its own.
    if (control())
        readControl(*control());
    applyStates();
    invalidate();
}

void SegmentItem::readControl(const Control &)
{
    if (!segment_)
        return;
    const Control &s = *segment_;
    value_ = segmentValueText(plainValue(s, "value"));
    setLook(look_);
    ContentChoice icon = iconOrControl(s, "icon");
    // While selected, the selected icon replaces whatever icon the segment has. When unselected,
    // or when there is no selected icon, the segment's own "icon" shows.
    if (selected_ && selectedIcon_)
        icon = ContentChoice{ContentChoice::Kind::Icon, nullptr, {}, *selectedIcon_, {}, {}};
    const ContentChoice label = textOrControl(s, "label");
    setLeading(icon);
    setLabel(label);
    setSelected(selected_, true);
    // Screen readers get the label text, or the value when the label is not plain text.
    setAccessibleName(label.kind == ContentChoice::Kind::Text ? label.text : value_);
    setInput(Interaction::Click, std::nullopt, false);
    if (ControlWidget *w = widget())
        buttons::updateTooltip(tooltip_, this, isDisabled() ? QString() : getString(s, "tooltip", QString()),
                               *w->theme());
}

void SegmentItem::activated()
{
    // group_ is a guarded pointer, so a press after the group is deleted does nothing.
    if (group_)
        group_->press(value_);
}

/*
 * Shows a control's visible "controls" as a row of selectable segments, in a bordered or a sliding
 * form. refresh reads the look and "selected_index" and then calls, in order, rebuildCells (reuses
 * or makes one Cell per segment), updateInput (adds or removes taps by the disabled state) and
 * applyLook (colors), and finally asks for a polish. layout measures the segments and, when
 * placing, positions every cell, its separator, the track and the thumb. Taps, arrow keys and
 * thumb drags all end in choose, which writes "selected_index", sends "change" and repaints.
 * selected_, animateThumb_ and the drag fields are shared by the input handlers, layout and
 * placeThumb.
 */
#include "controls/buttons/cupertino_segmented_item.h"

#include "controls/buttons/button_look.h"
#include "kit/content_slot.h"
#include "kit/cupertino_press_opacity.h"
#include "kit/interaction.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/box_decoration.h"
#include "utils/decode_error.h"
#include "utils/log.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace cupertino_segmented;

namespace {

// The thumb's soft shadow: a wide faint one and a tight one, both a little below.
std::vector<BoxShadow> thumbShadows()
{
    BoxShadow wide;
    wide.color = QColor(0, 0, 0, 0x1F);
    wide.offset = QPointF(0, 3);
    wide.blurRadius = 8;
    BoxShadow tight;
    tight.color = QColor(0, 0, 0, 0x0A);
    tight.offset = QPointF(0, 3);
    tight.blurRadius = 1;
    return {wide, tight};
}

} // namespace

CupertinoSegmentedItem::CupertinoSegmentedItem(QQuickItem *parent) : SizedItem(parent)
{
    // The item draws nothing itself; its child surfaces and labels do.
    setFlag(ItemHasContents, false);
}

CupertinoSegmentedItem::~CupertinoSegmentedItem() = default;

void CupertinoSegmentedItem::setWidget(ControlWidget *widget)
{
    // The same widget again sends no signal and reads nothing.
    if (widget == widget_)
        return;
    // The widget tells its element of changes itself (RefreshingFollower).
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion, componentComplete's own follow() does the first read.
    if (isComponentComplete())
        follow();
}

void CupertinoSegmentedItem::setSliding(bool sliding)
{
    if (sliding == sliding_)
        return;
    sliding_ = sliding;
    // sliding shares widgetChanged as its notify signal.
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        refresh();
}

void CupertinoSegmentedItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void CupertinoSegmentedItem::follow()
{
    // A widget with no target leaves control_ null, so refresh returns without touching the cells.
    control_ = widget_ ? widget_->target() : nullptr;
    refresh();
}

// ---- reading the control ----------------------------------------------------------------------

void CupertinoSegmentedItem::refresh()
{
    // With no control, widget or theme nothing is read, and the cells stay as they were.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    const Control &c = *control_;
    const QString kind =
        sliding_ ? QStringLiteral("CupertinoSlidingSegmentedButton") : QStringLiteral("CupertinoSegmentedButton");
    qCDebug(lcControls).noquote().nospace() << kind << "Control build: " << c.id();
    // Only these become cells, and their order gives the segment indexes.
    const std::vector<Control *> visible = childControls(c, "controls");
    // On failure the cells are not rebuilt and selected_ keeps its old value.
    if (visible.size() < 2) {
        widget_->fail(kind + QStringLiteral(" must have at minimum two visible controls"));
        return;
    }
    int selected = -1;
    try {
        disabled_ = widget_->isDisabled();
        look_ = readCupertinoSegmentedLook(c, *widget_->theme(), sliding_, disabled_);
        // Not set: none selected (bordered) or the first (sliding); an index past the ends: none.
        const std::optional<int64_t> index = getInt(c, "selected_index");
        const int64_t wanted = index.value_or(sliding_ ? 0 : -1);
        // For example, with three segments, "selected_index" 5 or -2 leaves selected at -1, so no
        // segment is selected and placeThumb hides the thumb.
        if (wanted >= 0 && wanted < int64_t(visible.size()))
            selected = int(wanted);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
        return;
    }
    // The thumb slides only if it is already shown; a first placement jumps straight to its
    // segment.
    if (selected != selected_ && thumb_ && thumb_->isVisible())
        animateThumb_ = true;
    selected_ = selected;
    // The order matters: updateInput needs each cell's box, and applyLook needs the labels and
    // taps.
    rebuildCells(visible);
    updateInput();
    applyLook();
    ControlWidget::elementLayoutChanged(this);
    polish();
}

void CupertinoSegmentedItem::rebuildCells(const std::vector<Control *> &visible)
{
    if (sliding_ && !track_) {
        // The track and thumb are made on the first sliding refresh and kept. Their z order is
        // track -3, separators -2, thumb -1, and the cells at 0 on top.
        track_ = new Surface(this);
        track_->setZ(-3);
        thumb_ = new Surface(this);
        thumb_->setZ(-1);
        thumb_->setVisible(false);
    }
    std::vector<Cell> next;
    next.reserve(visible.size());
    for (Control *control : visible) {
        // A cell is reused by matching its control. Nulling its box marks it taken, so a control
        // listed twice gets a second, new cell, and the loop below skips the reused one.
        auto it = std::find_if(cells_.begin(), cells_.end(),
                               [control](const Cell &cell) { return cell.box && cell.control == control; });
        if (it != cells_.end()) {
            next.push_back(*it);
            it->box = nullptr; // taken
            continue;
        }
        Cell cell;
        cell.control = control;
        cell.box = new QQuickItem(this);
        QQuickItem *labelParent = cell.box;
        if (sliding_) {
            // The sliding kind puts the label inside a press fade; the bordered kind gives the box
            // a fill surface beneath the label.
            cell.fade = new CupertinoPressOpacity(cell.box);
            cell.fade->setPressedOpacity(kPressedLabelOpacity);
            labelParent = cell.fade;
        } else {
            cell.fill = new Surface(cell.box);
            cell.fill->setZ(-1);
        }
        cell.label = new TextSlot(labelParent);
        // layout measures and sizes the label itself.
        cell.label->setMeasuredByOwner(true);
        cell.label->setLineLimit(1);
        cell.label->setWidget(widget_);
        cell.label->setControl(control);
        // A label that changes size triggers a new layout of the whole row.
        connect(cell.label, &ContentSlot::layoutChanged, this, [this] {
            ControlWidget::elementLayoutChanged(this);
            polish();
        });
        // A segment's own changes ("visible") show at once.
        connect(control, &Control::changed, this, &CupertinoSegmentedItem::refresh);
        next.push_back(cell);
    }
    // Cells whose box was not taken belong to controls that are no longer visible.
    for (Cell &old : cells_)
        if (old.box)
            dropCell(old);
    cells_ = std::move(next);
    // The sliding kind's separators stand before every segment but the first.
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell &cell = cells_[i];
        const bool wanted = sliding_ && i > 0;
        if (wanted && !cell.separator) {
            cell.separator = new Surface(this);
            cell.separator->setZ(-2);
        } else if (!wanted && cell.separator) {
            cell.separator->setParentItem(nullptr);
            cell.separator->deleteLater();
            cell.separator = nullptr;
        }
    }
}

void CupertinoSegmentedItem::dropCell(Cell &cell)
{
    // Disconnects every connection from the control to this item, including the one to refresh.
    if (cell.control)
        disconnect(cell.control, nullptr, this, nullptr);
    if (cell.label)
        cell.label->clear(); // the control inside may be moving elsewhere
    // The box owns the fill, fade, label and tap as children. The separator is parented to this
    // item, so it is dropped separately. Unparenting takes each item out of the scene at once.
    for (QQuickItem *item : {cell.box, static_cast<QQuickItem *>(cell.separator)})
        if (item) {
            item->setParentItem(nullptr);
            item->deleteLater();
        }
    // The reset leaves box null, so a dropped cell never counts as live.
    cell = Cell{};
}

void CupertinoSegmentedItem::updateInput()
{
    for (Cell &cell : cells_) {
        // Every cell gets the same answer, so taps appear or vanish all together.
        const bool wanted = !disabled_;
        if (wanted && !cell.tap) {
            // The tap is a child of the box, so dropping the cell deletes it too.
            Interaction *tap = new Interaction(cell.box);
            cell.tap = tap;
            // No widget: the group sends "change" itself and nothing else ("click" is no event
            // of these controls); a disabled group has no taps.
            tap->setEvents(Interaction::Click);
            tap->setClickable(true);
            // eventFilter sees the tap's key and mouse events before the tap handles them.
            tap->installEventFilter(this);
            // The index is looked up at click time because rebuilds can reorder cells.
            connect(tap, &Interaction::clicked, this, [this, tap] { onTapped(indexOf(tap)); });
            connect(tap, &Interaction::pressedChanged, this, &CupertinoSegmentedItem::applyLook);
            connect(tap, &Interaction::focusVisibleChanged, this, &CupertinoSegmentedItem::applyLook);
        } else if (!wanted && cell.tap) {
            cell.tap->setParentItem(nullptr);
            cell.tap->deleteLater();
            cell.tap = nullptr;
        }
    }
}

// ---- look -------------------------------------------------------------------------------------

void CupertinoSegmentedItem::applyLook()
{
    // theme may be null here; the surfaces are given it as it is.
    ThemeObject *theme = widget_ ? widget_->theme() : nullptr;
    const size_t n = cells_.size();
    const bool rtl = widget_ && widget_->isRtl();
    bool focusVisible = false;
    for (size_t i = 0; i < n; ++i) {
        Cell &cell = cells_[i];
        // When selected_ is -1, no cell counts as selected.
        const bool selected = int(i) == selected_;
        const bool pressed = cell.tap && cell.tap->pressed();
        focusVisible = focusVisible || (cell.tap && cell.tap->focusVisible());
        cell.label->setResolvedTextStyle(selected ? look_.selectedText : look_.text);
        if (cell.fill) {
            // The group's ends are rounded; the segments' 1 px sides overlap.
            const bool start = i == 0, end = i + 1 == n;
            // In right-to-left, the last segment sits at the left. For example, with three
            // segments, i = 0 gets its rounded corners on the right.
            const bool left = rtl ? end : start, right = rtl ? start : end;
            const double r = kBorderedRadius;
            OutlinedBorder shape{OutlinedBorder::Type::RoundedRectangle, BorderSide{look_.border, 1},
                                 BorderRadius{left ? r : 0, right ? r : 0, left ? r : 0, right ? r : 0}, 0.0};
            cell.fill->setTheme(theme);
            cell.fill->setShape(shape);
            // The selected fill wins over the pressed one, so pressing the selected segment shows
            // no click color.
            cell.fill->setColor(selected ? look_.selectedFill : pressed ? look_.clickFill : look_.unselectedFill);
            cell.fill->setFocusVisible(cell.tap && cell.tap->focusVisible());
        }
        if (cell.fade) {
            // Only unselected sliding labels fade while pressed.
            cell.fade->setPressed(pressed && !selected);
            cell.fade->setDisabled(disabled_);
        }
        if (cell.separator) {
            cell.separator->setColor(look_.separator);
            // Hidden where the thumb stands beside it.
            cell.separator->setVisible(int(i) != selected_ && int(i) - 1 != selected_);
        }
    }
    if (track_) {
        // Disabled, the track and thumb colors are faded and the thumb loses its shadow; the
        // labels fade through their CupertinoPressOpacity.
        const double fade = disabled_ ? kit::kCupertinoDisabledOpacity : 1.0;
        track_->setTheme(theme);
        track_->setColor(buttons::withOpacity(look_.track, fade));
        track_->setRadius(kTrackRadius);
        track_->setFocusVisible(focusVisible);
        BoxDecoration thumb;
        thumb.color = buttons::withOpacity(look_.thumb, fade);
        thumb.borderRadius = BorderRadius::all(kThumbRadius);
        thumb.shadows = disabled_ ? std::vector<BoxShadow>{} : thumbShadows();
        thumb_->setTheme(theme);
        thumb_->setDecoration(thumb);
    }
}

// ---- layout -----------------------------------------------------------------------------------

QSizeF CupertinoSegmentedItem::layout(const BoxConstraints &c, bool place)
{
    const size_t n = cells_.size();
    // With no cells, the result is the smallest size the constraints allow.
    if (n == 0)
        return c.constrain(QSizeF());
    const EdgeInsets &pad = look_.padding;
    const bool bordered = !sliding_;
    const double overlap = bordered ? 1 : 0; // the bordered segments share their sides
    // Loosening keeps minimum constraints from stretching the labels while they are measured; the
    // group's padding is removed first.
    const BoxConstraints inner = box::deflate(box::loosen(c), pad);
    BoxConstraints labelLimits = box::deflate(inner, kLabelPadding);
    labelLimits.maxWidth =
        std::isfinite(labelLimits.maxWidth) ? labelLimits.maxWidth / double(n) : labelLimits.maxWidth;
    std::vector<double> widths(n);
    std::vector<QSizeF> labels(n);
    // For the sliding kind, the padding is taken off here so that padding plus row reaches
    // kMinHeight. With the default 2 + 2 the row starts at 24, and the total is 28.
    double widest = 0, height = kMinHeight - (sliding_ ? pad.vertical() : 0);
    for (size_t i = 0; i < n; ++i) {
        labels[i] = cells_[i].label->measure(labelLimits);
        widths[i] = labels[i].width() + kLabelPadding.horizontal();
        widest = std::max(widest, widths[i]);
        height = std::max(height, labels[i].height() + kLabelPadding.vertical());
    }
    if (!look_.proportional)
        std::fill(widths.begin(), widths.end(), widest);
    // Bordered segments overlap by 1 px. For example, three segments 60 wide give 180 - 2 = 178.
    double natural = -overlap * double(n - 1);
    for (double w : widths)
        natural += w;
    QSizeF size = c.constrain(QSizeF(natural + pad.horizontal(), height + pad.vertical()));
    if (!place)
        return size;

    // A wider (or narrower) place stretches the segments alike.
    const double room = std::max(0.0, size.width() - pad.horizontal());
    // The scale makes the scaled widths, minus the overlaps, fill room exactly. For example, with
    // natural 178 and room 238: scale = 240 / 180, each segment is 80, and 3 × 80 - 2 = 238.
    const double scale = natural > 0 ? (room + overlap * double(n - 1)) / (natural + overlap * double(n - 1)) : 1;
    const double rowHeight = std::max(0.0, size.height() - pad.vertical());
    const bool rtl = widget_ && widget_->isRtl();
    double x = 0;
    for (size_t i = 0; i < n; ++i) {
        Cell &cell = cells_[i];
        const double w = widths[i] * scale;
        // Right-to-left mirrors x inside room, so the first segment lands at the right end.
        const double left = rtl ? room - x - w : x;
        const QRectF rect(pad.left + left, pad.top, w, rowHeight);
        cell.box->setPosition(rect.topLeft());
        cell.box->setSize(rect.size());
        if (cell.fill)
            cell.fill->setSize(rect.size());
        if (cell.fade)
            cell.fade->setSize(rect.size());
        // The label is clipped to the cell less its side padding and to the row height, then
        // centred.
        const QSizeF label(std::min(labels[i].width(), std::max(0.0, w - kLabelPadding.horizontal())),
                           std::min(labels[i].height(), rowHeight));
        cell.label->setPosition(QPointF((w - label.width()) / 2, (rowHeight - label.height()) / 2));
        cell.label->setSize(label);
        if (cell.separator) {
            // The separator is centred on the cell's leading edge (left, or right in
            // right-to-left) and inset 6 px above and below.
            const double edge = rtl ? rect.right() : rect.left();
            cell.separator->setPosition(QPointF(edge - kSeparatorWidth / 2, rect.top() + kSeparatorInset));
            cell.separator->setSize(QSizeF(kSeparatorWidth, std::max(0.0, rect.height() - 2 * kSeparatorInset)));
        }
        x += w - overlap;
    }
    if (track_)
        track_->setSize(size);
    // animateThumb_ is spent by this one placement, so later layouts place without motion unless
    // it is set again.
    placeThumb(std::exchange(animateThumb_, false));
    return size;
}

void CupertinoSegmentedItem::placeThumb(bool animated)
{
    if (!thumb_)
        return;
    // During a drag, the thumb follows the segment under the pointer rather than the selection.
    const int index = dragOver_ >= 0 ? dragOver_ : selected_;
    // When no segment is selected, the thumb is hidden and any slide is stopped.
    if (index < 0 || index >= int(cells_.size())) {
        if (thumbMotion_)
            thumbMotion_->stop();
        thumb_->setVisible(false);
        return;
    }
    QQuickItem *box = cells_[size_t(index)].box;
    const QRectF target(box->position(), box->size());
    // This returns early when the thumb is already shown at this target. The one exception is a
    // placement without animation while a slide runs; it falls through and restarts the slide from
    // where the thumb now is.
    if (target == thumbTarget_ && thumb_->isVisible() &&
        (animated || !thumbMotion_ || thumbMotion_->state() != QAbstractAnimation::Running))
        return;
    thumbTarget_ = target;
    const QRectF from(thumb_->position(), thumb_->size());
    const bool moving = thumbMotion_ && thumbMotion_->state() == QAbstractAnimation::Running;
    // The first showing, an empty start rect or an unchanged rect jumps instead of sliding.
    if ((animated || moving) && thumb_->isVisible() && !from.isEmpty() && from != target) {
        if (!thumbMotion_) {
            // The animation is made once and reused for every later slide.
            thumbMotion_ = new QVariantAnimation(this);
            thumbMotion_->setDuration(kit::kMediumDuration2);
            thumbMotion_->setEasingCurve(kit::emphasizedDecelerateEasing());
            connect(thumbMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                const QRectF r = v.toRectF();
                thumb_->setPosition(r.topLeft());
                thumb_->setSize(r.size());
            });
        }
        // The slide restarts from the thumb's current rect, so a change of target mid-slide turns
        // smoothly.
        thumbMotion_->stop();
        thumbMotion_->setStartValue(from);
        thumbMotion_->setEndValue(target);
        thumbMotion_->start();
    } else {
        if (thumbMotion_)
            thumbMotion_->stop();
        thumb_->setPosition(target.topLeft());
        thumb_->setSize(target.size());
    }
    thumb_->setVisible(true);
}

// ---- input ------------------------------------------------------------------------------------

int CupertinoSegmentedItem::indexOf(const QObject *tap) const
{
    // Returns -1 for any object that is not one of the cells' taps.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].tap == tap)
            return int(i);
    return -1;
}

int CupertinoSegmentedItem::indexAt(QPointF position) const
{
    // Beyond the ends counts as the segment at that end.
    int nearest = -1;
    double distance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < cells_.size(); ++i) {
        const QQuickItem *box = cells_[i].box;
        const double left = box->x(), right = box->x() + box->width();
        // The distance is 0 inside a box. Example: boxes [0, 80] and [79, 159] with x = -10 give
        // index 0. A tie keeps the earlier segment, and -1 comes back only when there are no
        // cells.
        const double d = position.x() < left ? left - position.x() : position.x() > right ? position.x() - right : 0;
        if (d < distance) {
            distance = d;
            nearest = int(i);
        }
    }
    return nearest;
}

bool CupertinoSegmentedItem::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOf(watched);
    // Events of objects other than taps pass straight through.
    if (index < 0)
        return QQuickItem::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The arrows move the selection (and the focus) to the neighbouring segment.
        auto *key = static_cast<QKeyEvent *>(event);
        int step = 0;
        if (key->key() == Qt::Key_Left)
            step = -1;
        else if (key->key() == Qt::Key_Right)
            step = 1;
        if (!step)
            break;
        if (widget_ && widget_->isRtl())
            step = -step;
        // With nothing selected, an arrow selects the focused segment itself. Otherwise it steps
        // from the selection, clamped at the ends. For example, with three segments, Right on
        // selected 2 gives choose(2), which changes nothing.
        const int from = selected_ >= 0 ? selected_ : index;
        const int to = std::clamp(from + step, 0, int(cells_.size()) - 1);
        if (selected_ < 0)
            choose(index);
        else
            choose(to);
        // The focus follows the new selection.
        if (selected_ >= 0 && cells_[size_t(selected_)].tap)
            cells_[size_t(selected_)].tap->forceActiveFocus(Qt::TabFocusReason);
        // Only Left and Right are consumed; other keys go on to the tap.
        return true;
    }
    case QEvent::MouseButtonPress:
        // A press on the sliding thumb may drag it onto another segment.
        swallowTap_ = false;
        dragOver_ = -1;
        // A drag can begin only on the sliding kind's selected segment.
        dragFrom_ = sliding_ && index == selected_ ? index : -1;
        break;
    case QEvent::MouseMove:
        if (dragFrom_ >= 0) {
            // The point is mapped into this item's coordinates, where the boxes are placed.
            const int over = indexAt(mapFromScene(static_cast<QMouseEvent *>(event)->scenePosition()));
            // The thumb moves only when the pointer crosses into a different segment.
            if (over >= 0 && over != (dragOver_ >= 0 ? dragOver_ : dragFrom_)) {
                dragOver_ = over;
                placeThumb(true);
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragFrom_ >= 0) {
            const int over = dragOver_;
            dragFrom_ = dragOver_ = -1;
            // Dropping back on the selected segment, or never leaving it, changes nothing.
            if (over >= 0 && over != selected_) {
                swallowTap_ = true; // the release's own tap is the drag's
                choose(over);
            }
        }
        break;
    default: break;
    }
    return QQuickItem::eventFilter(watched, event);
}

void CupertinoSegmentedItem::onTapped(int index)
{
    // std::exchange clears the flag, so exactly one tap is swallowed per drag.
    if (std::exchange(swallowTap_, false))
        return;
    // The bordered kind reports every tap, on the selected segment too; the sliding kind reports
    // changes of its value only.
    choose(index, !sliding_);
}

void CupertinoSegmentedItem::choose(int index, bool evenIfSelected)
{
    // Nothing happens with no control, when disabled, or for an index out of range.
    if (!control_ || disabled_ || index < 0 || index >= int(cells_.size()) || (index == selected_ && !evenIfSelected))
        return;
    selected_ = index;
    animateThumb_ = true;
    // The new index is written to the control before "change" carries it.
    updateProperties(*control_, ValueMap{{"selected_index", Value(int64_t(index))}}, true, true);
    triggerEvent(*control_, QStringLiteral("change"), Value(int64_t(index)));
    // The colors change at once; the polish places the thumb, and since animateThumb_ is set, it
    // slides.
    applyLook();
    polish();
}

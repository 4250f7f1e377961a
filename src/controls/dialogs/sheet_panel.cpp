/*
 * Reads a bottom sheet control into the panel's surface, drag handle and content widget, lays them
 * out at the bottom centre of an area, and lets a draggable Material sheet be pulled down. read
 * sets the flags, limits and colors that place then uses, and emits layoutChanged so that the
 * panel is laid out again. Dragging goes through the ModalRoute given by setRoute: moves shift the
 * route's drag offset, and endDrag either emits dragDismissed or resets the offset to 0.
 */
#include "controls/dialogs/sheet_panel.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/modal_route.h"
#include "utils/colors.h"
#include "utils/control_enums.h"
#include "utils/shapes.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A downward fling faster than this closes a draggable sheet (logical px per second).
constexpr double kFlingVelocity = 700;

// The control's own value wins; a null one falls back to the bottom sheet theme's entry under the
// same key.
const Value &themed(const Control &c, const Theme &theme, std::string_view key)
{
    const Value &own = plainValue(c, key);
    return own.isNull() ? kit::componentValue(theme, "bottom_sheet_theme", key) : own;
}

bool isPicker(const Control *c)
{
    if (!c)
        return false;
    const std::string_view t = c->type();
    return t == "CupertinoPicker" || t == "CupertinoTimerPicker" || t == "CupertinoDatePicker";
}

} // namespace

SheetPanel::SheetPanel(ControlWidget *owner, bool cupertino, QQuickItem *parent)
    : DialogPanel(owner, parent), cupertino_(cupertino)
{
    surface_ = new Surface(this);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void SheetPanel::read(const Control &c)
{
    ControlWidget *w = owner();
    const ThemeObject &theme = *w->theme();
    const ColorScheme &scheme = theme.scheme();
    const Theme &t = theme.theme();
    Control *content = childControl(c, "content");
    // The Cupertino mode reads only the picker height, padding and color; non-picker content gets
    // a transparent surface so it shows as it is, and dragging stays off.
    if (cupertino_) {
        picker_ = isPicker(content);
        pickerHeight_ = getDouble(c, "height", kPickerHeight);
        padding_ = parseEdgeInsets(plainValue(c, "padding"), {});
        const QColor background = kit::cupertinoColor(kit::CupertinoColor::SystemBackground, theme.isDark());
        surface_->setColor(picker_ ? parseColor(plainValue(c, "bgcolor"), &scheme, background)
                                   : QColor(Qt::transparent));
        draggable_ = false;
    } else {
        fullscreen_ = getBool(c, "fullscreen", false);
        // Full-screen implies scrollable, which lifts the height cap in place from 9/16 of the
        // area to all of it.
        scrollable_ = fullscreen_ || getBool(c, "scrollable", false);
        draggable_ = getBool(c, "draggable", false);
        sizeConstraints_ = fullscreen_ ? std::nullopt : parseBoxConstraints(themed(c, t, "size_constraints"));
        surface_->setTheme(w->theme());
        surface_->setColor(parseColor(themed(c, t, "bgcolor"), &scheme, theme.surfaceContainerLow()));
        surface_->setElevation(readDouble(themed(c, t, "elevation"), "elevation").value_or(1));
        surface_->setShadowColor(parseColor(themed(c, t, "shadow_color"), &scheme, theme.shadow()));
        // Full-screen sheets default to square corners; others round only their two top corners.
        const double r = fullscreen_ ? 0 : kRadius;
        surface_->setShape(parseShape(themed(c, t, "shape"), &scheme)
                               .value_or(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                                        BorderRadius{r, r, 0, 0}}));
        surface_->setClipBehavior(parseEnum(themed(c, t, "clip_behavior"), ClipBehavior::None));
        const bool handle = getBool(c, "show_drag_handle", false);
        // The handle is created or deleted to match show_drag_handle, so repeated reads keep at
        // most one.
        if (handle && !handle_) {
            handle_ = new Surface(surface_->contentParent());
            handle_->setRadius(kHandleHeight / 2);
            handle_->setZ(1);
        } else if (!handle && handle_) {
            delete handle_;
            handle_ = nullptr;
        }
        if (handle_) {
            QColor hc = parseColor(kit::componentValue(t, "bottom_sheet_theme", "drag_handle_color"), &scheme,
                                   theme.onSurfaceVariant());
            // The 40 % alpha applies only to the default color; a theme-given drag_handle_color
            // keeps its own alpha.
            if (kit::componentValue(t, "bottom_sheet_theme", "drag_handle_color").isNull())
                hc.setAlphaF(0.4f);
            handle_->setColor(hc);
        }
    }
    // The content widget is created once, retargeted when the content control changes, and retired
    // when the content goes away.
    if (content && !content_)
        content_ = ControlWidget::create(content, surface_->contentParent());
    else if (content && content_->control() != content)
        content_->setControl(content);
    else if (!content && content_) {
        content_->retire();
        content_ = nullptr;
    }
    Q_EMIT layoutChanged();
}

QRectF SheetPanel::place(QSizeF area)
{
    if (cupertino_) {
        QSizeF size;
        if (picker_) {
            // A picker spans the full width and is pickerHeight_ high, capped by the area: 220 in
            // an area 180 high gives 180. The padding comes off that box, clamped at zero.
            size = QSizeF(area.width(), std::min(area.height(), pickerHeight_));
            if (content_) {
                const QSizeF inner(std::max(0.0, size.width() - padding_.horizontal()),
                                   std::max(0.0, size.height() - padding_.vertical()));
                content_->measure(box::tight(inner));
                content_->setPosition({padding_.left, padding_.top});
                content_->setSize(inner);
            }
        } else if (content_) {
            size = content_->measure(box::loose(area));
            content_->setPosition({0, 0});
            content_->setSize(size);
        }
        surface_->setPosition({0, 0});
        surface_->setSize(size);
        // Centred and resting on the bottom edge: an area of 400 x 800 and a size of 400 x 220
        // give the origin (0, 580).
        return QRectF((area.width() - size.width()) / 2, area.height() - size.height(), size.width(), size.height());
    }

    // Default limits: for an area of 1000 x 800 the sheet is at most 640 wide and 450 high (800 *
    // 9 / 16), or 800 high if scrollable.
    BoxConstraints limits{0, std::min(kMaxWidth, area.width()), 0,
                          scrollable_ ? area.height() : area.height() * 9.0 / 16.0};
    if (sizeConstraints_) {
        // Given size constraints replace the defaults, clamped into the area, with each maximum
        // kept at or above its minimum.
        limits.minWidth = std::clamp(sizeConstraints_->minWidth, 0.0, area.width());
        limits.maxWidth = std::clamp(sizeConstraints_->maxWidth, limits.minWidth, area.width());
        limits.minHeight = std::clamp(sizeConstraints_->minHeight, 0.0, area.height());
        limits.maxHeight = std::clamp(sizeConstraints_->maxHeight, limits.minHeight, area.height());
    }
    // The sheet spans its maximum width; a full-screen sheet fills the area.
    const double width = fullscreen_ ? area.width() : limits.maxWidth;
    const double top = handle_ ? kHandleStrip : 0;
    double height = top;
    if (content_) {
        const double maxContent = std::max(0.0, limits.maxHeight - top);
        const QSizeF s = fullscreen_ ? QSizeF(width, std::max(0.0, area.height() - top))
                                     : content_->measure({width, width, 0, maxContent});
        if (fullscreen_)
            content_->measure(box::tight(s));
        content_->setPosition({0, top});
        content_->setSize(s);
        height += s.height();
    }
    height = fullscreen_ ? area.height()
                         : std::clamp(height, limits.minHeight, std::max(limits.minHeight, limits.maxHeight));
    if (handle_) {
        handle_->setPosition({(width - kHandleWidth) / 2, (kHandleStrip - kHandleHeight) / 2});
        handle_->setSize({kHandleWidth, kHandleHeight});
    }
    surface_->setPosition({0, 0});
    surface_->setSize({width, height});
    return QRectF((area.width() - width) / 2, area.height() - height, width, height);
}

// ---- dragging down ----------------------------------------------------------------------------

void SheetPanel::mousePressEvent(QMouseEvent *event)
{
    if (!draggable_ || !route_ || !route_->isActive()) {
        event->ignore();
        return;
    }
    dragging_ = true;
    // Subtracting the route's current offset makes a drag that starts while the sheet is already
    // displaced continue from that offset without a jump.
    dragStartY_ = event->scenePosition().y() - route_->dragOffset();
    lastY_ = event->scenePosition().y();
    lastStamp_ = qint64(event->timestamp());
    velocity_ = 0;
    event->accept();
}

void SheetPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_ || !route_)
        return;
    const double y = event->scenePosition().y();
    const qint64 stamp = qint64(event->timestamp());
    // The velocity is updated only when the timestamp advances, so events with equal stamps cause
    // no division by zero; 30 px in 20 ms gives 1500 px/s.
    if (stamp > lastStamp_)
        velocity_ = (y - lastY_) * 1000.0 / double(stamp - lastStamp_);
    lastY_ = y;
    lastStamp_ = stamp;
    route_->setDragOffset(y - dragStartY_);
}

void SheetPanel::mouseReleaseEvent(QMouseEvent *)
{
    if (dragging_)
        endDrag(velocity_);
}

void SheetPanel::mouseUngrabEvent()
{
    // A lost grab ends the drag with zero velocity, so only the distance decides.
    if (dragging_)
        endDrag(0);
}

void SheetPanel::endDrag(double velocity)
{
    dragging_ = false;
    if (!route_)
        return;
    // For example, a 200 px drag on a 300 high panel closes the sheet, as does any fling faster
    // than 700 px/s; anything less springs back to offset 0.
    const bool close = velocity > kFlingVelocity || route_->dragOffset() > height() / 2;
    if (close) {
        Q_EMIT dragDismissed();
    } else {
        route_->setDragOffset(0);
    }
}

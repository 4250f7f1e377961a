/*
 * Lays out and paints a box around at most one child control. The constructor puts a BoxPaint
 * under the child. readProperties turns the control's values into sizes, insets, an alignment, a
 * decoration and interaction flags, and layoutBox sizes the box from them; only when placing does
 * it position the child, the paint and the clip. The pointer methods turn taps, tap-downs, long
 * presses and hovers into control events, but only while the last readProperties found the box
 * interactive.
 */
#include "controls/container_item.h"

#include "controls/box_paint.h"
#include "controls/control_access.h"
#include "controls/control_widget.h"
#include "controls/event_payloads.h"
#include "models/control.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/gradients.h"
#include "utils/shadows.h"

namespace {

// The keys readsKey accepts; any other key gets false.
const QStringList kKeys{"width",      "height",        "margin",        "padding",       "alignment", "bgcolor",
                        "gradient",   "image",         "border",        "border_radius", "shape",     "shadow",
                        "blend_mode", "clip_behavior", "url",           "ink",           "ink_color", "disabled",
                        "on_click",   "on_tap_down",   "on_long_press", "on_hover"};

} // namespace

ContainerItem::ContainerItem(QQuickItem *parent) : SingleChildHost(parent)
{
    paint_ = new BoxPaint(this);
    // A z of -1 keeps the decoration under the child, which stays at the default z of 0.
    paint_->setZ(-1);
}

bool ContainerItem::readsKey(const QString &key) const
{
    return kKeys.contains(key);
}

double ContainerItem::cornerRadius() const
{
    // A circle reports half the shorter side of the last placed box, e.g. 80x50 gives 25;
    // otherwise only the top-left radius is reported, 0 when no radius is set.
    if (decoration_.shape == BoxShape::Circle)
        return std::min(boxRect_.width(), boxRect_.height()) / 2;
    return decoration_.borderRadius ? decoration_.borderRadius->topLeft : 0;
}

void ContainerItem::readProperties(const Control &c)
{
    // Null when no theme is reachable yet, and every colour parse below then gets a null scheme.
    const ColorScheme *scheme = widget() && widget()->theme() ? &widget()->theme()->theme().colorScheme : nullptr;
    width_ = getDouble(c, "width");
    height_ = getDouble(c, "height");
    margin_ = parseEdgeInsets(plainValue(c, "margin"), EdgeInsets{});
    padding_ = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{});
    alignment_ = parseAlignment(plainValue(c, "alignment"));

    BoxDecoration d;
    d.shape = parseEnum(plainValue(c, "shape"), BoxShape::Rectangle);
    d.color = parseColor(plainValue(c, "bgcolor"), scheme);
    d.image = parseDecorationImage(plainValue(c, "image"), scheme);
    d.border = parseBorder(plainValue(c, "border"), scheme);
    d.borderRadius = parseBorderRadius(plainValue(c, "border_radius"));
    d.shadows = parseBoxShadows(plainValue(c, "shadow"), scheme);
    d.gradient = parseGradient(plainValue(c, "gradient"), scheme);
    d.blendMode = parseEnum<BlendMode>(plainValue(c, "blend_mode"));
    // The decoration kept and handed to the paint is the one boxDecorationFromDetails returns, so
    // cornerRadius and the clip rule read that result, not d.
    decoration_ = boxDecorationFromDetails(d);
    paint_->setDecoration(decoration_);

    // An empty clip_behavior clips only a rounded or circular box; any other value clips unless it
    // equals "none" in any letter case, so "NONE" turns clipping off and "hardEdge" turns it on.
    const QString clip = getString(c, "clip_behavior", QString());
    clip_ = clip.isEmpty() ? decoration_.borderRadius.has_value() || decoration_.shape == BoxShape::Circle
                           : clip.compare(u"none", Qt::CaseInsensitive) != 0;

    url_ = parseUrl(plainValue(c, "url"));
    const bool disabled = isDisabled(c);
    const bool click = hasEventHandler(c, "click") || hasEventHandler(c, "tap_down");
    // Disabled overrides every handler, while a url alone is enough to make the box interactive
    // and clickable.
    const bool interactive =
        !disabled && (click || hasEventHandler(c, "long_press") || hasEventHandler(c, "hover") || url_);
    const bool changed = interactive != interactive_;
    interactive_ = interactive;
    clickable_ = interactive && (click || url_);
    hoverable_ = interactive && hasEventHandler(c, "hover");
    // Ink is off unless the box is interactive and "ink" is true.
    ink_ = interactive && getBool(c, "ink", false);
    const QColor onSurface =
        widget() && widget()->theme() ? widget()->theme()->role(ColorRole::OnSurface) : QColor(Qt::black);
    // The default splash is the theme's on-surface colour, or black without a theme, at 12%
    // opacity; ink_color replaces it.
    QColor splash = onSurface;
    splash.setAlphaF(0.12);
    inkColor_ = parseColor(plainValue(c, "ink_color"), scheme, splash);
    (void)changed;
    // Emitted on every read, whether or not any flag changed.
    Q_EMIT interactionChanged();
}

QSizeF ContainerItem::layoutBox(const BoxConstraints &c, bool place)
{
    // Margin comes off the incoming constraints first, then width and height tighten what is left;
    // the three cases below size the box within these inner constraints.
    const BoxConstraints outer = box::deflate(c, margin_);
    const BoxConstraints inner = box::tighten(outer, width_, height_);
    // A child that takes no space is handled as no child.
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    QSizeF boxSize, childSize;
    QPointF childAt(padding_.left, padding_.top);
    if (!content) {
        // An empty box fills each bounded axis and shrinks to the minimum on an unbounded one.
        boxSize = inner.constrain(
            {box::boundedWidth(inner) ? inner.maxWidth : 0, box::boundedHeight(inner) ? inner.maxHeight : 0});
    } else if (alignment_) {
        // With an alignment the child is loosened so it may be smaller than the area, and the box
        // takes every bounded maximum; e.g. a 400 wide bound, padding 10 on each side and a
        // centred 100 wide child give an area of 380 and a child x of 10 + 140 = 150.
        const BoxConstraints childC = box::loosen(box::deflate(inner, padding_));
        childSize = content->measure(childC);
        const QSizeF padded(childSize.width() + padding_.horizontal(), childSize.height() + padding_.vertical());
        boxSize = inner.constrain({box::boundedWidth(inner) ? inner.maxWidth : padded.width(),
                                   box::boundedHeight(inner) ? inner.maxHeight : padded.height()});
        const QSizeF area(boxSize.width() - padding_.horizontal(), boxSize.height() - padding_.vertical());
        childAt += alignment_->inscribe(childSize, area);
    } else {
        // Without an alignment the box wraps the child plus its padding.
        childSize = content->measure(box::deflate(inner, padding_));
        boxSize =
            inner.constrain({childSize.width() + padding_.horizontal(), childSize.height() + padding_.vertical()});
    }
    // The reported size adds the margin back and is clamped to the original constraints.
    const QSizeF own = c.constrain({boxSize.width() + margin_.horizontal(), boxSize.height() + margin_.vertical()});
    // A measuring pass changes nothing; only the placing pass moves the paint, the child and
    // boxRect_.
    if (place) {
        const QRectF box(QPointF(margin_.left, margin_.top), boxSize);
        // boxRectChanged fires only when the box really moves or resizes.
        if (box != boxRect_) {
            boxRect_ = box;
            Q_EMIT boxRectChanged();
        }
        paint_->setBox(box);
        if (content) {
            content->setPosition(box.topLeft() + childAt);
            content->setSize(childSize);
        }
        setClip(clip_);
    }
    return own;
}

void ContainerItem::tap()
{
    Control *c = control();
    // Taps are dropped with no control or while the box is not interactive.
    if (!c || !interactive_)
        return;
    // The url is opened before the click event is sent.
    if (url_)
        openUrl(*url_);
    triggerEvent(*c, QStringLiteral("click"));
}

void ContainerItem::tapDown(QPointF local, QPointF global)
{
    if (Control *c = control(); c && interactive_)
        triggerEvent(*c, QStringLiteral("tap_down"), Value(tapData(PointerKind::Mouse, local, global)));
}

void ContainerItem::longPress()
{
    if (Control *c = control(); c && interactive_)
        triggerEvent(*c, QStringLiteral("long_press"));
}

void ContainerItem::hover(bool inside)
{
    if (Control *c = control(); c && interactive_)
        triggerEvent(*c, QStringLiteral("hover"), Value(inside));
}

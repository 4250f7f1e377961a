#include "controls/layout/container_item.h"

#include "controls/layout/backdrop_blur.h"
#include "kit/box_paint.h"
#include "controls/layout/color_filter_layer.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/event_payloads.h"
#include "kit/ink_splash.h"
#include "render/step_tween.h"
#include "models/control.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/gradients.h"
#include "utils/shadows.h"

#include <cmath>
#include <limits>

namespace {

const QStringList kKeys{"width",
                        "height",
                        "margin",
                        "padding",
                        "alignment",
                        "bgcolor",
                        "gradient",
                        "image",
                        "border",
                        "border_radius",
                        "shape",
                        "shadow",
                        "blend_mode",
                        "clip_behavior",
                        "url",
                        "ink",
                        "ink_color",
                        "disabled",
                        "on_click",
                        "on_tap_down",
                        "on_long_press",
                        "on_hover",
                        "foreground_decoration",
                        "animate",
                        "ignore_interactions",
                        "on_animation_end",
                        "color_filter",
                        "blur"};

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

std::optional<double> unlessNan(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

} // namespace

ContainerItem::ContainerItem(QQuickItem *parent) : SingleChildHost(parent)
{
    paint_ = new BoxPaint(this);
    paint_->setZ(-1);
}

ContainerItem::~ContainerItem() = default;

bool ContainerItem::readsKey(const QString &key) const
{
    return kKeys.contains(key);
}

double ContainerItem::cornerRadius() const
{
    if (decoration_.shape == BoxShape::Circle)
        return std::min(boxRect_.width(), boxRect_.height()) / 2;
    return decoration_.borderRadius ? decoration_.borderRadius->topLeft : 0;
}

void ContainerItem::readProperties(const Control &c)
{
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
    decoration_ = boxDecorationFromDetails(d);
    paint_->setRightToLeft(widget() && widget()->isRtl());
    // The backdrop blur stays outside the filter: inside it, it would read the filter's empty
    // texture instead of what lies behind the container.
    ColorFilterLayer::assign(colorFilter_, this, parseColorFilter(plainValue(c, "color_filter"), scheme),
                             [this](const QQuickItem *item) { return item == backdrop_; });

    foregroundDecoration_ = parseBoxDecoration(plainValue(c, "foreground_decoration"), scheme);
    if (foregroundDecoration_ && !foreground_) {
        foreground_ = new BoxPaint(surface());
        foreground_->setZ(1);
    }
    if (foreground_) {
        foreground_->setVisible(foregroundDecoration_.has_value());
        foreground_->setDecoration(foregroundDecoration_.value_or(BoxDecoration{}));
    }

    readBlur(c);

    const QString clip = getString(c, "clip_behavior", QString());
    clip_ = clip.isEmpty() ? decoration_.borderRadius.has_value() || decoration_.shape == BoxShape::Circle
                           : clip.compare(u"none", Qt::CaseInsensitive) != 0;
    setPointerBlind(getBool(c, "ignore_interactions", false));

    animate_ = parseAnimation(plainValue(c, "animate"));
    updateTweens();
    paintBackground();

    url_ = parseUrl(plainValue(c, "url"));
    const bool disabled = isDisabled(c);
    const bool click = hasEventHandler(c, "click") || hasEventHandler(c, "tap_down");
    const bool interactive =
        !disabled && (click || hasEventHandler(c, "long_press") || hasEventHandler(c, "hover") || url_);
    const bool changed = interactive != interactive_;
    interactive_ = interactive;
    clickable_ = interactive && (click || url_);
    hoverable_ = interactive && hasEventHandler(c, "hover");
    ink_ = interactive && getBool(c, "ink", false);
    const QColor onSurface =
        widget() && widget()->theme() ? widget()->theme()->role(ColorRole::OnSurface) : QColor(Qt::black);
    QColor splash = onSurface;
    splash.setAlphaF(0.12);
    inkColor_ = parseColor(plainValue(c, "ink_color"), scheme, splash);
    if (ink_ && !splash_) {
        splash_ = new InkSplash(surface());
        splash_->setZ(-0.5);
    }
    if (splash_) {
        splash_->setShape(decoration_);
        splash_->setColor(inkColor_);
    }
    (void)changed;
    Q_EMIT interactionChanged();
}

QQuickItem *ContainerItem::surface()
{
    return colorFilter_ ? colorFilter_->surface() : this;
}

void ContainerItem::readBlur(const Control &c)
{
    // A blur of zero in both directions changes nothing: no item, no read-back.
    const std::optional<Blur> blur = parseBlur(plainValue(c, "blur"));
    if (!blur || (blur->sigmaX <= 0 && blur->sigmaY <= 0)) {
        delete backdrop_;
        backdrop_ = nullptr;
        return;
    }
    if (!backdrop_) {
        backdrop_ = new BackdropBlur(this);
        backdrop_->setZ(-2);
        backdrop_->setPosition(boxRect_.topLeft());
        backdrop_->setSize(boxRect_.size());
    }
    backdrop_->setBlur(*blur);
    backdrop_->setShape(decoration_.borderRadius.value_or(BorderRadius{}), decoration_.shape == BoxShape::Circle);
}

StepTween *ContainerItem::tween(std::unique_ptr<StepTween> &slot, bool layout)
{
    if (!animate_) {
        slot.reset();
        return nullptr;
    }
    if (!slot) {
        auto onChange = layout ? std::function<void()>([this] { invalidate(); })
                               : std::function<void()>([this] { paintBackground(); });
        slot = std::make_unique<StepTween>(onChange, [this] { animationEnded(); });
    }
    slot->setAnimation(*animate_);
    return slot.get();
}

void ContainerItem::updateTweens()
{
    if (StepTween *t = tween(sizeTween_, true))
        t->setTarget({width_.value_or(kUnset), height_.value_or(kUnset), 0, 0});
    if (StepTween *t = tween(paddingTween_, true))
        t->setTarget({padding_.left, padding_.top, padding_.right, padding_.bottom});
    if (StepTween *t = tween(marginTween_, true))
        t->setTarget({margin_.left, margin_.top, margin_.right, margin_.bottom});
    if (StepTween *t = tween(alignTween_, true))
        t->setTarget(alignment_ ? StepTween::Values{alignment_->x, alignment_->y, 0, 0}
                                : StepTween::Values{kUnset, kUnset, 0, 0});
    if (StepTween *t = tween(colorTween_, false)) {
        const QColor c = decoration_.color.value_or(QColor());
        t->setTarget(decoration_.color ? StepTween::Values{c.redF(), c.greenF(), c.blueF(), c.alphaF()}
                                       : StepTween::Values{kUnset, kUnset, kUnset, kUnset});
    }
}

std::optional<double> ContainerItem::boxWidth() const
{
    return sizeTween_ ? unlessNan(sizeTween_->value()[0]) : width_;
}

std::optional<double> ContainerItem::boxHeight() const
{
    return sizeTween_ ? unlessNan(sizeTween_->value()[1]) : height_;
}

EdgeInsets ContainerItem::padding() const
{
    if (!paddingTween_)
        return padding_;
    const auto &v = paddingTween_->value();
    return EdgeInsets{v[0], v[1], v[2], v[3]};
}

EdgeInsets ContainerItem::margin() const
{
    if (!marginTween_)
        return margin_;
    const auto &v = marginTween_->value();
    return EdgeInsets{v[0], v[1], v[2], v[3]};
}

std::optional<Alignment> ContainerItem::alignment() const
{
    if (!alignTween_ || std::isnan(alignTween_->value()[0]))
        return alignment_;
    return Alignment{alignTween_->value()[0], alignTween_->value()[1]};
}

void ContainerItem::paintBackground()
{
    if (!colorTween_ || std::isnan(colorTween_->value()[0])) {
        paint_->setDecoration(decoration_);
        return;
    }
    const auto &v = colorTween_->value();
    BoxDecoration d = decoration_;
    d.color = QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
    paint_->setDecoration(d);
}

void ContainerItem::animationEnded()
{
    // The parts that end together send one event, once none of them is still moving.
    if (endPending_)
        return;
    endPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            endPending_ = false;
            for (const auto *t : {&sizeTween_, &paddingTween_, &marginTween_, &alignTween_, &colorTween_})
                if (*t && (*t)->isRunning())
                    return;
            if (Control *c = control())
                triggerEvent(*c, QStringLiteral("animation_end"), Value(QStringLiteral("container")));
        },
        Qt::QueuedConnection);
}

QSizeF ContainerItem::layoutBox(const BoxConstraints &c, bool place)
{
    // The values in effect (animated ones mid-flight).
    const EdgeInsets margins = margin(), pad = padding();
    const std::optional<Alignment> align = alignment();
    const BoxConstraints outer = box::deflate(c, margins);
    const BoxConstraints inner = box::tighten(outer, boxWidth(), boxHeight());
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    QSizeF boxSize, childSize;
    QPointF childAt(pad.left, pad.top);
    if (!content) {
        boxSize = inner.constrain(
            {box::boundedWidth(inner) ? inner.maxWidth : 0, box::boundedHeight(inner) ? inner.maxHeight : 0});
    } else if (align) {
        const BoxConstraints childC = box::loosen(box::deflate(inner, pad));
        childSize = content->measure(childC);
        const QSizeF padded(childSize.width() + pad.horizontal(), childSize.height() + pad.vertical());
        boxSize = inner.constrain({box::boundedWidth(inner) ? inner.maxWidth : padded.width(),
                                   box::boundedHeight(inner) ? inner.maxHeight : padded.height()});
        const QSizeF area(boxSize.width() - pad.horizontal(), boxSize.height() - pad.vertical());
        childAt += align->inscribe(childSize, area);
    } else {
        childSize = content->measure(box::deflate(inner, pad));
        boxSize = inner.constrain({childSize.width() + pad.horizontal(), childSize.height() + pad.vertical()});
    }
    const QSizeF own = c.constrain({boxSize.width() + margins.horizontal(), boxSize.height() + margins.vertical()});
    if (place) {
        const QRectF box(QPointF(margins.left, margins.top), boxSize);
        if (box != boxRect_) {
            boxRect_ = box;
            Q_EMIT boxRectChanged();
        }
        paint_->setBox(box);
        if (backdrop_) {
            backdrop_->setPosition(box.topLeft());
            backdrop_->setSize(boxSize);
        }
        if (foreground_)
            foreground_->setBox(box);
        if (splash_) {
            splash_->setPosition(box.topLeft());
            splash_->setSize(box.size());
        }
        if (clip_ && !clipLayer_) {
            clipLayer_ = new QQuickItem(surface());
            clipLayer_->setClip(true);
        }
        if (clipLayer_) {
            clipLayer_->setPosition(box.topLeft());
            clipLayer_->setSize(boxSize);
        }
        QQuickItem *holder = clip_ ? clipLayer_ : surface();
        if (content) {
            if (content->parentItem() != holder)
                content->setParentItem(holder);
            content->setPosition((holder == clipLayer_ ? QPointF() : box.topLeft()) + childAt);
            content->setSize(childSize);
        }
    }
    return own;
}

void ContainerItem::tap()
{
    Control *c = control();
    if (!c || !interactive_)
        return;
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

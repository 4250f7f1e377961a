/*
 * Applies a control's common properties to its ControlWidget's element, each optionally animated
 * by one StepTween per step. apply() stores the properties and retargets the tweens; margin(),
 * alignment(), edges() and sizeStep() then report the tweened value while a tween exists and the
 * stored one otherwise. attach() is called whenever the element changes, so opacity, transform and
 * tooltip follow it, and placed() feeds the laid-out sizes back to the transform and the size
 * observer. Transforms and the size, align, margin and position tweens, badge, position-error item
 * and size observer are handled only for the Layout wrapper kind; opacity and tooltip apply to
 * every kind.
 */
#include "render/layout_control.h"

#include "backend/mivo_backend.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "render/size_change_observer.h"
#include "render/theme_object.h"
#include "utils/badge.h"
#include "utils/tooltip.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// NaN marks an absent position edge inside a tween's plain double values; edge() turns it back
// into nullopt.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

std::optional<double> edge(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

int millis(const std::optional<Micros> &d, int fallback)
{
    return d ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count()) : fallback;
}

// Indexed by Step to name the animation_end event; a null entry means that step reports no end.
const char *const kStepNames[] = {"opacity", nullptr, "rotation", "scale", "offset", "align", "margin", "position"};

} // namespace

LayoutControl::LayoutControl(ControlWidget &widget, WrapperKind kind) : widget_(widget), kind_(kind) {}

// The QPointers are null once their items are gone, so deleting through data() is then a no-op.
LayoutControl::~LayoutControl()
{
    delete tooltipItem_.data();
    delete badgeItem_.data();
    delete positionErrorItem_.data();
}

// At most one tween is kept per step. An absent animation removes it, so the step falls back to
// the stored value, while an existing tween is reused and only given the new animation.
StepTween *LayoutControl::tween(Step step, const std::optional<ImplicitAnimation> &animation)
{
    std::unique_ptr<StepTween> &t = tweens_[step];
    if (!animation) {
        t.reset();
        return nullptr;
    }
    if (!t) {
        // Opacity and transform steps update the element directly; every other step changes
        // geometry, so it invalidates the widget's layout.
        auto onChange = [this, step] {
            switch (step) {
            case OpacityStep: updateOpacity(); break;
            case RotationStep:
            case ScaleStep:
            case OffsetStep: updateTransform(); break;
            default: widget_.invalidateLayout(); break;
            }
        };
        t = std::make_unique<StepTween>(onChange, [this, step] { animationEnded(step); });
    }
    t->setAnimation(*animation);
    return t.get();
}

void LayoutControl::animationEnded(Step step)
{
    const char *name = kStepNames[step];
    Control *control = widget_.target();
    if (name && control)
        triggerEvent(*control, QStringLiteral("animation_end"), Value(name));
}

void LayoutControl::apply(const CommonProperties &p)
{
    props_ = p;
    applied_ = true;
    if (StepTween *t = tween(OpacityStep, p.animateOpacity))
        t->setTarget({p.opacity.value_or(1.0)});
    if (kind_ == WrapperKind::Layout) {
        // The size tween gets no target here; sizeStep sets it from the natural size during
        // layout.
        tween(SizeStep, p.animateSize);
        const CommonTransforms &m = p.transforms();
        if (StepTween *t = tween(RotationStep, m.animateRotation))
            t->setTarget({m.rotate ? m.rotate->angle : 0.0});
        if (StepTween *t = tween(ScaleStep, m.animateScale))
            t->setTarget({m.scale && m.scale->scale ? *m.scale->scale : 1.0});
        if (StepTween *t = tween(OffsetStep, m.animateOffset))
            t->setTarget({m.offset ? m.offset->offset.x() : 0.0, m.offset ? m.offset->offset.y() : 0.0});
        if (StepTween *t = tween(AlignStep, p.animateAlign)) {
            const Alignment a = p.align.value_or(Alignment::topLeft());
            t->setTarget({a.x, a.y});
        }
        if (StepTween *t = tween(MarginStep, p.animateMargin)) {
            const EdgeInsets m = p.margin.value_or(EdgeInsets{});
            t->setTarget({m.left, m.top, m.right, m.bottom});
        }
        if (StepTween *t = tween(PositionStep, p.animatePosition)) {
            const PositionEdges &e = p.position;
            // Without any position edge, the tween aims at left and top 0 with right and bottom
            // unset.
            if (p.hasPosition())
                t->setTarget({e.left.value_or(kUnset), e.top.value_or(kUnset), e.right.value_or(kUnset),
                              e.bottom.value_or(kUnset)});
            else
                t->setTarget({0.0, 0.0, kUnset, kUnset});
        }
    }
    // These run after the tweens are retargeted, so they read current tween values.
    updateOpacity();
    updateTransform();
    updateTooltip();
    if (kind_ == WrapperKind::Layout) {
        updateBadge();
        updatePositionError();
        updateSizeObserver();
    }
}

void LayoutControl::attach(QQuickItem *element)
{
    // The transform and the tooltip belong to the element and go where it goes. An element taken
    // over from another ControlWidget brings those of its old wrapper: they are used again.
    element_ = element;
    transform_ = element ? element->findChild<CommonTransform *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    tooltipItem_ = nullptr;
    if (element)
        for (QQuickItem *child : element->childItems())
            if (child->objectName() == u"mivoTooltip")
                tooltipItem_ = child;
    // Before the first apply() there are no properties to push onto the new element.
    if (!applied_)
        return;
    updateOpacity();
    updateTransform();
    updateTooltip();
}

// Resets what a wrapper puts on an element so another can take it over: full opacity, an identity
// transform at the element's size, and no tooltip child.
void LayoutControl::clearFrom(QQuickItem *element)
{
    element->setOpacity(1.0);
    if (auto *t = element->findChild<CommonTransform *>(QString(), Qt::FindDirectChildrenOnly))
        t->set(CommonTransform::Parts{}, element->size());
    for (QQuickItem *child : element->childItems())
        if (child->objectName() == u"mivoTooltip")
            delete child;
}

// ---- values in effect ------------------------------------------------------------------------

EdgeInsets LayoutControl::margin() const
{
    // The four tween values are left, top, right and bottom, the order apply() gives them.
    if (const StepTween *t = tweens_[MarginStep].get()) {
        const auto &v = t->value();
        return {v[0], v[1], v[2], v[3]};
    }
    return props_.margin.value_or(EdgeInsets{});
}

std::optional<Alignment> LayoutControl::alignment() const
{
    if (const StepTween *t = tweens_[AlignStep].get())
        return Alignment{t->value()[0], t->value()[1]};
    return props_.align;
}

// Without a size tween the natural size passes through. Otherwise the target is set on the first
// call or on retarget, and the tween's current value is returned instead of natural.
QSizeF LayoutControl::sizeStep(QSizeF natural, bool retarget)
{
    StepTween *t = tweens_[SizeStep].get();
    if (!t)
        return natural;
    if (retarget || !t->hasTarget())
        t->setTarget({natural.width(), natural.height()});
    return {t->value()[0], t->value()[1]};
}

PositionEdges LayoutControl::edges() const
{
    if (const StepTween *t = tweens_[PositionStep].get()) {
        const auto &v = t->value();
        return {edge(v[0]), edge(v[1]), edge(v[2]), edge(v[3])};
    }
    return props_.position;
}

// ---- items and paint -------------------------------------------------------------------------

QQuickItem *LayoutControl::makeItem(const char *file, QQuickItem *parent)
{
    // Without an engine or a parent no item is made; the callers then return early and try again
    // on their next update.
    QQmlEngine *engine = widget_.engine();
    if (!engine || !parent)
        return nullptr;
    QString error;
    QQmlComponent *component =
        element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/") + QLatin1String(file)), &error);
    if (!component)
        return nullptr;
    QQuickItem *item = element_factory::create(
        component, [parent](QQuickItem *i) { i->setParentItem(parent); }, &error);
    // The QObject parent ties the item's lifetime to parent, in addition to the visual parent set
    // while creating it.
    if (item)
        item->setParent(parent);
    return item;
}

void LayoutControl::updateOpacity()
{
    if (!element_)
        return;
    // A tweened opacity is clamped to the 0 to 1 range; the stored opacity is used as given.
    if (const StepTween *t = tweens_[OpacityStep].get())
        element_->setOpacity(std::clamp(t->value()[0], 0.0, 1.0));
    else
        element_->setOpacity(props_.opacity.value_or(1.0));
}

void LayoutControl::updateTransform()
{
    if (!element_ || kind_ != WrapperKind::Layout)
        return;
    const CommonTransforms &m = props_.transforms();
    CommonTransform::Parts parts;
    parts.rotation = m.rotate;
    // An animated rotation replaces only the angle of any configured rotation, creating one when
    // only the animation exists.
    if (const StepTween *t = tweens_[RotationStep].get()) {
        if (!parts.rotation)
            parts.rotation.emplace();
        parts.rotation->angle = t->value()[0];
    }
    parts.scale = m.scale;
    if (const StepTween *t = tweens_[ScaleStep].get()) {
        if (!parts.scale)
            parts.scale.emplace();
        // The per-axis factors are cleared, so the uniform animated scale is the one shown.
        parts.scale->scale = t->value()[0];
        parts.scale->scaleX.reset();
        parts.scale->scaleY.reset();
    }
    if (m.offset)
        parts.offset = m.offset->offset;
    if (const StepTween *t = tweens_[OffsetStep].get())
        parts.offset = QPointF(t->value()[0], t->value()[1]);
    parts.flip = m.flip;
    parts.matrix = m.transform;
    // No transform object is created for an identity; an existing one is still updated, so it can
    // return to identity.
    if (parts.isIdentity() && !transform_)
        return;
    if (!transform_) {
        transform_ = new CommonTransform(element_);
        transform_->appendToItem(element_);
    }
    // contentSize_ comes from placed(), so the transform uses the laid-out content size.
    transform_->set(parts, contentSize_);
}

void LayoutControl::updateTooltip()
{
    std::optional<Tooltip> tip;
    if (!props_.tooltip.isNull()) {
        const ThemeObject *theme = widget_.theme();
        tip = parseTooltip(props_.tooltip, &theme->scheme(), theme->theme().brightness);
    }
    // A missing or empty message removes any tooltip item.
    if (!tip || tip->message.isEmpty() || !element_) {
        delete tooltipItem_.data();
        return;
    }
    if (!tooltipItem_) {
        tooltipItem_ = makeItem("ControlTooltip.qml", element_);
        if (!tooltipItem_)
            return;
        // The name lets attach() and clearFrom() find the tooltip among the element's children.
        tooltipItem_->setObjectName(QStringLiteral("mivoTooltip"));
    }
    const ThemeObject *theme = widget_.theme();
    QVariantMap settings;
    settings.insert(QStringLiteral("message"), tip->message);
    // Defaults: 500 ms wait, 1500 ms shown, inverse-surface colors, font size 12, padding 8 by 4,
    // vertical offset 24, and shown below.
    settings.insert(QStringLiteral("waitMs"), millis(tip->waitDuration, 500));
    settings.insert(QStringLiteral("showMs"), millis(tip->showDuration, 1500));
    QColor bg = theme->role(ColorRole::InverseSurface);
    if (tip->decoration && tip->decoration->color)
        bg = *tip->decoration->color;
    settings.insert(QStringLiteral("bgcolor"), bg);
    QColor fg = theme->role(ColorRole::OnInverseSurface);
    double size = 12;
    if (tip->textStyle) {
        fg = tip->textStyle->color.value_or(fg);
        size = tip->textStyle->size.value_or(size);
    }
    settings.insert(QStringLiteral("textColor"), fg);
    settings.insert(QStringLiteral("fontSize"), size);
    const EdgeInsets pad = tip->padding.value_or(EdgeInsets{8, 4, 8, 4});
    settings.insert(QStringLiteral("padding"), QVariantList{pad.left, pad.top, pad.right, pad.bottom});
    settings.insert(QStringLiteral("verticalOffset"), tip->verticalOffset.value_or(24));
    settings.insert(QStringLiteral("preferBelow"), tip->preferBelow.value_or(true));
    tooltipItem_->setProperty("settings", settings);
}

void LayoutControl::updateBadge()
{
    std::optional<Badge> badge;
    Control *labelControl = nullptr;
    const ThemeObject *theme = widget_.theme();
    // A badge control takes precedence over the plain badge value; its map gets its type name and
    // id under "_c" and "_i" before parsing.
    if (Control *c = props_.badgeControl) {
        // A change of the badge control rebuilds its owner.
        c->setNotifyParent(true);
        ValueMap map = c->toMap();
        map.insert("_c", Value(c->typeName()));
        map.insert("_i", c->id());
        badge = parseBadge(Value(map), &theme->scheme());
        labelControl = childControl(*c, "label");
    } else if (!props_.badge.isNull()) {
        badge = parseBadge(props_.badge, &theme->scheme());
    }
    if (!badge) {
        delete badgeItem_.data();
        return;
    }
    if (!badgeItem_) {
        // The badge is a child of the widget rather than of the element, and z 1 stacks it above.
        badgeItem_ = makeItem("ControlBadge.qml", &widget_);
        if (!badgeItem_)
            return;
        badgeItem_->setObjectName(QStringLiteral("mivoBadge"));
        badgeItem_->setZ(1);
    }
    QVariantMap s;
    s.insert(QStringLiteral("label"), badge->labelText);
    s.insert(QStringLiteral("labelControl"), QVariant::fromValue<QObject *>(labelControl));
    s.insert(QStringLiteral("labelVisible"), badge->labelVisible);
    s.insert(QStringLiteral("bgcolor"), badge->bgcolor.value_or(theme->role(ColorRole::Error)));
    QColor text = badge->textColor.value_or(theme->role(ColorRole::OnError));
    double fontSize = 11;
    if (badge->textStyle) {
        text = badge->textStyle->color.value_or(text);
        fontSize = badge->textStyle->size.value_or(fontSize);
    }
    s.insert(QStringLiteral("textColor"), text);
    s.insert(QStringLiteral("fontSize"), fontSize);
    s.insert(QStringLiteral("smallSize"), badge->smallSize.value_or(6));
    s.insert(QStringLiteral("largeSize"), badge->largeSize.value_or(16));
    const EdgeInsets pad = badge->padding.value_or(EdgeInsets{4, 0, 4, 0});
    s.insert(QStringLiteral("padding"), QVariantList{pad.left, pad.top, pad.right, pad.bottom});
    const Alignment a = badge->alignment.value_or(Alignment::topRight());
    // In right-to-left layout a default alignment is mirrored horizontally, while an explicit one
    // is kept.
    s.insert(QStringLiteral("alignX"), widget_.isRtl() && !badge->alignment ? -a.x : a.x);
    s.insert(QStringLiteral("alignY"), a.y);
    const QPointF o = badge->offset.value_or(QPointF(-4, -4));
    s.insert(QStringLiteral("offsetX"), o.x());
    s.insert(QStringLiteral("offsetY"), o.y());
    badgeItem_->setProperty("settings", s);
}

void LayoutControl::updatePositionError()
{
    Control *control = widget_.target();
    Control *parent = control ? control->parent() : nullptr;
    // Position properties are honored only when the parent control has the host_positioned flag.
    // Otherwise an error item replaces the element, which stays hidden until the error clears.
    const bool error = props_.wantsPosition() && !(parent && internalFlag(*parent, "host_positioned"));
    if (!error) {
        if (positionErrorItem_) {
            delete positionErrorItem_.data();
            if (element_)
                element_->setVisible(true);
        }
        return;
    }
    // An existing error item is kept as it is.
    if (positionErrorItem_)
        return;
    positionErrorItem_ = makeItem("ErrorControl.qml", &widget_);
    if (!positionErrorItem_)
        return;
    positionErrorItem_->setProperty("message", QStringLiteral("Error displaying ") + widget_.typeName());
    positionErrorItem_->setProperty(
        "details", QStringLiteral("Control can be positioned absolutely with \"left\", \"top\", \"right\" and "
                                  "\"bottom\" properties inside Stack control only and page.overlay."));
    if (element_)
        element_->setVisible(false);
}

void LayoutControl::updateSizeObserver()
{
    if (!props_.sizeChange) {
        sizeObserver_.reset();
        return;
    }
    // Built once: its clock comes from the backend options when set, otherwise from the wall clock
    // in milliseconds.
    if (!sizeObserver_) {
        Control *control = widget_.target();
        MivoBackend *backend = control ? backendOf(*control) : nullptr;
        SizeChangeObserver::Clock clock;
        if (backend)
            clock = backend->options().clock;
        if (!clock)
            clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
        QPointer<ControlWidget> w(&widget_);
        // Both callbacks hold a QPointer to the widget and do nothing once it is gone; the first
        // reports whether a size_change handler exists.
        sizeObserver_ = std::make_unique<SizeChangeObserver>(
            clock, [w] { return w && w->target() && hasEventHandler(*w->target(), "size_change"); },
            [w](QSizeF size) {
                if (w && w->target())
                    triggerEvent(*w->target(), QStringLiteral("size_change"),
                                 Value(ValueMap{{"w", size.width()}, {"h", size.height()}}));
            });
    }
    // The interval is refreshed on every apply().
    sizeObserver_->setInterval(props_.sizeChangeInterval);
}

void LayoutControl::placed(QRectF content, QSizeF outer)
{
    // The transform is recomputed only when the content size changes, since it is set relative to
    // that size.
    if (content.size() != contentSize_) {
        contentSize_ = content.size();
        updateTransform();
    }
    // The observer is given the outer size, not the content size.
    if (sizeObserver_)
        sizeObserver_->laidOut(outer);
}

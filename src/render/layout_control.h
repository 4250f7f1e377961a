#pragma once

// LayoutControl and BaseControl: the common properties applied around one element, in this
// order from the content outwards:
//    1 opacity · 2 tooltip · 3 text direction · 4 size · 5 rotation · 6 scale · 7 offset ·
//    8 flip · 9 transform · 10 aspect ratio · 11 alignment · 12 margin · 13 absolute position ·
//    14 badge · 15 size reports · 16 expansion.
// BaseControl applies 1, 2, 3 and 16 only. Nothing is made for a property that is not set: no
// wrapper items, no animation objects.
//
// Size, aspect ratio, alignment and margin shape the ControlWidget's layout (ControlWidget::
// resolve asks this object for them); rotation to transform are one item transform on the
// element; the tooltip is an item over the element, the badge an item over the ControlWidget.
// An animated step tweens from its current value to each new one and, when the control
// subscribes, sends "animation_end" naming the step ("opacity", "rotation", "scale", "offset",
// "align", "margin", "position"; the size animation sends none).

#include "render/common_properties.h"
#include "render/common_transform.h"
#include "render/step_tween.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

class ControlWidget;
class SizeChangeObserver;

class LayoutControl {
public:
    LayoutControl(ControlWidget &widget, WrapperKind kind);
    virtual ~LayoutControl();
    LayoutControl(const LayoutControl &) = delete;
    LayoutControl &operator=(const LayoutControl &) = delete;

    WrapperKind kind() const { return kind_; }
    const CommonProperties &properties() const { return props_; }

    // Takes the control's current common properties. The first call sets every value at once;
    // later calls animate the steps that have an animation.
    void apply(const CommonProperties &props);
    // The element was made or replaced: carry opacity, transform and tooltip over to it.
    void attach(QQuickItem *element);
    // Takes what another ControlWidget's wrapper left on an element it hands over (opacity,
    // transform, tooltip), so that only this control's common properties apply to it.
    static void clearFrom(QQuickItem *element);

    // Layout values in effect (animated ones at their current point).
    EdgeInsets margin() const;
    std::optional<Alignment> alignment() const;
    std::optional<double> width() const { return props_.width; }
    std::optional<double> height() const { return props_.height; }
    std::optional<double> aspectRatio() const { return props_.aspectRatio; }
    // The content size after the size step: the animated size when "animate_size" is set.
    // Measuring retargets the animation to `natural`; placing (`retarget` false) only reads it.
    QSizeF sizeStep(QSizeF natural, bool retarget = true);
    PositionEdges edges() const;
    // A position is asked for outside a positioned host: the content shows the error element.
    bool positionError() const { return positionErrorItem_ != nullptr; }
    QQuickItem *positionErrorItem() const { return positionErrorItem_; }
    QQuickItem *tooltipItem() const { return tooltipItem_; }
    QQuickItem *badgeItem() const { return badgeItem_; }
    SizeChangeObserver *sizeObserver() const { return sizeObserver_.get(); }

    // After the ControlWidget placed its content.
    void placed(QRectF content, QSizeF outer);

private:
    enum Step { OpacityStep, SizeStep, RotationStep, ScaleStep, OffsetStep, AlignStep, MarginStep, PositionStep, StepCount };

    StepTween *tween(Step step, const std::optional<ImplicitAnimation> &animation);
    void animationEnded(Step step);
    void updateOpacity();
    void updateTransform();
    void updateTooltip();
    void updateBadge();
    void updatePositionError();
    void updateSizeObserver();
    QQuickItem *makeItem(const char *file, QQuickItem *parent);

    ControlWidget &widget_;
    WrapperKind kind_;
    CommonProperties props_;
    bool applied_ = false;
    std::unique_ptr<StepTween> tweens_[StepCount];
    QPointer<QQuickItem> element_;
    CommonTransform *transform_ = nullptr; // owned by the element it is attached to
    QSizeF contentSize_;
    QPointer<QQuickItem> tooltipItem_;
    QPointer<QQuickItem> badgeItem_;
    QPointer<QQuickItem> positionErrorItem_;
    std::unique_ptr<SizeChangeObserver> sizeObserver_;
};

class BaseControl : public LayoutControl {
public:
    explicit BaseControl(ControlWidget &widget) : LayoutControl(widget, WrapperKind::Base) {}
};

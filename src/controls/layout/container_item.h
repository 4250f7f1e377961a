#pragma once

// ContainerItem: the layout item of "Container". A box around one "content" child: its own
// "width", "height" and "margin" (the common wrapper skips them for this control), "padding",
// "alignment" of the content, and the decoration ("bgcolor", "gradient", "image", "border",
// "border_radius", "shape", "shadow", "blend_mode") painted by a BoxPaint behind the content,
// and "foreground_decoration" painted by another in front of it. "color_filter" runs all of it
// (shadows, decorations, content, ink) through a color filter (color_filter_layer.h).
//
// Sizing follows the box model: with a size, that size (inside the limits); without content, as
// large as the limits allow (nothing along an unbounded axis); with "alignment", as large as
// the limits allow with the content aligned inside (the content's size along an unbounded axis);
// otherwise the content's size plus the padding.
//
// Interaction (ContainerControl.qml wires the pointer handlers to these): "click", "tap_down",
// "long_press", "hover" when subscribed, "url" opened on tap, the ink splash with "ink" (an
// InkSplash between the background and the content, cut to the box's shape).
// "ignore_interactions" hides the container and its content from pointer hit tests.
//
// "blur": what lies behind the box is blurred inside the box's shape (BackdropBlur, under the
// shadows and the background).
//
// "animate": changes of the size, padding, margin, alignment and background color move from
// the values in effect to the new ones over the animation's duration and curve; when all have
// arrived, "animation_end" "container" is sent (when subscribed).

#include "kit/ink_splash.h"
#include "render/single_child_host.h"
#include "utils/animations.h"
#include "utils/box_decoration.h"
#include "utils/geometry.h"
#include "utils/url_value.h"

#include <QColor>

#include <memory>
#include <optional>

class BackdropBlur;
class BoxPaint;
class ColorFilterLayer;
class StepTween;

class ContainerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool interactive READ interactive NOTIFY interactionChanged)
    Q_PROPERTY(bool clickable READ clickable NOTIFY interactionChanged)
    Q_PROPERTY(bool hoverable READ hoverable NOTIFY interactionChanged)
    Q_PROPERTY(bool ink READ ink NOTIFY interactionChanged)
    Q_PROPERTY(QColor inkColor READ inkColor NOTIFY interactionChanged)
    Q_PROPERTY(QRectF boxRect READ boxRect NOTIFY boxRectChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY interactionChanged)
    Q_PROPERTY(InkSplash *splash READ splash NOTIFY interactionChanged)

public:
    explicit ContainerItem(QQuickItem *parent = nullptr);
    ~ContainerItem() override;

    bool interactive() const { return interactive_; }
    bool clickable() const { return clickable_; }
    bool hoverable() const { return hoverable_; }
    bool ink() const { return ink_; }
    QColor inkColor() const { return inkColor_; }
    QRectF boxRect() const { return boxRect_; }
    double cornerRadius() const;
    const BoxDecoration &decoration() const { return decoration_; }
    InkSplash *splash() const { return splash_; }

    // What the pointer handlers report.
    Q_INVOKABLE void tap();
    Q_INVOKABLE void tapDown(QPointF local, QPointF global);
    Q_INVOKABLE void longPress();
    Q_INVOKABLE void hover(bool inside);

Q_SIGNALS:
    void interactionChanged();
    void boxRectChanged();

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;

private:
    // The values in effect: the animated ones while "animate" moves them.
    std::optional<double> boxWidth() const;
    std::optional<double> boxHeight() const;
    EdgeInsets margin() const;
    EdgeInsets padding() const;
    std::optional<Alignment> alignment() const;
    void updateTweens();
    StepTween *tween(std::unique_ptr<StepTween> &slot, bool layout);
    void paintBackground();
    void readBlur(const Control &c);
    void animationEnded();
    // Where the visual children go: the color filter's surface while filtering, else the item.
    QQuickItem *surface();

    std::optional<double> width_, height_;
    EdgeInsets margin_, padding_;
    std::optional<Alignment> alignment_;
    BoxDecoration decoration_;
    bool clip_ = false;
    std::optional<UrlValue> url_;
    bool interactive_ = false, clickable_ = false, hoverable_ = false, ink_ = false;
    QColor inkColor_;
    QRectF boxRect_;
    BoxPaint *paint_ = nullptr;
    BoxPaint *foreground_ = nullptr;
    BackdropBlur *backdrop_ = nullptr;
    InkSplash *splash_ = nullptr;
    // Holds the content when it is clipped to the box (the decoration and its shadows are not).
    QQuickItem *clipLayer_ = nullptr;
    std::optional<BoxDecoration> foregroundDecoration_;
    std::optional<ImplicitAnimation> animate_;
    std::unique_ptr<StepTween> sizeTween_, paddingTween_, marginTween_, alignTween_, colorTween_;
    bool endPending_ = false;
    std::unique_ptr<ColorFilterLayer> colorFilter_;
};

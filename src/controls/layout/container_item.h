#pragma once

// ContainerItem: the layout item of "Container". A box around one "content" child: its own
// "width", "height" and "margin" (the common wrapper skips them for this control), "padding",
// "alignment" of the content, and the decoration ("bgcolor", "gradient", "image", "border",
// "border_radius", "shape", "shadow", "blend_mode") drawn by a kit Surface (kit/surface.h) at the
// box, with the content inside it, and "foreground_decoration" drawn by another in front of the
// content. "color_filter" runs all of it (shadows, decorations, content, ink) through a color
// filter (color_filter_layer.h).
//
// Sizing follows the box model: with a size, that size (inside the limits); without content, as
// large as the limits allow (nothing along an unbounded axis); with "alignment", as large as
// the limits allow with the content aligned inside (the content's size along an unbounded axis);
// otherwise the content's size plus the padding.
//
// Clipping ("clip_behavior"; by default anti-aliased with a "border_radius" or the circle shape,
// none otherwise): the content is cut to the box's shape by the Surface; the container's own
// shadow is never cut.
//
// Interaction (kit/interaction.h), made only while the container subscribes to "click",
// "tap_down", "long_press" or "hover", or has a "url": it sends those events and opens the "url"
// on click (before "click"); a container that handles only hover, tap-down or long press leaves
// the press to the controls around it. "ink" shows the hover, focus and press state layers and
// the ripple ("ink_color") on the Surface, cut to the shape. "disabled" stops all of it.
// "ignore_interactions" hides the container and its content from pointer hit tests.
//
// "blur": what lies behind the box is blurred inside the box's shape (BackdropBlur, under the
// shadows and the background).
//
// "animate": changes of the size, padding, margin, alignment and background color move from
// the values in effect to the new ones over the animation's duration and curve; when all have
// arrived, "animation_end" "container" is sent (when subscribed).
//
// A container that uses none of this (only a size, padding or content) makes no Surface, no
// Interaction and no clip.

#include "render/single_child_host.h"
#include "utils/animations.h"
#include "utils/box_decoration.h"
#include "utils/control_enums.h"
#include "utils/geometry.h"
#include "utils/url_value.h"

#include <QColor>

#include <memory>
#include <optional>

class BackdropBlur;
class ColorFilterLayer;
class Interaction;
class StepTween;
class Surface;

class ContainerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ContainerItem(QQuickItem *parent = nullptr);
    ~ContainerItem() override;

    const BoxDecoration &decoration() const { return decoration_; }
    // The box (inside the margin), in the item's coordinates.
    QRectF boxRect() const { return boxRect_; }
    // The parts made so far (null until needed).
    Surface *boxSurface() const { return surface_; }
    Interaction *interaction() const { return interaction_; }

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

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
    QColor backgroundColor() const; // the color in effect, animated while "animate" moves it
    void readBlur(const Control &c);
    void readInteraction(const Control &c);
    void readForeground(const Control &c, const ColorScheme *scheme);
    void animationEnded();
    // The surface of the box, made when first needed.
    Surface *boxSurfaceMade();
    void updateSurface();
    void updateSurfaceStates();
    void updateFilterBounds();
    // Where the visual children go: the color filter's surface while filtering, else the item.
    QQuickItem *surface();
    template <typename T> T *ownedItem(T *item);

    std::optional<double> width_, height_;
    EdgeInsets margin_, padding_;
    std::optional<Alignment> alignment_;
    BoxDecoration decoration_;
    ClipBehavior clip_ = ClipBehavior::None;
    std::optional<UrlValue> url_;
    bool ink_ = false;
    QColor inkColor_, stateColor_;
    QRectF boxRect_;
    Surface *surface_ = nullptr;
    bool fillsItself_ = false; // a plain colored box, filled by the container's own node
    Surface *foreground_ = nullptr;
    Interaction *interaction_ = nullptr;
    BackdropBlur *backdrop_ = nullptr;
    std::optional<ImplicitAnimation> animate_;
    std::unique_ptr<StepTween> sizeTween_, paddingTween_, marginTween_, alignTween_, colorTween_;
    bool endPending_ = false;
    std::unique_ptr<ColorFilterLayer> colorFilter_;
    // Under a color filter: an empty item over all that the surfaces draw beyond the box (their
    // shadows), so that the filter's texture, which spans the children, takes it in.
    QQuickItem *filterBounds_ = nullptr;
};

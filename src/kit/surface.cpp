/*
 * Surface is a Quick item that draws a Material surface: its shadows, a fill or decoration, a
 * border, a state layer, an ink ripple and a focus ring. Setters record which layers changed in
 * dirty_ bits and call update(). updatePaintNode then repaints only those layers into a
 * SurfaceNode, using a plain color for simple rectangles and QPainter images otherwise. An
 * optional SurfaceClip holds the content under a clipping holder item. A SurfaceBorder child draws
 * the border above that content when borderOnForeground is set. Children added straight to the
 * surface are moved into the holder during the next polish.
 */
#include "kit/surface.h"

#include "kit/box_paint.h"
#include "kit/elevation.h"
#include "kit/ink_splash.h"
#include "kit/kit_tokens.h"
#include "kit/shadow_paint.h"
#include "kit/surface_clip.h"
#include "kit/surface_node.h"
#include "kit/surface_shape.h"
#include "protocol/value_variant.h"
#include "render/image_fetch.h"
#include "render/theme_object.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

QImage blankImage(const QRectF &area, double dpr)
{
    // Expanded to at least 1×1 so a zero-width or zero-height area still gives a valid image. An
    // area 10.4×0 at dpr 2 becomes 20×1.
    QImage image((area.size() * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A painter over `image` that draws in item units, `area`'s top left corner at the image's.
void beginPainting(QPainter &painter, QImage &image, const QRectF &area, double dpr)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(dpr, dpr);
    // Translating after scaling works in item units, so area's top left lands on pixel (0, 0).
    painter.translate(-area.topLeft());
}

QRectF outset(const QRectF &rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

// `over` composed over `under` (source over).
QColor composed(const QColor &over, const QColor &under)
{
    // Either side being invalid or fully transparent returns the other unchanged; this also keeps
    // the division below away from a zero alpha.
    if (!under.isValid() || under.alpha() == 0)
        return over;
    if (!over.isValid() || over.alpha() == 0)
        return under;
    // Source-over with straight alpha. White at 0.1 over opaque black gives alpha 1 and channels
    // 0.1, a dark gray.
    const double a = over.alphaF() + under.alphaF() * (1 - over.alphaF());
    auto channel = [&](double o, double u) {
        return (o * over.alphaF() + u * under.alphaF() * (1 - over.alphaF())) / a;
    };
    return QColor::fromRgbF(float(channel(over.redF(), under.redF())), float(channel(over.greenF(), under.greenF())),
                            float(channel(over.blueF(), under.blueF())), float(a));
}

QColor withAlpha(QColor color, double factor)
{
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

} // namespace

// The border drawn over the content (`borderOnForeground`): a child of the surface above it.
class SurfaceBorder : public QQuickItem {
public:
    // z 1 lifts it above children left at the default z 0, which puts the border over the content.
    explicit SurfaceBorder(Surface *surface) : QQuickItem(surface), surface_(surface)
    {
        setFlag(ItemHasContents);
        setZ(1);
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        auto *node = static_cast<SurfaceNode *>(old);
        const QRectF box(QPointF(0, 0), surface_->size());
        // With no window or an empty surface the node is dropped and nothing is drawn.
        if (!window() || box.isEmpty()) {
            delete node;
            return nullptr;
        }
        if (!node)
            node = new SurfaceNode;
        const double dpr = window()->effectiveDevicePixelRatio();
        // The margin fits a border stroked outside the box plus one unit of antialiased fringe.
        const QRectF area = outset(box, std::ceil(surface_->borderOutset()) + 1);
        QImage image = blankImage(area, dpr);
        QPainter p;
        beginPainting(p, image, area, dpr);
        surface_->paintBorder(p, box);
        p.end();
        node->setPaintedBody(window(), {image, area});
        return node;
    }

private:
    Surface *surface_;
};

Surface::Surface(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

Surface::~Surface()
{
    // The clip's items go first, handing the content back while the surface is still whole.
    clipper_.reset();
}

// ---- shape, fill, border, elevation ------------------------------------------------------------

void Surface::changed(unsigned dirty)
{
    // Bits accumulate across setters until updatePaintNode clears them after repainting.
    dirty_ |= dirty;
    update();
}

void Surface::setColor(const QColor &color)
{
    // An invalid color clears the fill instead of being stored.
    const std::optional<QColor> fill = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    if (fill == look_.fill.color)
        return;
    look_.fill.color = fill;
    changed(BodyDirty);
    Q_EMIT appearanceChanged();
}

void Surface::setRadius(double radius)
{
    // Carries the current border side over, so changing the radius keeps the border.
    OutlinedBorder shape = kit::roundedShape(radius);
    shape.side = look_.shape.side;
    setShape(shape);
}

void Surface::setShapeValue(const QVariant &value)
{
    // The shape resets to a rectangle only when a set value is taken away. Clearing an unset value
    // leaves a shape from setRadius or setDecoration alone.
    const bool had = shapeValue_.isValid() && !shapeValue_.isNull();
    shapeValue_ = value;
    if (shapeValue_.isValid() && !shapeValue_.isNull())
        decodeShapeValue();
    else if (had)
        setShape(kit::rectangleShape()); // taken away: the plain rectangle again
}

void Surface::decodeShapeValue()
{
    if (!shapeValue_.isValid() || shapeValue_.isNull())
        return;
    // Without a theme the parse gets no color scheme, and a value that does not parse falls back
    // to a rectangle.
    const ColorScheme *scheme = theme_ ? &theme_->scheme() : nullptr;
    setShape(parseOutlinedBorder(fromVariant(shapeValue_), scheme).value_or(kit::rectangleShape()));
}

void Surface::setShape(const OutlinedBorder &shape)
{
    if (shape == look_.shape)
        return;
    look_.shape = shape;
    // All layers follow the shape: the shadow outline, body, ripple clip path and focus ring.
    changed(AllDirty);
    updateForeground();
    updateClip();
    Q_EMIT appearanceChanged();
}

void Surface::setDecoration(const BoxDecoration &decoration)
{
    Look look;
    // Replaces the whole look, including any shape set earlier through setRadius or setShapeValue.
    look.shape = kit::shapeOf(decoration);
    look.fill = decoration;
    // Shadows are split off so the body painter never draws them; they go to the shadow layer
    // instead.
    look.fill.shadows.clear();
    look.shadows = decoration.shadows;
    const QString source = kit::decorationImageSource(decoration);
    // The fetcher is made on the first decoration with an image and kept afterwards. Each load
    // repaints the body.
    if (!source.isEmpty() && !fetch_) {
        fetch_ = new ImageFetch(this);
        connect(fetch_, &ImageFetch::loaded, this, [this] { changed(BodyDirty); });
    }
    if (fetch_ && source != fetch_->source())
        fetch_->load(source);
    const bool reshaped = !(look.shape == look_.shape);
    const bool reshadowed = look.shadows != look_.shadows;
    look_ = std::move(look);
    // A new shape repaints everything, new shadows repaint body and shadows, and anything else
    // repaints only the body.
    changed(reshaped ? unsigned(AllDirty) : reshadowed ? unsigned(BodyDirty | ShadowDirty) : unsigned(BodyDirty));
    if (reshaped) {
        updateForeground();
        updateClip();
    }
    Q_EMIT appearanceChanged();
}

void Surface::setRightToLeft(bool rtl)
{
    if (rtl == rtl_)
        return;
    rtl_ = rtl;
    // Only the decoration fill reads rtl_.
    changed(BodyDirty);
}

void Surface::setBorderColor(const QColor &color)
{
    if (color == borderColor_)
        return;
    borderColor_ = color;
    updateSide();
}

void Surface::setBorderWidth(double width)
{
    if (width == borderWidth_)
        return;
    borderWidth_ = width;
    updateSide();
}

void Surface::updateSide()
{
    // The side changes the border painting and whether the foreground border item exists.
    changed(BodyDirty);
    updateForeground();
    Q_EMIT appearanceChanged();
}

void Surface::setBorderOnForeground(bool on)
{
    if (on == borderOnForeground_)
        return;
    borderOnForeground_ = on;
    // The border moves between the body image and the foreground item, so both change.
    changed(BodyDirty);
    updateForeground();
    Q_EMIT appearanceChanged();
}

void Surface::setElevation(double elevation)
{
    if (elevation == elevation_)
        return;
    elevation_ = elevation;
    // Elevation affects only the shadow layer.
    changed(ShadowDirty);
    Q_EMIT appearanceChanged();
}

void Surface::setShadowColor(const QColor &color)
{
    if (color == shadowColor_)
        return;
    shadowColor_ = color;
    changed(ShadowDirty);
    Q_EMIT appearanceChanged();
}

void Surface::setTheme(ThemeObject *theme)
{
    if (theme == theme_)
        return;
    theme_ = theme;
    // The theme supplies the scheme for parsing the shape value, the default shadow color and the
    // ring color, so the shape is decoded again and every layer repainted.
    decodeShapeValue();
    changed(AllDirty);
    Q_EMIT appearanceChanged();
}

std::optional<BorderSide> Surface::side() const
{
    // An explicit width above 0 with a valid color overrides the shape's own side.
    if (borderWidth_ > 0 && borderColor_.isValid())
        return BorderSide{borderColor_, borderWidth_};
    return look_.shape.side;
}

std::vector<BoxShadow> Surface::shadows() const
{
    // Disabled surfaces cast no shadow.
    if (disabled_)
        return {};
    // Precedence: explicit shadow color, then the theme's shadow color, then black.
    const QColor color = shadowColor_.isValid() ? shadowColor_ : theme_ ? theme_->shadow() : QColor(Qt::black);
    std::vector<BoxShadow> all = kit::elevationShadows(elevation_, color);
    // Elevation shadows come first, so decoration shadows paint over them.
    all.insert(all.end(), look_.shadows.begin(), look_.shadows.end());
    return all;
}

// ---- states ------------------------------------------------------------------------------------

void Surface::setStateColor(const QColor &color)
{
    if (color == stateColor_)
        return;
    stateColor_ = color;
    changed(BodyDirty);
    Q_EMIT stateChanged();
}

void Surface::setHovered(bool on)
{
    if (on == hovered_)
        return;
    hovered_ = on;
    changed(BodyDirty);
    Q_EMIT stateChanged();
}

void Surface::setPressed(bool on)
{
    if (on == pressed_)
        return;
    pressed_ = on;
    // A ripple starts only on press, only when enabled and only with a valid ripple color.
    // Releasing the press releases any existing ripple.
    if (on && !disabled_ && rippleColor_.isValid())
        startRipple(pressPosition_);
    else if (!on && ripple_)
        ripple_->release();
    changed(BodyDirty);
    Q_EMIT stateChanged();
}

void Surface::setFocusVisible(bool on)
{
    if (on == focusVisible_)
        return;
    focusVisible_ = on;
    changed(BodyDirty | RingDirty);
    Q_EMIT stateChanged();
}

void Surface::setDragged(bool on)
{
    if (on == dragged_)
        return;
    dragged_ = on;
    changed(BodyDirty);
    Q_EMIT stateChanged();
}

void Surface::setDisabled(bool on)
{
    if (on == disabled_)
        return;
    disabled_ = on;
    changed(AllDirty);
    updateForeground();
    Q_EMIT stateChanged();
}

void Surface::setPressPosition(QPointF position)
{
    if (position == pressPosition_)
        return;
    pressPosition_ = position;
    // No repaint is needed; the position is read only when a press starts, so it must be set
    // before setPressed(true).
    Q_EMIT stateChanged();
}

void Surface::setRippleColor(const QColor &color)
{
    if (color == rippleColor_)
        return;
    rippleColor_ = color;
    changed(RippleDirty);
    Q_EMIT stateChanged();
}

void Surface::setFocusRingColor(const QColor &color)
{
    if (color == focusRingColor_)
        return;
    focusRingColor_ = color;
    changed(RingDirty);
    Q_EMIT stateChanged();
}

void Surface::startRipple(QPointF position)
{
    if (!ripple_) {
        // Created on the first press; each change signal marks only the ripple layer dirty.
        ripple_ = new InkSplash(this);
        connect(ripple_, &InkSplash::changed, this, [this] { changed(RippleDirty); });
    }
    ripple_->start(position, size(), splashRadius_);
    // Releases at once if the press has already ended.
    if (!pressed_)
        ripple_->release();
}

double Surface::stateLayerOpacity() const
{
    // Disabled surfaces, or surfaces without a state color, show no state layer.
    if (disabled_ || !stateColor_.isValid())
        return 0;
    // Precedence dragged, pressed, focused, hovered: hovered and pressed together give the pressed
    // 0.10.
    if (dragged_)
        return kit::kDraggedStateOpacity;
    if (pressed_)
        return kit::kPressedStateOpacity;
    if (focusVisible_)
        return kit::kFocusStateOpacity;
    if (hovered_)
        return kit::kHoverStateOpacity;
    return 0;
}

QRectF Surface::paintedBounds() const
{
    // The farthest reach of shadows, border or focus ring. A visible ring needs 2 + 3 = 5 units
    // even with no shadow.
    double reach = std::max(kit::shadowExtent(shadows()), std::ceil(borderOutset()));
    if (focusVisible_ && !disabled_)
        reach = std::max(reach, kit::kFocusRingOffset + kit::kFocusRingWidth);
    return outset(QRectF(QPointF(0, 0), size()), reach);
}

QColor Surface::fadedIfDisabled(QColor color) const
{
    // Disabled fills keep only 12% of their alpha.
    return disabled_ ? withAlpha(color, kit::kDisabledContainerOpacity) : color;
}

QColor Surface::ringColor() const
{
    if (focusRingColor_.isValid())
        return focusRingColor_;
    return theme_ ? theme_->secondary() : QColor(Qt::black);
}

// ---- content -----------------------------------------------------------------------------------

void Surface::setClipsContent(bool clip)
{
    // Turning clipping on through this flag always gives antialiased edges.
    setClipBehavior(clip ? ClipBehavior::AntiAlias : ClipBehavior::None);
}

void Surface::setClipBehavior(ClipBehavior behavior)
{
    if (behavior == clip_)
        return;
    clip_ = behavior;
    updateClip();
    Q_EMIT clipChanged();
}

void Surface::updateClip()
{
    // With no clipping the clip object is released.
    if (clip_ == ClipBehavior::None) {
        clipper_.reset();
        return;
    }
    if (!clipper_)
        clipper_ = std::make_unique<SurfaceClip>(this, [this](const QQuickItem *item) { return isOwnItem(item); });
    // Every clipping mode except HardEdge antialiases the clip.
    clipper_->setShape(look_.shape, clip_ != ClipBehavior::HardEdge);
}

QQuickItem *Surface::contentParent() const
{
    // Callers should parent content here so it ends up inside the clip when one exists.
    return clipper_ ? clipper_->holder() : const_cast<Surface *>(this);
}

bool Surface::isOwnItem(const QQuickItem *item) const
{
    // The foreground border and the clip's own items are never moved as content.
    return item && (item == foreground_ || (clipper_ && clipper_->owns(item)));
}

void Surface::moveStrayContent()
{
    if (!clipper_)
        return;
    // Iterates a copy, since reparenting changes the child list.
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        if (!isOwnItem(child))
            child->setParentItem(clipper_->holder());
}

void Surface::updateForeground()
{
    const std::optional<BorderSide> s = side();
    // The item exists only while the border is on the foreground and the side is visible.
    const bool wanted = borderOnForeground_ && s && s->isVisible();
    if (wanted && !foreground_)
        foreground_ = new SurfaceBorder(this);
    else if (!wanted && foreground_) {
        delete foreground_;
        foreground_ = nullptr;
    }
    if (foreground_) {
        // Kept at the surface's size and repainted whenever the border may have changed.
        foreground_->setSize(size());
        foreground_->update();
    }
}

// ---- painting ----------------------------------------------------------------------------------

double Surface::borderOutset() const
{
    double out = 0;
    auto reach = [&out](const std::optional<BorderSide> &s) {
        if (s && s->isVisible())
            out = std::max(out, s->width * (1 + s->strokeAlign) / 2);
    };
    reach(side());
    // Each of the decoration's four sides counts too; the largest reach wins.
    if (look_.fill.border)
        for (const auto *s :
             {&look_.fill.border->top, &look_.fill.border->right, &look_.fill.border->bottom, &look_.fill.border->left})
            reach(*s);
    return out;
}

bool Surface::bodyIsPlainRectangle() const
{
    const BoxDecoration &f = look_.fill;
    const std::optional<BorderSide> s = side();
    const bool border = (s && s->isVisible()) || (f.border && !(f.border == Border{}));
    // Only a solid fill on a rectangle takes the color-node fast path. Any border, gradient,
    // image, blend mode or other shape is painted instead.
    return kit::isRectangle(look_.shape) && !f.gradient && !f.image && !f.blendMode && !border;
}

void Surface::paintBorder(QPainter &p, const QRectF &rect) const
{
    p.save();
    // The border fades with the fill when disabled.
    p.setOpacity(disabled_ ? kit::kDisabledContainerOpacity : 1.0);
    if (const std::optional<BorderSide> s = side())
        kit::paintShapeSide(p, rect, look_.shape, *s);
    kit::paintDecorationBorder(p, rect, look_.fill);
    p.restore();
}

void Surface::paintBody(QPainter &p, const QRectF &rect) const
{
    const QPainterPath outline = look_.shape.path(rect);
    p.save();
    p.setOpacity(disabled_ ? kit::kDisabledContainerOpacity : 1.0);
    // Saved and restored so the disabled opacity applies to the fill only, not to the state layer.
    kit::paintDecorationFill(p, rect, outline, look_.fill, fetch_ ? fetch_->image() : QImage(), rtl_);
    p.restore();
    // The state layer is clipped to the outline and painted over the fill.
    if (const double o = stateLayerOpacity(); o > 0)
        p.fillPath(outline, withAlpha(stateColor_, o));
    // Painted after the state layer so the state color does not tint the border.
    if (!borderOnForeground_)
        paintBorder(p, rect);
}

QSGNode *Surface::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<SurfaceNode *>(oldNode);
    const QRectF box = boundingRect();
    QQuickWindow *w = window();
    if (!w || box.isEmpty()) {
        delete node;
        // The next node starts blank, so every layer must be painted again.
        dirty_ = AllDirty;
        return nullptr;
    }
    const double dpr = w->effectiveDevicePixelRatio();
    // A new node, or one painted at another ratio, needs every image rasterized again.
    if (!node || node->devicePixelRatio != dpr) {
        if (!node)
            node = new SurfaceNode;
        node->devicePixelRatio = dpr;
        dirty_ = AllDirty;
    }

    if (dirty_ & ShadowDirty) {
        std::vector<SurfaceNode::Painted> painted;
        for (const kit::ShadowLayer &l : kit::shadowLayers(shadows(), look_.shape, box.size(), dpr))
            painted.push_back({l.image, QRectF(l.at, QSizeF(l.image.size()) / dpr)});
        node->setShadows(w, painted);
    }
    if (dirty_ & BodyDirty) {
        if (bodyIsPlainRectangle()) {
            // An absent fill becomes an invalid color, and composed then returns the state color
            // alone.
            const QColor fill = look_.fill.color ? fadedIfDisabled(*look_.fill.color) : QColor();
            const double o = stateLayerOpacity();
            // The state layer is blended into the single fill color, matching what paintBody
            // draws.
            node->setPlainBody(w, box, o > 0 ? composed(withAlpha(stateColor_, o), fill) : fill);
        } else {
            // The same outset as the foreground border, so borders stroked outside the box fit in
            // the image.
            const QRectF area = outset(box, std::ceil(borderOutset()) + 1);
            QImage image = blankImage(area, dpr);
            QPainter p;
            beginPainting(p, image, area, dpr);
            paintBody(p, box);
            p.end();
            node->setPaintedBody(w, {image, area});
        }
    }
    if (dirty_ & RippleDirty) {
        SurfaceNode::Painted ripple;
        // An inactive ripple, or a disabled surface, passes an empty Painted, which clears the
        // ripple layer.
        if (ripple_ && ripple_->isActive() && rippleColor_.isValid() && !disabled_) {
            ripple.image = blankImage(box, dpr);
            ripple.rect = box;
            QPainter p;
            beginPainting(p, ripple.image, box, dpr);
            ripple_->paint(p, look_.shape.path(box), rippleColor_);
        }
        node->setRipple(w, ripple);
    }
    if (dirty_ & RingDirty) {
        SurfaceNode::Painted ring;
        if (focusVisible_ && !disabled_) {
            // A stroke centred kFocusRingOffset + half its width outside the outline.
            const double away = kit::kFocusRingOffset + kit::kFocusRingWidth / 2;
            // 3.5 + 3 rounds up to 7, plus 1 gives an 8-unit margin: room for the stroke and its
            // antialiasing.
            ring.rect = outset(box, std::ceil(away + kit::kFocusRingWidth) + 1);
            ring.image = blankImage(ring.rect, dpr);
            QPainter p;
            beginPainting(p, ring.image, ring.rect, dpr);
            // The shape is grown by the same distance so the corners stay concentric with the
            // outline.
            p.strokePath(kit::grown(look_.shape, away).path(outset(box, away)),
                         QPen(ringColor(), kit::kFocusRingWidth));
        }
        node->setRing(w, ring);
    }
    // Cleared only after every dirty layer has been handed to the node.
    dirty_ = 0;
    return node;
}

void Surface::releaseResources()
{
    // Scene-graph resources may be gone, so the next node repaints everything.
    dirty_ = AllDirty;
}

void Surface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Every layer depends on the size; a move alone needs no repaint.
    if (newGeometry.size() != oldGeometry.size()) {
        changed(AllDirty);
        if (foreground_) {
            foreground_->setSize(newGeometry.size());
            foreground_->update();
        }
    }
}

void Surface::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Reparenting is deferred to updatePolish rather than done inside the change notification.
    if (change == ItemChildAddedChange && clipper_ && !isOwnItem(data.item))
        polish(); // content added straight to the surface belongs in the clip
    else if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        changed(AllDirty);
}

void Surface::updatePolish()
{
    // Moves children added since the last polish into the clip holder.
    moveStrayContent();
}

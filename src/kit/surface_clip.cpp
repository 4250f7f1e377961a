/*
 * Cuts a surface's content to its outline by moving the content into a ClipHolder sized to the
 * box, then picking one of three masks: the holder's own item clip for a plain rectangle, a QML
 * shader effect stacked after the holder, or, with the software renderer, a copy node in the
 * holder plus a ClipRestore stacked after it. The copy and restore nodes share one ClipBackdrop.
 * `wanted` picks the mask, `apply` tears down the previous mask's items and builds the new ones,
 * and `pushShape` passes the outline to whichever items exist. Window changes re-pick the mask,
 * and size changes resize and re-push.
 */
#include "kit/surface_clip.h"

#include "kit/clip_software_nodes.h"
#include "kit/surface_shape.h"
#include "render/element_factory.h"
#include "utils/log.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVector4D>

namespace {

// The software renderer leaves out what an opaque node above covers. The copy node lies under
// the content and must be drawn, and what lies behind it too: content drawn at this opacity never
// counts as opaque. It paints within 1/256 of its full strength (QPainter's opacity steps).
constexpr double kNotQuiteOpaque = 0.99999;

// A null window counts as no shader effects; any RHI-based API counts as a GPU scene graph.
bool drawsShaderEffects(const QQuickWindow *window)
{
    return window && QSGRendererInterface::isApiRhiBased(window->rendererInterface()->graphicsApi());
}

// Walks up the parent chain because the surface itself may have been made from C++ with no QML
// context of its own.
QQmlEngine *engineOf(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (QQmlEngine *engine = qmlEngine(item))
            return engine;
    return nullptr;
}

void moveChildren(QQuickItem *from, QQuickItem *to, const std::function<bool(const QQuickItem *)> &skip)
{
    // A copy: moving edits the list. The order (and so the stacking) is kept.
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children)
        if (!skip(child))
            child->setParentItem(to);
}

} // namespace

// The item that holds the content; with the software mask its node copies what lies behind.
class ClipHolder : public QQuickItem {
public:
    // Item clipping stays on in every mode, so the rectangle mask needs nothing more and the other
    // masks start from the box.
    explicit ClipHolder(QQuickItem *parent) : QQuickItem(parent), backdrop_(std::make_shared<ClipBackdrop>())
    {
        setClip(true);
    }

    const std::shared_ptr<ClipBackdrop> &backdrop() const { return backdrop_; }

    // Below full opacity, the software renderer does not take the content as opaque and skip the
    // copy node under it.
    void setCopying(bool copying)
    {
        if (copying == copying_)
            return;
        copying_ = copying;
        setFlag(ItemHasContents, copying);
        setOpacity(copying ? kNotQuiteOpaque : 1.0);
        update();
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        if (!copying_ || !window()) {
            delete old;
            return nullptr;
        }
        // Only this method makes the node, so an old node is always a ClipCopyNode.
        auto *node = old ? static_cast<ClipCopyNode *>(old) : new ClipCopyNode(window(), backdrop_);
        node->setRect(boundingRect());
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }

private:
    std::shared_ptr<ClipBackdrop> backdrop_;
    bool copying_ = false;
};

// The item after the content whose node paints back what lay outside the shape.
class ClipRestore : public QQuickItem {
public:
    ClipRestore(QQuickItem *parent, std::shared_ptr<ClipBackdrop> backdrop)
        : QQuickItem(parent), backdrop_(std::move(backdrop))
    {
        setFlag(ItemHasContents);
    }

    void setShape(const OutlinedBorder &shape, bool antialiased)
    {
        shape_ = shape;
        antialiased_ = antialiased;
        update();
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        if (!window()) {
            delete old;
            return nullptr;
        }
        auto *node = old ? static_cast<ClipRestoreNode *>(old) : new ClipRestoreNode(window(), backdrop_);
        // The path is rebuilt from the current bounding rect on each update, which is why a
        // geometry change calls update().
        node->setShape(boundingRect(), shape_.path(boundingRect()), antialiased_);
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override
    {
        QQuickItem::geometryChange(newGeometry, oldGeometry);
        update();
    }

private:
    std::shared_ptr<ClipBackdrop> backdrop_;
    OutlinedBorder shape_;
    bool antialiased_ = true;
};

SurfaceClip::SurfaceClip(QQuickItem *surface, std::function<bool(const QQuickItem *)> keep)
    : surface_(surface), keep_(std::move(keep)), holder_(new ClipHolder(surface))
{
    // Skipping the holder matters because the holder is already a child of the surface when the
    // children are moved.
    moveChildren(surface_, holder_, [this](const QQuickItem *item) { return item == holder_ || keep_(item); });
    connect(surface_, &QQuickItem::windowChanged, this, &SurfaceClip::follow);
    connect(surface_, &QQuickItem::widthChanged, this, &SurfaceClip::resize);
    connect(surface_, &QQuickItem::heightChanged, this, &SurfaceClip::resize);
    // Sizes the holder at once, but no mask is made until `setShape` or a window change calls
    // `follow`.
    resize();
}

SurfaceClip::~SurfaceClip()
{
    // Removes the effect or restore item first, so only content is left in the holder when it is
    // moved back.
    apply(Mask::None);
    // The content goes back to the surface, in its order, where the holder stood.
    const QList<QQuickItem *> content = holder_->childItems();
    for (QQuickItem *child : content) {
        child->setParentItem(surface_);
        // Each child goes just before the holder in turn, so with children A, B the result is A,
        // B, holder.
        child->stackBefore(holder_);
    }
    delete holder_;
}

QQuickItem *SurfaceClip::holder() const
{
    return holder_;
}

bool SurfaceClip::owns(const QQuickItem *item) const
{
    // A null item is never owned.
    return item && (item == holder_ || item == effect_ || item == restore_);
}

void SurfaceClip::setShape(const OutlinedBorder &shape, bool antialiased)
{
    shape_ = shape;
    antialiased_ = antialiased;
    follow();
    pushShape();
}

SurfaceClip::Mask SurfaceClip::wanted() const
{
    // The rectangle case needs no window, so it is chosen even before the surface is shown.
    if (kit::isRectangle(shape_))
        return Mask::Rectangle;
    if (!surface_->window())
        return Mask::None;
    return drawsShaderEffects(surface_->window()) ? Mask::Shader : Mask::Software;
}

void SurfaceClip::follow()
{
    apply(wanted());
}

void SurfaceClip::resize()
{
    holder_->setSize(surface_->size());
    if (restore_)
        restore_->setSize(surface_->size());
    pushShape();
}

void SurfaceClip::apply(Mask mask)
{
    // A shape change that keeps the same mask only reaches `pushShape` through `setShape`.
    if (mask == mask_)
        return;
    // Take down what the previous mask made.
    delete effect_;
    effect_ = nullptr;
    delete restore_;
    restore_ = nullptr;
    holder_->setCopying(false);
    mask_ = mask;

    if (mask_ == Mask::Software) {
        holder_->setCopying(true);
        restore_ = new ClipRestore(surface_, holder_->backdrop());
        restore_->setSize(surface_->size());
        // Stacked after the holder so it paints back the backdrop over whatever the content drew
        // outside the shape.
        restore_->stackAfter(holder_);
    } else if (mask_ == Mask::Shader) {
        QQmlEngine *engine = engineOf(surface_);
        QString error;
        QQmlComponent *component =
            engine ? element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/ShapeMaskEffect.qml")),
                                                   &error)
                   : nullptr;
        if (component)
            effect_ = element_factory::create(
                component,
                [this](QQuickItem *item) {
                    item->setParentItem(surface_);
                    // Set in the creation callback, so the effect has its source holder before it
                    // completes.
                    item->setProperty("holder", QVariant::fromValue(static_cast<QQuickItem *>(holder_)));
                },
                &error);
        // On failure `mask_` is already Shader, so a later `follow` that picks Shader again
        // returns early and makes no new attempt.
        if (!effect_) {
            qCWarning(lcControls).noquote() << "ShapeMaskEffect:" << (engine ? error : QStringLiteral("no engine"));
            return;
        }
        // Parenting to this object destroys the effect with the clip, even when `apply` never runs
        // again.
        effect_->setParent(this);
        effect_->stackAfter(holder_);
    }
    pushShape();
}

void SurfaceClip::pushShape()
{
    if (restore_)
        restore_->setShape(shape_, antialiased_);
    if (!effect_)
        return;
    const kit::ShapeMask mask = kit::shapeMask(shape_, surface_->size());
    const double dpr = surface_->window() ? surface_->window()->effectiveDevicePixelRatio() : 1.0;
    // The corners are packed clockwise from the top left: top left, top right, bottom right,
    // bottom left.
    effect_->setProperty("radii", QVector4D(float(mask.radius.topLeft), float(mask.radius.topRight),
                                            float(mask.radius.bottomRight), float(mask.radius.bottomLeft)));
    effect_->setProperty("kind", double(int(mask.kind)));
    effect_->setProperty("ellipseSize", mask.ellipse);
    // One device pixel in item units, for example 0.5 at a pixel ratio of 2; 0 gives a hard edge.
    effect_->setProperty("pixel", antialiased_ ? 1.0 / dpr : 0.0);
}

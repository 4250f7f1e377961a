/*
 * Draws a canvas control's shapes into an image that the scene graph shows as a texture.
 * readProperties keeps one Slot per shape control; each Slot holds a lazily decoded CanvasShape,
 * which is reset on the control's own change, a theme change or a direction change. Polish then
 * renders all shapes in order into frame_ at the window's pixel ratio and sends throttled "resize"
 * events. Method calls on the control run capture, get_capture and clear_capture. Captures wait
 * until no image shape is loading, and each capture is then painted as the background of later
 * frames and captures.
 */
#include "controls/canvas/canvas_item.h"

#include "backend/mivo_backend.h"
#include "controls/canvas/canvas_image.h"
#include "controls/canvas/canvas_shape.h"
#include "models/control.h"
#include "models/method_call.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

struct CanvasItem::Slot {
    QPointer<Control> control;
    std::optional<CanvasShape> shape; // not set: to decode
    QMetaObject::Connection changed;
};

CanvasItem::CanvasItem(QQuickItem *parent) : SingleChildHost(parent)
{
    setFlag(ItemHasContents);
    lastResize_ = now();
}

CanvasItem::~CanvasItem()
{
    // Unregisters the method listener from the control before the item goes.
    listenTo(nullptr);
    for (auto &[control, slot] : slots_)
        QObject::disconnect(slot->changed);
    // Captures still waiting are resolved empty, so their callers get an answer.
    for (auto &[ratio, reply] : pendingCaptures_)
        reply.resolve();
}

qint64 CanvasItem::now() const
{
    Control *c = control();
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    // When the backend options supply a clock, it replaces wall time for the resize throttle.
    if (backend && backend->options().clock)
        return backend->options().clock();
    return QDateTime::currentMSecsSinceEpoch();
}

bool CanvasItem::readsKey(const QString &key) const
{
    return key == u"shapes" || key == u"resize_interval";
}

void CanvasItem::readProperties(const Control &constControl)
{
    // listenTo and the change connections need a mutable control.
    auto &c = const_cast<Control &>(constControl);
    listenTo(&c);
    // resize_interval defaults to 10, in the units of now(): milliseconds unless the backend
    // supplies a clock.
    resizeInterval_ = int(getInt(c, "resize_interval", 10));

    // A new theme (colours, body text) or direction decodes every shape again.
    const ThemeObject *themeObject = widget() ? widget()->theme() : nullptr;
    const bool rtl = widget() && widget()->isRtl();
    if (themeObject) {
        const Theme &t = themeObject->theme();
        // Only the brightness, the colour roles and the BodyMedium text style are compared; any
        // other theme difference keeps the existing decodings.
        const bool same = theme_ && theme_->colorScheme.brightness == t.colorScheme.brightness &&
                          theme_->colorScheme.roles == t.colorScheme.roles &&
                          theme_->textTheme[TextThemeStyle::BodyMedium] == t.textTheme[TextThemeStyle::BodyMedium];
        if (!same) {
            // A copy is kept so that later themes can be compared with it.
            theme_ = std::make_unique<Theme>(t);
            for (auto &[control, slot] : slots_)
                slot->shape.reset();
        }
    }
    if (rtl != rtl_) {
        rtl_ = rtl;
        for (auto &[control, slot] : slots_)
            slot->shape.reset();
    }

    // The shapes in order; controls that stay keep their decodings.
    std::unordered_map<const Control *, std::unique_ptr<Slot>> kept;
    order_.clear();
    for (Control *shape : childControls(c, "shapes")) {
        auto found = slots_.find(shape);
        std::unique_ptr<Slot> slot;
        // slots_ is keyed by address. The guarded pointer becomes null once the old control is
        // freed, so a pointer that differs means the address was taken by a new control.
        if (found != slots_.end() && found->second->control != shape) {
            // A freed control's address taken by a new one: nothing of the old slot applies.
            QObject::disconnect(found->second->changed);
            slots_.erase(found);
            found = slots_.end();
        }
        if (found != slots_.end()) {
            slot = std::move(found->second);
            slots_.erase(found);
        } else if (kept.count(shape)) {
            continue; // the same control twice draws once
        } else {
            slot = std::make_unique<Slot>();
            slot->control = shape;
            Slot *raw = slot.get();
            // raw stays valid while the unique_ptr moves between maps, and each slot's connection
            // is dropped before the slot itself is freed.
            slot->changed = connect(shape, &Control::changed, this, [this, raw] {
                raw->shape.reset();
                scheduleRepaint();
            });
        }
        order_.push_back(slot.get());
        kept.emplace(shape, std::move(slot));
    }
    // Slots still here belong to controls no longer in "shapes"; they are disconnected, then freed
    // along with the old map.
    for (auto &[control, slot] : slots_)
        QObject::disconnect(slot->changed);
    slots_ = std::move(kept);
    scheduleRepaint();
}

void CanvasItem::listenTo(Control *control)
{
    // Only one control's method calls are listened to at a time.
    if (control == methodsOf_)
        return;
    if (methodsOf_ && methodHandle_ >= 0)
        methodsOf_->removeInvokeMethodListener(methodHandle_);
    methodHandle_ = -1;
    methodsOf_ = control;
    if (!control)
        return;
    QPointer<CanvasItem> self(this);
    // The listener can outlive this item, so it checks self and answers the reply itself when the
    // item is gone.
    methodHandle_ = control->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
        if (self)
            self->onMethod(name, args, reply);
        else
            reply.resolve();
    });
}

void CanvasItem::onMethod(const QString &name, const Value &args, MethodReply reply)
{
    if (name == u"capture") {
        const std::optional<double> given = args.isMap() ? parseDouble(args["pixel_ratio"]) : std::nullopt;
        // A missing, non-positive or unparsable pixel_ratio uses the screen ratio read when the
        // canvas first got a window.
        const double ratio = given && *given > 0 ? *given : devicePixelRatio_;
        // Before the first size report, or with no shapes, capture answers at once without taking
        // a picture.
        if (lastSize_.width() <= 0 || lastSize_.height() <= 0 || order_.empty()) {
            reply.resolve();
            return;
        }
        pendingCaptures_.emplace_back(ratio, reply);
        // The capture is queued and then run at once if no image is loading; otherwise it waits
        // for the loads to settle.
        runPendingCaptures();
    } else if (name == u"get_capture") {
        if (capture_.isNull()) {
            reply.resolve();
            return;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The stored capture is encoded as PNG at the pixel size it was captured at.
        capture_.save(&buffer, "PNG");
        reply.resolve(Value::bytes(png));
    } else if (name == u"clear_capture") {
        capture_ = QImage();
        // Clearing also drops the background that the live frame draws beneath the shapes.
        captureSize_ = QSizeF();
        scheduleRepaint();
        reply.resolve();
    } else {
        reply.reject(QStringLiteral("Unknown Canvas method: ") + name);
    }
}

bool CanvasItem::loadImages()
{
    bool running = false;
    for (Slot *slot : order_) {
        if (!slot->control || slot->control->type() != "Image")
            continue;
        CanvasImageState *state = CanvasImageState::of(*slot->control);
        connect(state, &CanvasImageState::settled, this, &CanvasItem::runPendingCaptures, Qt::UniqueConnection);
        // refresh is called before the ||, so every image shape starts loading even when an
        // earlier one is already running.
        running = state->refresh() || running;
    }
    return running;
}

void CanvasItem::runPendingCaptures()
{
    scheduleRepaint();
    // This runs on every settle, but captures run only once no image shape is still loading.
    if (pendingCaptures_.empty() || loadImages())
        return;
    // Captures asked for while the images loaded run in order, each over the one before.
    std::vector<std::pair<double, MethodReply>> pending;
    // The list is swapped out so that captures asked for while these run are queued for a later
    // call instead of this loop.
    pending.swap(pendingCaptures_);
    for (auto &[ratio, reply] : pending) {
        capture(ratio);
        reply.resolve();
    }
}

void CanvasItem::capture(double ratio)
{
    // The pixel size is truncated: a 100.7 by 50 canvas at ratio 2 becomes 201 by 100.
    const QSize pixels(int(lastSize_.width() * ratio), int(lastSize_.height() * ratio));
    if (pixels.isEmpty())
        return;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The previous capture is painted first, so each capture contains the earlier ones beneath
        // its shapes.
        paintContent(painter, lastSize_, ratio, capture_, captureSize_.isEmpty() ? lastSize_ : captureSize_);
    }
    capture_ = image;
    // captureSize_ records the logical size at capture time, so the live frame keeps drawing the
    // capture at that size after a resize.
    captureSize_ = lastSize_;
    scheduleRepaint();
}

const CanvasShape &CanvasItem::decoded(Slot &slot)
{
    if (!slot.shape) {
        // Until a theme is known, shapes decode against a default Theme.
        static const Theme fallback;
        slot.shape = decodeCanvasShape(*slot.control, theme_ ? *theme_ : fallback, rtl_);
        // decodes_ counts every decoding, so it shows how often the shapes were decoded.
        ++decodes_;
    }
    return *slot.shape;
}

void CanvasItem::paintContent(QPainter &painter, const QSizeF &size, double ratio, const QImage &background,
                              const QSizeF &backgroundSize)
{
    painter.save();
    // Scaling first lets the shapes use logical coordinates, and the clip is the logical canvas
    // rect.
    painter.scale(ratio, ratio);
    const QRectF clip(QPointF(), size);
    painter.setClipRect(clip);
    if (!background.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(), backgroundSize), background, QRectF(background.rect()));
    }
    for (Slot *slot : order_) {
        if (!slot->control)
            continue;
        const CanvasShape &shape = decoded(*slot);
        if (shape.kind == CanvasShape::Kind::Image && shape.image) {
            // A picture load ends with settled, which repaints and resumes any waiting captures.
            connect(shape.image, &CanvasImageState::settled, this, &CanvasItem::runPendingCaptures,
                    Qt::UniqueConnection);
            drawCanvasShape(painter, shape, clip);
            // Refreshing after drawing starts a load for a missing or changed picture, which then
            // shows on the repaint after it settles.
            shape.image->refresh();
            continue;
        }
        drawCanvasShape(painter, shape, clip);
    }
    painter.restore();
}

void CanvasItem::scheduleRepaint()
{
    dirty_ = true;
    // Painting happens in updatePolish, and dirty_ makes any number of requests before it render
    // once.
    polish();
}

void CanvasItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SingleChildHost::itemChange(change, data);
    // The screen's ratio is read once, when the canvas first has a window.
    if (change == ItemSceneChange && data.window && !ratioRead_) {
        ratioRead_ = true;
        devicePixelRatio_ = data.window->effectiveDevicePixelRatio();
    }
}

void CanvasItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    SingleChildHost::geometryChange(newGeometry, oldGeometry);
    // Only a size change needs a new frame; a move does not.
    if (newGeometry.size() != oldGeometry.size())
        scheduleRepaint();
}

QSizeF CanvasItem::layoutBox(const BoxConstraints &constraints, bool place)
{
    return layoutChildAtOrigin(child(), constraints, place);
}

void CanvasItem::updatePolish()
{
    SingleChildHost::updatePolish();
    if (dirty_)
        render();
}

void CanvasItem::resizeCheck(const QSizeF &size)
{
    const qint64 t = now();
    const bool lastEmpty = lastSize_.width() <= 0 || lastSize_.height() <= 0;
    // Until a non-empty size has been reported, a size is sent at once. After that, a changed size
    // is sent only when more than resize_interval has passed since the last report; with interval
    // 10 and a report at 1000, a new size at 1005 is not sent.
    const bool due =
        lastEmpty ? !(reported_ && size == lastSize_) : (t - lastResize_ > resizeInterval_ && size != lastSize_);
    if (!due)
        return;
    lastSize_ = size;
    lastResize_ = t;
    reported_ = true;
    if (Control *c = control())
        triggerEvent(*c, QStringLiteral("resize"),
                     Value(ValueMap{{"w", Value(size.width())}, {"h", Value(size.height())}}));
}

void CanvasItem::render()
{
    dirty_ = false;
    const QSizeF logical = size();
    // A canvas not laid out yet has no size to report.
    if (!logical.isEmpty())
        resizeCheck(logical);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Sizes are rounded up to whole pixels: 100.5 logical at ratio 1.5 gives 151 pixels.
    const QSize pixels(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
    if (pixels.isEmpty()) {
        frame_ = QImage();
    } else {
        // The buffer is reused for as long as its pixel size stays the same.
        if (frame_.size() != pixels)
            frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // The frame is painted at ratio 1 because paintContent applies dpr itself; it is marked
        // with dpr afterwards.
        frame_.setDevicePixelRatio(1);
        frame_.fill(Qt::transparent);
        try {
            QPainter painter(&frame_);
            paintContent(painter, logical, dpr, capture_, captureSize_);
        } catch (const DecodeError &e) {
            if (widget() && control())
                widget()->fail(QStringLiteral("Error displaying %1").arg(control()->typeName()),
                               QString::fromUtf8(e.what()));
        }
        frame_.setDevicePixelRatio(dpr);
    }
    frameChanged_ = true;
    update();
}

QSGNode *CanvasItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    // With no frame or no window, the node is removed.
    if (frame_.isNull() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        frameChanged_ = true;
    }
    if (frameChanged_) {
        // A new texture is made only when render has produced a new frame; the node owns the
        // texture and frees it.
        node->setTexture(window()->createTextureFromImage(frame_));
        frameChanged_ = false;
    }
    // The rect is the logical size, so the texture's extra pixels appear at the window's ratio.
    node->setRect(QRectF(QPointF(), size()));
    node->setFiltering(QSGTexture::Linear);
    return node;
}

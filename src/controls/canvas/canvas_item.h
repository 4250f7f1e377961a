#pragma once

// "Canvas": draws its "shapes" in list order, later ones over earlier ones, with the "content"
// child above them (the canvas takes the child's size; without one, the smallest size its
// constraints allow). Everything is painted with QPainter into an image shown as one texture, so
// it draws alike on every scene graph.
//
// Each shape control is decoded once into what drawing needs (canvas_shape.h) and decoded again
// only when that control changes: the canvas listens to each shape's own change signal, and a
// new "shapes" list keeps the decodings of the controls it still holds. Every change repaints all
// shapes (the whole canvas is one image).
//
// Painting reports the size: "resize" {"w", "h"} is sent on the first paint and afterwards when
// the size has changed and more than "resize_interval" ms (default 10) have passed since the last
// report, on the session's clock.
//
// Methods: "capture" {"pixel_ratio"} flattens what is drawn (the previous capture included) into
// an image of ⌊w·r⌋ × ⌊h·r⌋ pixels that becomes the background of later drawing; it waits for the
// shapes' images to load first. "get_capture" answers the capture as PNG bytes (null without
// one); "clear_capture" drops it. Other names fail with "Unknown Canvas method: <name>".

#include "render/single_child_host.h"
#include "utils/theme.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct CanvasShape;
class MethodReply;

class CanvasItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CanvasItem(QQuickItem *parent = nullptr);
    ~CanvasItem() override;

    // The last painted frame, in device pixels (its pixel ratio set).
    const QImage &frame() const { return frame_; }
    // The flattened image under the shapes; null without one.
    const QImage &captureImage() const { return capture_; }
    // Shape decodings made so far (each shape control decoded once per change of it).
    quint64 decodeCount() const { return decodes_; }

    // Paints the background image (drawn into `backgroundSize`) and every shape at `ratio` into
    // `painter`, clipped to a canvas of `size` (logical pixels).
    void paintContent(QPainter &painter, const QSizeF &size, double ratio, const QImage &background,
                      const QSizeF &backgroundSize);

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Slot;

    void scheduleRepaint();
    void render();
    void resizeCheck(const QSizeF &size);
    qint64 now() const;
    void listenTo(Control *control);
    void onMethod(const QString &name, const Value &args, MethodReply reply);
    // Starts the loads of image shapes that need one; whether any is running.
    bool loadImages();
    void runPendingCaptures();
    void capture(double ratio);
    const CanvasShape &decoded(Slot &slot);

    std::unordered_map<const Control *, std::unique_ptr<Slot>> slots_;
    std::vector<Slot *> order_;
    QPointer<Control> methodsOf_;
    int methodHandle_ = -1;

    QImage frame_;
    bool frameChanged_ = false;
    bool dirty_ = true;
    QImage capture_;
    QSizeF captureSize_;
    QSizeF lastSize_;
    bool reported_ = false;
    qint64 lastResize_ = 0;
    int resizeInterval_ = 10;
    double devicePixelRatio_ = 1;
    bool ratioRead_ = false;
    std::vector<std::pair<double, MethodReply>> pendingCaptures_;
    quint64 decodes_ = 0;
    // What the decodings are made with: a change of colours, body style or direction decodes
    // every shape again.
    std::unique_ptr<Theme> theme_;
    bool rtl_ = false;
};

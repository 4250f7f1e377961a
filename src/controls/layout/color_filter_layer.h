#pragma once

// ColorFilterLayer: runs all that an item draws through a color filter (a color combined with
// every pixel by a blend mode, the color being the source and the drawing the destination).
//
// While active, the item's visual children live in a "surface" item at the item's origin (the
// item asks `surface()` where its children belong), and a ShaderEffect beside it
// (ColorFilterEffect.qml) renders the surface into an offscreen texture, hides it, and draws the
// texture back through the filter. The texture covers the surface's bounds and whatever its
// children paint beyond them, so shadows outside the box are filtered, not cut off; an item
// layer would not do: it squeezes a larger source rectangle into the item's own bounds.
//
// Shader effects draw only with a GPU scene graph. Under the software one (Qt's offscreen
// platform, QT_QUICK_BACKEND=software) the layer stays inactive and adds no item, so the drawing
// shows unfiltered instead of vanishing. It follows its item into another window.

#include "utils/box_decoration.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

class ColorFilterLayer : public QObject {
public:
    // Children for which `staysOutside` is true stay on the host, beneath the filtered drawing.
    explicit ColorFilterLayer(QQuickItem *host, std::function<bool(const QQuickItem *)> staysOutside = {});
    ~ColorFilterLayer() override;

    // Sets, changes or (with no filter) drops the layer of `host` held in `slot`.
    static void assign(std::unique_ptr<ColorFilterLayer> &slot, QQuickItem *host,
                       const std::optional<ColorFilter> &filter,
                       const std::function<bool(const QQuickItem *)> &staysOutside = {});

    void setFilter(const ColorFilter &filter);
    const ColorFilter &filter() const { return filter_; }
    // Where the host's visual children belong: the surface while filtering, the host otherwise.
    QQuickItem *surface() const;
    bool isActive() const { return effect_ != nullptr; }

private:
    void follow();
    void activate();
    void deactivate();
    void pushFilter();

    QQuickItem *host_;
    std::function<bool(const QQuickItem *)> staysOutside_;
    ColorFilter filter_;
    QQuickItem *surface_ = nullptr;
    QQuickItem *effect_ = nullptr;
};

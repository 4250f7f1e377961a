#pragma once

// OverlayLayer: the layer of the page's overlay or dialog controls on the top view. It covers the
// whole view; each visible control takes its own size (loose constraints) at the top start
// corner, or, when it sets a position (the overlay control is marked "host_positioned"), sits at
// its edges and is sized between two opposite edges.

#include "render/control_host.h"

class OverlayLayer : public ControlHost {
    Q_OBJECT

public:
    explicit OverlayLayer(QQuickItem *parent = nullptr);

    void setRtl(bool rtl);

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    bool rtl_ = false;
};

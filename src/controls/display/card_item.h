#pragma once

// CardItem: the element of "Card". Its content on a kit Surface (kit/surface.h) inside the
// card's "margin", sized by the box model: the content measured under the limits less the
// margin, plus the margin.
//
// The surface follows Material's three variants ("variant"): "elevated" (surface-container-low,
// elevation 1), "filled" (surface-container-highest, flat) and "outlined" (surface, flat, an
// outline-variant side). Each setting is the control's own value, else the "card_theme"
// component theme's, else the variant's: "bgcolor" / "color", "shadow_color", "elevation",
// "shape" (an outlined border, read whole: type, radius, side; rounded 12 by default), "margin"
// (4 by default), "clip_behavior" (none by default; otherwise the content is cut to the shape).
// "show_border_on_foreground" (default true) draws the shape's side over the content;
// "semantic_container" (default true) makes the card one group for assistive technologies.
// The elevation is drawn as every shadow of the kit is (elevation.h, shadow_paint.h).

#include "render/single_child_host.h"
#include "utils/geometry.h"

class Surface;

class CardItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool semanticContainer READ semanticContainer NOTIFY semanticsChanged)

public:
    explicit CardItem(QQuickItem *parent = nullptr);
    ~CardItem() override;

    bool semanticContainer() const { return semanticContainer_; }
    Surface *cardSurface() const { return surface_; }
    const EdgeInsets &margin() const { return margin_; }

Q_SIGNALS:
    void semanticsChanged();

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;

private:
    Surface *surface_;
    EdgeInsets margin_;
    bool semanticContainer_ = true;
};

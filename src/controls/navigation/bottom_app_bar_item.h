#pragma once

// BottomAppBarItem: the root of BottomAppBarControl.qml, the "BottomAppBar" control: a bar
// "height" (80) high on surface-container with its "content" inside "padding" (16 at the sides,
// 12 above and below).
//
// "shape" cuts a notch for the screen's floating action button where the button overlaps the
// bar: {"_type": "circular"} a circle "notch_margin" (4) wider than the button, at the top edge
// (at the bottom with "inverted"); {"_type": "auto", "host", "guest"} the "guest" shape grown
// by the margin out of the "host" shape (a rectangle by default). The button's place comes from
// the screen (render/scaffold_scope.h). "border_radius" rounds the bar's corners. The bar is drawn
// by NotchedBarShape: one filled path, made again only when the shape, the size or the button's
// place change.

#include "controls/navigation/nav_item.h"

#include <QQuickPaintedItem>

class ScaffoldScope;

class NotchedBarShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit NotchedBarShape(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}
    void setPath(const QPainterPath &path, QColor color);
    const QPainterPath &path() const { return path_; }
    void paint(QPainter *painter) override;

private:
    QPainterPath path_;
    QColor color_;
};

class BottomAppBarItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BottomAppBarItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    NotchedBarShape *shape() const { return shape_; }

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    void followScope();
    void updateShape();

    NotchedBarShape *shape_ = nullptr;
    ControlWidget *content_ = nullptr;
    QPointer<ScaffoldScope> scope_;
    double height_ = 80, notchMargin_ = 4;
    EdgeInsets padding_{16, 12, 16, 12};
    QColor color_;
    enum class Notch { None, Circular, Auto } notch_ = Notch::None;
    bool inverted_ = false;
    OutlinedBorder host_{OutlinedBorder::Type::ContinuousRectangle, std::nullopt, {}, 0}, guest_;
    std::optional<BorderRadius> radius_;
};

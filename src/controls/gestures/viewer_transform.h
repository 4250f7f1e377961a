#pragma once

// The interactive viewer's view: a 4 × 4 transformation of the content in double precision
// (saving and restoring a view gives back exactly the same numbers), and the two rules that keep
// zooming and panning within bounds. Both rules serve the gestures and the program's "zoom" and
// "pan" calls alike.

#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

// Column-major, like the scene graph's matrices: at(row, column); the translation is column 3.
class ViewerMatrix {
public:
    ViewerMatrix(); // the identity

    double at(int row, int column) const { return m_[column * 4 + row]; }
    void set(int row, int column, double value) { m_[column * 4 + row] = value; }

    // This matrix followed by a translation in content coordinates (this · T(d)).
    ViewerMatrix translated(double dx, double dy, double dz = 0) const;
    // This matrix followed by a uniform scale about the content's origin (this · S(s)).
    ViewerMatrix scaled(double s) const;
    // The largest scale along any axis.
    double maxScaleOnAxis() const;
    // The translation's x and y, and the same matrix with them replaced.
    QPointF translation() const { return {at(0, 3), at(1, 3)}; }
    ViewerMatrix withTranslation(QPointF t) const;
    // A point of the plane z = 0, transformed.
    QPointF map(QPointF p) const;
    // None when the matrix cannot be inverted (a scale of 0).
    std::optional<ViewerMatrix> inverted() const;
    ViewerMatrix operator*(const ViewerMatrix &other) const;
    // Entry by entry from `a` (t = 0) to `b` (t = 1): for the viewer's matrices (uniform scale
    // and translation) the same as interpolating scale and translation apart.
    static ViewerMatrix lerp(const ViewerMatrix &a, const ViewerMatrix &b, double t);
    static ViewerMatrix translation(double dx, double dy, double dz = 0);

    QMatrix4x4 toQMatrix() const;
    bool isIdentity() const { return *this == ViewerMatrix(); }
    friend bool operator==(const ViewerMatrix &, const ViewerMatrix &) = default;

private:
    std::array<double, 16> m_;
};

// What the rules know of the viewer: its own rectangle (origin at 0, 0) and the rectangle the
// view may show (the content's box grown by the boundary margin; it may be infinite). Either is
// unknown before the viewer has been laid out.
struct ViewerBounds {
    std::optional<QRectF> viewport;
    std::optional<QRectF> boundary;
    double minScale = 0.8, maxScale = 2.5;
};

namespace viewer {

// Scales the view by `factor`, never below what lets the boundary cover the viewport, and
// within [minScale, maxScale].
ViewerMatrix zoomed(const ViewerMatrix &matrix, double factor, const ViewerBounds &bounds);
// Translates the view by `delta` (content coordinates), as far as the boundary allows.
ViewerMatrix panned(const ViewerMatrix &matrix, QPointF delta, const ViewerBounds &bounds);
// The matrix with its translation moved as little as the pan rule moves it to show only what
// lies within the boundary (a zoom out about a point near an edge can leave the view beyond it).
ViewerMatrix fitted(const ViewerMatrix &matrix, const ViewerBounds &bounds);
// How far the points lie outside `boundary`: per axis the largest (by magnitude) difference
// between a point's nearest point in the boundary and the point, rounded to 9 decimal places.
QPointF excess(const QRectF &boundary, const std::array<QPointF, 4> &points);
// Whether every edge of the rectangle is a finite number.
bool isFinite(const QRectF &rect);

// A flung pan glides to a stop under friction: how far it goes (per axis, in the velocity's
// units times seconds) and how long it takes (seconds); no glide for a coefficient outside (0, 1).
struct Glide {
    QPointF distance;
    double seconds = 0;
};
std::optional<Glide> glideOf(QPointF velocity, double frictionCoefficient);

} // namespace viewer

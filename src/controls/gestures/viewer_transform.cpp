#include "controls/gestures/viewer_transform.h"

#include <algorithm>
#include <cmath>

namespace {

// A fling slower than this (logical pixels per second) does not glide.
constexpr double kMinFlingVelocity = 50;
// A glide ends when it is slower than this.
constexpr double kMotionlessVelocity = 10;

double round9(double v)
{
    const double r = std::round(v * 1e9) / 1e9;
    return r == 0 ? 0.0 : r; // no negative zero
}

// The nearest point of `r` to `p` (p itself when inside).
QPointF nearestInside(const QRectF &r, QPointF p)
{
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

std::array<QPointF, 4> corners(const QRectF &r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// The viewport's corners in content coordinates under `matrix`; none when it cannot be inverted.
std::optional<std::array<QPointF, 4>> viewportInContent(const ViewerMatrix &matrix, const QRectF &viewport)
{
    const std::optional<ViewerMatrix> inverse = matrix.inverted();
    if (!inverse)
        return std::nullopt;
    std::array<QPointF, 4> out = corners(viewport);
    for (QPointF &p : out)
        p = inverse->map(p);
    return out;
}

} // namespace

ViewerMatrix::ViewerMatrix() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

ViewerMatrix ViewerMatrix::translation(double dx, double dy, double dz)
{
    ViewerMatrix t;
    t.set(0, 3, dx);
    t.set(1, 3, dy);
    t.set(2, 3, dz);
    return t;
}

ViewerMatrix ViewerMatrix::operator*(const ViewerMatrix &o) const
{
    ViewerMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, col);
            r.set(row, col, sum);
        }
    return r;
}

ViewerMatrix ViewerMatrix::translated(double dx, double dy, double dz) const
{
    // Only the translation column changes: column 3 += M · (dx, dy, dz, 0).
    ViewerMatrix r = *this;
    for (int row = 0; row < 4; ++row)
        r.set(row, 3, at(row, 0) * dx + at(row, 1) * dy + at(row, 2) * dz + at(row, 3));
    return r;
}

ViewerMatrix ViewerMatrix::scaled(double s) const
{
    ViewerMatrix r = *this;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            r.set(row, col, at(row, col) * s);
    return r;
}

double ViewerMatrix::maxScaleOnAxis() const
{
    double most = 0;
    for (int col = 0; col < 3; ++col) {
        const double x = at(0, col), y = at(1, col), z = at(2, col);
        most = std::max(most, x * x + y * y + z * z);
    }
    return std::sqrt(most);
}

ViewerMatrix ViewerMatrix::withTranslation(QPointF t) const
{
    ViewerMatrix r = *this;
    r.set(0, 3, t.x());
    r.set(1, 3, t.y());
    return r;
}

QPointF ViewerMatrix::map(QPointF p) const
{
    const double x = at(0, 0) * p.x() + at(0, 1) * p.y() + at(0, 3);
    const double y = at(1, 0) * p.x() + at(1, 1) * p.y() + at(1, 3);
    const double w = at(3, 0) * p.x() + at(3, 1) * p.y() + at(3, 3);
    if (w == 1 || w == 0)
        return {x, y};
    return {x / w, y / w};
}

std::optional<ViewerMatrix> ViewerMatrix::inverted() const
{
    // Gauss-Jordan elimination with partial pivoting on [M | I].
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        if (a[pivot][col] == 0 || !std::isfinite(a[pivot][col]))
            return std::nullopt;
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double d = a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0)
                continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    ViewerMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.set(r, c, a[r][c + 4]);
    return out;
}

ViewerMatrix ViewerMatrix::lerp(const ViewerMatrix &a, const ViewerMatrix &b, double t)
{
    ViewerMatrix r;
    for (size_t i = 0; i < r.m_.size(); ++i)
        r.m_[i] = a.m_[i] + (b.m_[i] - a.m_[i]) * t;
    return r;
}

QMatrix4x4 ViewerMatrix::toQMatrix() const
{
    QMatrix4x4 q;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            q(r, c) = float(at(r, c));
    return q;
}

namespace viewer {

bool isFinite(const QRectF &r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

QPointF excess(const QRectF &boundary, const std::array<QPointF, 4> &points)
{
    double dx = 0, dy = 0;
    for (const QPointF &p : points) {
        const QPointF d = nearestInside(boundary, p) - p;
        // An earlier point keeps its place on a tie.
        if (std::abs(d.x()) > std::abs(dx))
            dx = d.x();
        if (std::abs(d.y()) > std::abs(dy))
            dy = d.y();
    }
    return {round9(dx), round9(dy)};
}

ViewerMatrix zoomed(const ViewerMatrix &matrix, double factor, const ViewerBounds &b)
{
    const double s = matrix.maxScaleOnAxis();
    if (factor == 1 || s == 0 || !std::isfinite(factor))
        return matrix;
    double target = s * factor;
    if (b.viewport && b.boundary && isFinite(*b.boundary) && b.boundary->width() > 0 && b.boundary->height() > 0) {
        // The boundary never shrinks below the viewport.
        target = std::max(
            target, std::max(b.viewport->width() / b.boundary->width(), b.viewport->height() / b.boundary->height()));
    }
    // A minimum above the maximum gives the maximum (std::clamp would be undefined).
    target = std::min(std::max(target, b.minScale), b.maxScale);
    if (!std::isfinite(target) || target <= 0)
        return matrix;
    return matrix.scaled(target / s);
}

namespace {

// The pan rule from its second step: `candidate` if the viewport lies within the boundary under
// it, else corrected towards the boundary; `matrix` when nothing fits.
ViewerMatrix withinBoundary(const ViewerMatrix &matrix, const ViewerMatrix &candidate, const ViewerBounds &b)
{
    if (!b.viewport || !b.boundary || !isFinite(*b.boundary))
        return candidate;
    const std::optional<std::array<QPointF, 4>> seen = viewportInContent(candidate, *b.viewport);
    if (!seen)
        return matrix;
    const QPointF over = excess(*b.boundary, *seen);
    if (over.isNull())
        return candidate;

    const double scale = matrix.maxScaleOnAxis();
    if (scale == 0)
        return matrix;
    const QPointF corrected = candidate.translation() - over * scale;
    const ViewerMatrix fixed = candidate.withTranslation(corrected);
    const std::optional<std::array<QPointF, 4>> again = viewportInContent(fixed, *b.viewport);
    if (!again)
        return matrix;
    const QPointF still = excess(*b.boundary, *again);
    if (still.isNull())
        return fixed;
    // The viewport is larger than the boundary along an axis: no movement along that one.
    if (still.x() != 0 && still.y() != 0)
        return matrix;
    return candidate.withTranslation({still.x() == 0 ? corrected.x() : 0.0, still.y() == 0 ? corrected.y() : 0.0});
}

} // namespace

ViewerMatrix panned(const ViewerMatrix &matrix, QPointF d, const ViewerBounds &b)
{
    if (d.isNull() || !std::isfinite(d.x()) || !std::isfinite(d.y()))
        return matrix;
    return withinBoundary(matrix, matrix.translated(d.x(), d.y()), b);
}

ViewerMatrix fitted(const ViewerMatrix &matrix, const ViewerBounds &b)
{
    return withinBoundary(matrix, matrix, b);
}

std::optional<Glide> glideOf(QPointF v, double c)
{
    const double speed = std::hypot(v.x(), v.y());
    if (!(c > 0 && c < 1) || !std::isfinite(speed) || speed < kMinFlingVelocity)
        return std::nullopt;
    const double lnC = std::log(c);
    Glide g;
    // Under friction the velocity falls as v · c^t; the distance covered tends to −v / ln c.
    g.distance = -v / lnC;
    g.seconds = std::log(kMotionlessVelocity / speed) / lnC;
    return g;
}

} // namespace viewer

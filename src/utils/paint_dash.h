#pragma once

// Dashing a path along its length. One position in the pattern is kept for the whole path: each
// entry taken moves it on (wrapping after the last), across contours, so the pattern carries
// over from one contour to the next. Each contour starts drawing at its own beginning: from d = 0
// entries alternate between drawn (a new sub-path) and skipped lengths until the contour's end.
// Curves are measured and cut along line pieces no more than a tenth of a pixel off the curve.

#include <QPainterPath>

#include <vector>

// `path` dashed with `pattern` (lengths; negative entries count as 0). A pattern that cannot be
// walked (empty, or nothing above 0) gives the path back unchanged. At most `maxDashes` dashes
// are made; a walk that would make more stops there.
QPainterPath dashPath(const QPainterPath &path, const std::vector<double> &pattern, size_t maxDashes = 1000000);

// The contours of `path` as polylines (a closed contour ends where it began), curves flattened
// to within `tolerance` pixels.
std::vector<std::vector<QPointF>> flattenContours(const QPainterPath &path, double tolerance = 0.1);

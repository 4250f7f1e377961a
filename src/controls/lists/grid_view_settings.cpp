/*
 * Reads a GridView's properties into GridViewSettings, replacing out-of-range values with clamps
 * or defaults. It also derives the GridTiling for a cross extent, which gives each tile's row and
 * cross offset from its slot.
 */
#include "grid_view_settings.h"

#include "render/control_access.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

GridViewSettings GridViewSettings::read(const Control &c)
{
    GridViewSettings s;
    s.horizontal = getBool(c, "horizontal", false);
    // A runs_count below 1 becomes 1.
    s.runsCount = std::max<int64_t>(1, getInt(c, "runs_count", 1));
    s.maxExtent = getDouble(c, "max_extent");
    // A max_extent that is zero, negative or NaN is dropped, so runs_count decides the runs.
    if (s.maxExtent && !(*s.maxExtent > 0))
        s.maxExtent.reset();
    s.spacing = std::max(0.0, getDouble(c, "spacing", 10));
    s.runSpacing = std::max(0.0, getDouble(c, "run_spacing", 10));
    s.childAspectRatio = getDouble(c, "child_aspect_ratio", 1);
    // A ratio that is not positive and finite becomes 1.
    if (!(s.childAspectRatio > 0) || !std::isfinite(s.childAspectRatio))
        s.childAspectRatio = 1;
    s.padding = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{});
    s.reverse = getBool(c, "reverse", false);
    s.cacheExtent = std::max(0.0, getDouble(c, "cache_extent", 250));
    s.semanticChildCount = getInt(c, "semantic_child_count");
    if (s.semanticChildCount && *s.semanticChildCount < 0)
        s.semanticChildCount.reset();
    s.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::HardEdge);
    s.onDemand = getBool(c, "build_controls_on_demand", true);
    return s;
}

bool GridViewSettings::readsKey(const QString &key)
{
    // Every key that read uses must be listed here, or a change of it will not be seen.
    static const QStringList keys{QStringLiteral("horizontal"),    QStringLiteral("runs_count"),
                                  QStringLiteral("max_extent"),    QStringLiteral("spacing"),
                                  QStringLiteral("run_spacing"),   QStringLiteral("child_aspect_ratio"),
                                  QStringLiteral("padding"),       QStringLiteral("reverse"),
                                  QStringLiteral("cache_extent"),  QStringLiteral("semantic_child_count"),
                                  QStringLiteral("clip_behavior"), QStringLiteral("build_controls_on_demand")};
    return keys.contains(key);
}

GridTiling::GridTiling(const GridViewSettings &s, double cross) : runSpacing(s.runSpacing), spacing(s.spacing)
{
    cross = std::max(0.0, cross);
    // Runs of "runs_count", or as many as it takes to keep every tile within "max_extent".
    const int64_t wanted =
        s.maxExtent ? int64_t(std::ceil((cross + s.runSpacing) / (*s.maxExtent + s.runSpacing))) : s.runsCount;
    runs = int(std::clamp<int64_t>(wanted, 1, 100000));
    // This is 0 when the run spacing alone exceeds the cross extent.
    tileCross = std::max(0.0, (cross - (runs - 1) * runSpacing) / runs);
    tileMain = tileCross / s.childAspectRatio;
}

double GridTiling::extentOf(int64_t tiles) const
{
    if (tiles <= 0)
        return 0;
    // Rounds up: 7 tiles in 3 runs make 3 rows, which with tileMain 100 and spacing 10 take 320.
    const int64_t rows = (tiles + runs - 1) / runs;
    return double(rows) * tileMain + double(rows - 1) * spacing;
}

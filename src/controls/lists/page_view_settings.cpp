/*
 * Reads a PageView control's properties into PageViewSettings, falling back to the struct's
 * defaults, and lists the keys whose change calls for a new read.
 */
#include "page_view_settings.h"

#include "render/control_access.h"

#include <QStringList>

#include <cmath>

PageViewSettings PageViewSettings::read(const Control &c)
{
    PageViewSettings s;
    s.horizontal = getBool(c, "horizontal", true);
    // A negative "selected_index" reads as 0.
    s.selectedIndex = std::max<int64_t>(0, getInt(c, "selected_index", 0));
    s.keepPage = getBool(c, "keep_page", true);
    s.viewportFraction = getDouble(c, "viewport_fraction", 1);
    // Zero, negative, NaN (the comparison is false) and infinite fractions fall back to 1, one
    // page per viewport.
    if (!(s.viewportFraction > 0) || !std::isfinite(s.viewportFraction))
        s.viewportFraction = 1;
    s.reverse = getBool(c, "reverse", false);
    s.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::HardEdge);
    s.padEnds = getBool(c, "pad_ends", true);
    s.implicitScrolling = getBool(c, "implicit_scrolling", false);
    s.snap = getBool(c, "snap", true);
    s.animationDuration = parseDuration(plainValue(c, "animation_duration"), Micros(1'000'000));
    s.animationCurve = parseCurve(plainValue(c, "animation_curve"), Curve::Ease);
    return s;
}

bool PageViewSettings::readsKey(const QString &key)
{
    static const QStringList keys{QStringLiteral("horizontal"),     QStringLiteral("selected_index"),
                                  QStringLiteral("keep_page"),      QStringLiteral("viewport_fraction"),
                                  QStringLiteral("reverse"),        QStringLiteral("clip_behavior"),
                                  QStringLiteral("pad_ends"),       QStringLiteral("implicit_scrolling"),
                                  QStringLiteral("snap"),           QStringLiteral("animation_duration"),
                                  QStringLiteral("animation_curve")};
    // These are the same eleven keys read uses, so a change of any of them, and of no other, calls
    // for a new read.
    return keys.contains(key);
}

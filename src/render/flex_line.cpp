/*
 * Lays out a control's shown children either in one line or in wrapped runs. Both functions
 * measure the children first under constraints derived from the line's own, then constrain the
 * line's size, and only write positions and sizes back when `place` is set. Axes maps main and
 * cross onto width and height, so one body serves rows and columns. distribute turns leftover
 * main-axis space into a leading offset and an extra gap; wrap uses it both for the children
 * within a run and for the runs across the cross axis.
 */
#include "render/flex_line.h"

#include "render/control_widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInf = BoxConstraints::kInfinity;

// Main is width for a horizontal line and height for a vertical one, so size(100, 20) is 100x20 in
// a row and 20x100 in a column.
struct Axes {
    bool horizontal;
    double main(QSizeF s) const { return horizontal ? s.width() : s.height(); }
    double cross(QSizeF s) const { return horizontal ? s.height() : s.width(); }
    QSizeF size(double main, double cross) const { return horizontal ? QSizeF(main, cross) : QSizeF(cross, main); }
    QPointF point(double main, double cross) const { return horizontal ? QPointF(main, cross) : QPointF(cross, main); }
    double maxMain(const BoxConstraints &c) const { return horizontal ? c.maxWidth : c.maxHeight; }
    double minMain(const BoxConstraints &c) const { return horizontal ? c.minWidth : c.minHeight; }
    double maxCross(const BoxConstraints &c) const { return horizontal ? c.maxHeight : c.maxWidth; }
    double minCross(const BoxConstraints &c) const { return horizontal ? c.minHeight : c.minWidth; }
    BoxConstraints make(double minMain, double maxMain, double minCross, double maxCross) const
    {
        return horizontal ? BoxConstraints{minMain, maxMain, minCross, maxCross}
                          : BoxConstraints{minCross, maxCross, minMain, maxMain};
    }
};

// Children whose takesSpace() is false are dropped here, in order, so they get no spacing,
// measurement or placement.
std::vector<ControlWidget *> shownOf(const std::vector<ControlWidget *> &children)
{
    std::vector<ControlWidget *> shown;
    shown.reserve(children.size());
    for (ControlWidget *w : children)
        if (w->takesSpace())
            shown.push_back(w);
    return shown;
}

// End puts the child flush with the far edge and Center halfway (space 50, child 20 gives 15);
// Start and Stretch give 0, since a stretched child already fills the space.
double crossOffset(CrossAxisAlignment a, double space, double child)
{
    switch (a) {
    case CrossAxisAlignment::End: return space - child;
    case CrossAxisAlignment::Center: return (space - child) / 2;
    default: return 0;
    }
}

void placeChild(ControlWidget *w, QPointF at, QSizeF size)
{
    w->setPosition(at);
    w->setSize(size);
}

} // namespace

// Negative free space is clamped to 0 first, so overflowing children get no negative gaps. With
// free 60 and 3 children, SpaceBetween gives 0 and 30, SpaceAround 10 and 20, and SpaceEvenly 15
// and 15.
Distribution distribute(MainAxisAlignment alignment, double free, size_t count)
{
    free = std::max(0.0, free);
    switch (alignment) {
    case MainAxisAlignment::Start: return {0, 0};
    case MainAxisAlignment::End: return {free, 0};
    case MainAxisAlignment::Center: return {free / 2, 0};
    case MainAxisAlignment::SpaceBetween: return {0, count > 1 ? free / double(count - 1) : 0};
    case MainAxisAlignment::SpaceAround:
        return count ? Distribution{free / double(count) / 2, free / double(count)} : Distribution{};
    case MainAxisAlignment::SpaceEvenly: return {free / double(count + 1), free / double(count + 1)};
    }
    return {};
}

QSizeF layoutFlexLine(const std::vector<ControlWidget *> &children, const FlexLineSettings &settings,
                      const BoxConstraints &c, bool place)
{
    const Axes ax{settings.horizontal};
    const std::vector<ControlWidget *> shown = shownOf(children);
    const double maxMain = ax.maxMain(c);
    // Flex shares exist only on a bounded main axis; in an unbounded line, flex children are
    // measured like the rest.
    const bool bounded = std::isfinite(maxMain);
    double maxCross = ax.maxCross(c);
    CrossAxisAlignment crossAlign = settings.crossAlignment;

    if (settings.intrinsicCross && !shown.empty()) {
        // The children's natural cross sizes first; then the line is laid out again with every
        // child stretched to the largest of them.
        FlexLineSettings natural = settings;
        natural.intrinsicCross = false;
        // A Stretch child would take the whole maxCross in this measuring pass, so natural sizes
        // are measured with Start instead.
        if (natural.crossAlignment == CrossAxisAlignment::Stretch)
            natural.crossAlignment = CrossAxisAlignment::Start;
        const double crossSize = ax.cross(layoutFlexLine(children, natural, ax.make(0, maxMain, 0, maxCross), false));
        // The max with minCross keeps clamp's lower bound from exceeding its upper bound when the
        // minimum is the larger.
        maxCross = std::clamp(crossSize, ax.minCross(c), std::max(ax.minCross(c), maxCross));
        crossAlign = CrossAxisAlignment::Stretch;
    }
    const bool stretch = crossAlign == CrossAxisAlignment::Stretch && std::isfinite(maxCross);
    auto childConstraints = [&](double minMain, double maxMainChild) {
        return ax.make(minMain, maxMainChild, stretch ? maxCross : 0, maxCross);
    };

    std::vector<QSizeF> sizes(shown.size());
    std::vector<std::optional<FlexFactor>> flexes(shown.size());
    double used = shown.empty() ? 0 : settings.spacing * double(shown.size() - 1);
    int64_t weights = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto flex = shown[i]->flex();
        // First pass: children with a positive weight are deferred, and all others are measured
        // with an unbounded main axis, their lengths added to used.
        if (flex && flex->weight > 0 && bounded) {
            flexes[i] = flex;
            weights += flex->weight;
            continue;
        }
        sizes[i] = shown[i]->measure(childConstraints(0, kInf));
        used += ax.main(sizes[i]);
    }
    // For example, maxMain 300 and used 100 leave 200; weights 1 and 3 then give shares of 50 and
    // 150.
    const double free = bounded ? std::max(0.0, maxMain - used) : 0;
    double allocated = used, crossSize = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (flexes[i]) {
            const double share = free * double(flexes[i]->weight) / double(weights);
            // A tight flex child must fill its share (min equals max), while a loose one may take
            // less. allocated records what it actually took, leaving the rest to main alignment.
            sizes[i] = shown[i]->measure(childConstraints(flexes[i]->loose ? 0 : share, share));
            allocated += ax.main(sizes[i]);
        }
        crossSize = std::max(crossSize, ax.cross(sizes[i]));
    }
    if (stretch)
        crossSize = maxCross;

    // A line takes the whole main axis unless it is tight (or cannot: unbounded).
    const double idealMain = !settings.minMainSize && bounded ? maxMain : allocated;
    const QSizeF own = c.constrain(ax.size(idealMain, crossSize));
    if (!place)
        return own;

    const double mainSize = ax.main(own), crossExtent = ax.cross(own);
    // constrain may make the line shorter than allocated; distribute then clamps that negative
    // leftover to 0.
    const Distribution d = distribute(settings.mainAlignment, mainSize - allocated, shown.size());
    double at = d.leading;
    for (size_t i = 0; i < shown.size(); ++i) {
        const double childMain = ax.main(sizes[i]), childCross = ax.cross(sizes[i]);
        // A right-to-left row mirrors the running offset: a 40-long child at offset 10 in a 300
        // line is placed at 250.
        const double main = settings.horizontal && settings.rtl ? mainSize - at - childMain : at;
        const double offset = crossOffset(crossAlign, crossExtent, childCross);
        const double cross = !settings.horizontal && settings.rtl ? crossExtent - offset - childCross : offset;
        placeChild(shown[i], settings.origin + ax.point(main, cross), sizes[i]);
        at += childMain + settings.spacing + d.between;
    }
    return own;
}

QSizeF layoutWrap(const std::vector<ControlWidget *> &children, const WrapSettings &settings, const BoxConstraints &c,
                  bool place)
{
    const Axes ax{settings.horizontal};
    const std::vector<ControlWidget *> shown = shownOf(children);
    const double maxMain = ax.maxMain(c);
    // Each child may be as long as the whole main axis but is unbounded across, so runs take the
    // children's natural cross sizes.
    const BoxConstraints childC = ax.make(0, maxMain, 0, kInf);

    struct Run {
        size_t first = 0, count = 0;
        double main = 0, cross = 0;
    };
    std::vector<Run> runs;
    std::vector<QSizeF> sizes(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        sizes[i] = shown[i]->measure(childC);
        const double m = ax.main(sizes[i]);
        // A new run starts when the current one would exceed maxMain; the 1e-9 tolerance lets an
        // exact fit stay. With maxMain 100, spacing 10 and lengths 40, 40, 30, the sum 90 fits and
        // 130 breaks, giving runs of two and one. An overlong child ends up alone in its run.
        if (runs.empty() || (runs.back().count > 0 && runs.back().main + settings.spacing + m > maxMain + 1e-9))
            runs.push_back(Run{i, 0, 0, 0});
        Run &r = runs.back();
        r.main += (r.count ? settings.spacing : 0) + m;
        r.cross = std::max(r.cross, ax.cross(sizes[i]));
        ++r.count;
    }
    double mainExtent = 0, crossExtent = runs.empty() ? 0 : settings.runSpacing * double(runs.size() - 1);
    for (const Run &r : runs) {
        mainExtent = std::max(mainExtent, r.main);
        crossExtent += r.cross;
    }
    const QSizeF own = c.constrain(ax.size(mainExtent, crossExtent));
    if (!place)
        return own;

    const double mainSize = ax.main(own), crossSize = ax.cross(own);
    // Leftover cross space is spread over the runs through distribute, with runAlignment cast to
    // MainAxisAlignment.
    const Distribution rd =
        distribute(static_cast<MainAxisAlignment>(settings.runAlignment), crossSize - crossExtent, runs.size());
    double crossAt = rd.leading;
    for (const Run &r : runs) {
        // Each run aligns its own children within the main-axis space it leaves, independently of
        // the other runs.
        const Distribution d =
            distribute(static_cast<MainAxisAlignment>(settings.alignment), mainSize - r.main, r.count);
        double at = d.leading;
        for (size_t i = r.first; i < r.first + r.count; ++i) {
            const double childMain = ax.main(sizes[i]), childCross = ax.cross(sizes[i]);
            const double main = settings.horizontal && settings.rtl ? mainSize - at - childMain : at;
            double cross = crossAt;
            if (settings.crossAlignment == WrapCrossAlignment::End)
                cross += r.cross - childCross;
            else if (settings.crossAlignment == WrapCrossAlignment::Center)
                cross += (r.cross - childCross) / 2;
            // A right-to-left vertical wrap mirrors the cross position, so its first run sits at
            // the right edge.
            if (!settings.horizontal && settings.rtl)
                cross = crossSize - cross - childCross;
            placeChild(shown[i], settings.origin + ax.point(main, cross), sizes[i]);
            at += childMain + settings.spacing + d.between;
        }
        crossAt += r.cross + settings.runSpacing + rd.between;
    }
    return own;
}

/*
 * Implements a test layout host that arranges its ControlWidget children either in a line along
 * one axis or stacked from the top left. layout() is the single entry point. With place false it
 * only measures and returns the host's size; with place true it also positions and sizes the
 * children and bumps the layout counter. The axis and spacing setters invalidate the host, so the
 * next pass uses the new values.
 */
#include "support/test_line_host.h"

#include "render/control_widget.h"

#include <QtQml/qqml.h>

#include <cmath>

void TestLineHost::registerType()
{
    qmlRegisterType<TestLineHost>("HarboltTest", 1, 0, "TestLineHost");
}

void TestLineHost::setAxis(int axis)
{
    axis_ = axis;
    invalidate();
}

void TestLineHost::setSpacing(double spacing)
{
    spacing_ = spacing;
    invalidate();
}

QSizeF TestLineHost::layout(const BoxConstraints &c, bool place)
{
    // Only placing passes are counted, so measure-only passes never show up in layouts().
    if (place)
        ++layouts_;
    return axis_ == Stack ? stack(c, place) : line(c, place);
}

QSizeF TestLineHost::line(const BoxConstraints &c, bool place)
{
    const bool horizontal = axis_ == Horizontal;
    auto main = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto cross = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };
    const double mainMax = horizontal ? c.maxWidth : c.maxHeight;
    const double crossMax = horizontal ? c.maxHeight : c.maxWidth;
    auto constraints = [&](double minMain, double maxMain) {
        return horizontal ? BoxConstraints{minMain, maxMain, 0, crossMax}
                          : BoxConstraints{0, crossMax, minMain, maxMain};
    };

    std::vector<ControlWidget *> shown;
    for (ControlWidget *w : widgets())
        if (w->takesSpace())
            shown.push_back(w);
    std::vector<QSizeF> sizes(shown.size());
    // Spacing is counted only between shown children. For example, three children with spacing 10
    // use 20 before any child size is added.
    double used = shown.empty() ? 0 : spacing_ * double(shown.size() - 1);
    int64_t weights = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto flex = shown[i]->flex();
        // A child with a positive flex weight is measured later, from the free space, but only
        // when the main axis is bounded. Under an unbounded main axis it is measured like every
        // other child.
        if (flex && flex->weight > 0 && std::isfinite(mainMax)) {
            weights += flex->weight;
            continue;
        }
        // A non-flex child gets an unbounded main axis and up to the full cross extent.
        sizes[i] = shown[i]->measure(constraints(0, BoxConstraints::kInfinity));
        used += main(sizes[i]);
    }
    const double free = std::max(0.0, mainMax - used);
    double crossSize = 0, total = used;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto flex = shown[i]->flex();
        if (flex && flex->weight > 0 && std::isfinite(mainMax)) {
            // Free space is split by weight: with 100 free and weights 1 and 3, the shares are 25
            // and 75. A tight flex child must fill its share, while a loose one may come out
            // smaller.
            const double share = free * double(flex->weight) / double(weights);
            sizes[i] = shown[i]->measure(constraints(flex->loose ? 0 : share, share));
            total += main(sizes[i]);
        }
        // The cross size is the largest cross extent of any shown child.
        crossSize = std::max(crossSize, cross(sizes[i]));
    }
    // A bounded main axis takes its full maximum, and an unbounded one takes the children's total.
    // The result is then clamped to the constraints.
    const QSizeF own = c.constrain(horizontal ? QSizeF(std::isfinite(mainMax) ? mainMax : total, crossSize)
                                              : QSizeF(crossSize, std::isfinite(mainMax) ? mainMax : total));
    if (place) {
        double at = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            shown[i]->setPosition(horizontal ? QPointF(at, 0) : QPointF(0, at));
            shown[i]->setSize(sizes[i]);
            // Children are placed back to back from zero with spacing between them. Children whose
            // takesSpace() is false are never positioned.
            at += main(sizes[i]) + spacing_;
        }
    }
    return own;
}

QSizeF TestLineHost::stack(const BoxConstraints &c, bool place)
{
    QSizeF own(0, 0);
    bool anyPlain = false;
    for (ControlWidget *w : widgets()) {
        // In the first pass, children without position edges sit at the top left and are measured
        // under loosened constraints, and the host grows to the largest of them.
        if (!w->takesSpace() || w->positionEdges())
            continue;
        const QSizeF s = w->measure(box::loosen(c));
        own = own.expandedTo(s);
        anyPlain = true;
        if (place) {
            w->setPosition({0, 0});
            w->setSize(s);
        }
    }
    // If there is no such child, the host takes the maximum on each bounded axis and zero on each
    // unbounded one.
    own = anyPlain ? c.constrain(own)
                   : QSizeF(box::boundedWidth(c) ? c.maxWidth : 0, box::boundedHeight(c) ? c.maxHeight : 0);
    // Edge-positioned children need the host's final size, so they are measured only in the
    // placing pass and never affect the returned size.
    if (!place)
        return own;
    for (ControlWidget *w : widgets()) {
        auto e = w->takesSpace() ? w->positionEdges() : std::nullopt;
        if (!e)
            continue;
        const QSizeF s = w->measure(box::betweenEdges(BoxConstraints{}, *e, own));
        w->setPosition(box::atEdges(*e, own, s, QPointF(0, 0)));
        w->setSize(s);
    }
    return own;
}

/*
 * Lays out a Stack by first measuring its shown, unpositioned children under constraints picked by
 * the fit. The stack is as large as the largest of them, or its bounded limits when there are
 * none. Each child is then placed by the alignment or between its edges. readProperties fills
 * alignment_, fit_ and clip_ for layoutLine. With place false, layoutLine only measures and
 * returns the size, so the same pass serves sizing and placing.
 */
#include "controls/layout/stack_layout.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"

StackLayout::StackLayout(QQuickItem *parent) : ScrollableHost(parent, false) {}

bool StackLayout::readsKey(const QString &key) const
{
    return key == u"alignment" || key == u"fit" || key == u"clip_behavior";
}

void StackLayout::readProperties(const Control &c)
{
    alignment_ = parseAlignment(plainValue(c, "alignment"));
    const QString fit = getString(c, "fit", QStringLiteral("loose"));
    // Case is ignored, and any other value, a misspelled one included, falls back to Loose.
    fit_ = fit.compare(u"expand", Qt::CaseInsensitive) == 0        ? Fit::Expand
           : fit.compare(u"passthrough", Qt::CaseInsensitive) == 0 ? Fit::Passthrough
                                                                   : Fit::Loose;
    // Only "none", in any case, turns clipping off; every other value clips.
    clip_ = getString(c, "clip_behavior", QStringLiteral("hardEdge")).compare(u"none", Qt::CaseInsensitive) != 0;
}

QSizeF StackLayout::layoutLine(const BoxConstraints &c, bool place)
{
    BoxConstraints plainC = box::loosen(c);
    if (fit_ == Fit::Expand)
        plainC = box::tight(c.constrain({BoxConstraints::kInfinity, BoxConstraints::kInfinity}));
    else if (fit_ == Fit::Passthrough)
        plainC = c;

    QSizeF own(0, 0);
    bool anyPlain = false;
    for (ControlWidget *w : widgets()) {
        // Positioned children do not count toward the stack's own size; they are sized against it
        // afterwards.
        if (!w->takesSpace() || w->positionEdges())
            continue;
        own = own.expandedTo(w->measure(plainC));
        anyPlain = true;
    }
    // With no unpositioned child, each bounded axis takes its maximum and an unbounded one takes
    // 0; for example, max 300 by infinity gives 300 by 0.
    own = anyPlain ? c.constrain(own)
                   : c.constrain({box::boundedWidth(c) ? c.maxWidth : 0, box::boundedHeight(c) ? c.maxHeight : 0});
    if (!place)
        return own;

    // An alignment given is where it says; the default one is the top start corner.
    const Alignment a = alignment_.value_or(isRtl() ? Alignment::topRight() : Alignment::topLeft());
    for (ControlWidget *w : widgets()) {
        if (!w->takesSpace())
            continue;
        auto e = w->positionEdges();
        if (!e) {
            // Measured again under the same constraints as in the sizing pass, so the size matches
            // what sized the stack.
            const QSizeF s = w->measure(plainC);
            w->setPosition(a.inscribe(s, own));
            w->setSize(s);
            continue;
        }
        // The aligned position is passed in as the place to use along an axis that has no edges.
        const QSizeF s = w->measure(box::betweenEdges(BoxConstraints{}, *e, own));
        w->setPosition(box::atEdges(*e, own, s, a.inscribe(s, own)));
        w->setSize(s);
    }
    setClip(clip_);
    return own;
}

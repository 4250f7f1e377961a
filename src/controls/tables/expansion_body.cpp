/*
 * Stacks its controls one under another inside the padding; a child's change of size preferences
 * goes to the base host first and then to the callback set with setOnChildLayout.
 */
#include "controls/tables/expansion_body.h"

#include "render/control_widget.h"

#include <algorithm>
#include <cmath>

void ExpansionBody::childLayoutChanged(ControlWidget *child)
{
    ControlHost::childLayoutChanged(child);
    if (onChildLayout_)
        onChildLayout_();
}

QSizeF ExpansionBody::layout(const BoxConstraints &constraints, bool place)
{
    const double maxWidth = std::max(0.0, constraints.maxWidth - padding_.horizontal());
    const bool stretch = cross_ == CrossAxisAlignment::Stretch && std::isfinite(maxWidth);
    // Children get the full width as their minimum only when stretching into a finite width; their
    // height is unbounded.
    const BoxConstraints childConstraints{stretch ? maxWidth : 0, maxWidth, 0, qInf()};
    std::vector<QSizeF> sizes;
    sizes.reserve(widgets().size());
    double inner = 0, height = 0;
    for (ControlWidget *w : widgets()) {
        // Controls that take no space are measured as zero and skipped when placing.
        const QSizeF s = w->takesSpace() ? w->measure(childConstraints) : QSizeF();
        sizes.push_back(s);
        inner = std::max(inner, s.width());
        height += s.height();
    }
    if (stretch)
        inner = maxWidth;
    if (place) {
        double y = padding_.top;
        for (size_t i = 0; i < widgets().size(); ++i) {
            ControlWidget *w = widgets()[i];
            if (!w->takesSpace())
                continue;
            double x = padding_.left;
            // With inner 200 and a child of 120, center adds 40 and end adds 80.
            if (cross_ == CrossAxisAlignment::Center)
                x += (inner - sizes[i].width()) / 2;
            else if (cross_ == CrossAxisAlignment::End)
                x += inner - sizes[i].width();
            w->setPosition(QPointF(x, y));
            w->setSize(sizes[i]);
            y += sizes[i].height();
        }
    }
    const QSizeF size(inner + padding_.horizontal(), height + padding_.vertical());
    // The width is clamped to the constraints, guarding against a max below the min; the height is
    // only raised to minHeight.
    return QSizeF(std::clamp(size.width(), constraints.minWidth, std::max(constraints.minWidth, constraints.maxWidth)),
                  std::max(size.height(), constraints.minHeight));
}

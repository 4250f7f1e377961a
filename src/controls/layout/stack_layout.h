#pragma once

// StackLayout: the layout item of "Stack". Its visible "controls" lie on top of each other, the
// first at the bottom. Children without a position are aligned by "alignment" (without one, the
// top start corner: top right in right-to-left text) and laid out loosely ("fit" "loose"), at the
// stack's full size ("expand") or under the stack's own limits ("passthrough"); the stack is as
// large as the largest of them, or as large as it may be when all are positioned. Positioned
// children sit at their "left", "top", "right", "bottom" edges (never mirrored), sized between two
// opposite edges; along an axis without edges they follow the alignment.
// "clip_behavior" (default hard edge) clips the children to the stack.

#include "render/scrollable_host.h"
#include "utils/geometry.h"

#include <optional>

class StackLayout : public ScrollableHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StackLayout(QQuickItem *parent = nullptr);

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    bool scrollsVertically() const override { return true; }
    QSizeF layoutLine(const BoxConstraints &constraints, bool place) override;

private:
    enum class Fit { Loose, Expand, Passthrough };
    std::optional<Alignment> alignment_; // not set: top start
    Fit fit_ = Fit::Loose;
    bool clip_ = true;
};

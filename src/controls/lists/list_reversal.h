#pragma once

// ListReversal: turns a list's scroll view around along its axis, so that the list starts at the
// bottom (or the right) and grows upwards (or leftwards) while every scroll position, scroll
// event, "scroll_to" offset and the automatic scroll to the end keep counting from the list's
// start.
//
// The viewport (Flickable and scrollbar) is mirrored along the axis, so its offset 0 shows the
// bottom end and its scrollbar thumb starts there; the content item is mirrored back over its
// own extent, so the rows draw upright and the list places each row at `mirrored(start,
// extent)` in content coordinates. Pointer drags follow the mirrors by themselves; wheel turns
// along the axis are flipped, so that turning the wheel up still shows what lies above.

#include <QObject>

class AxisMirror;
class QQuickItem;

class ListReversal : public QObject {
    Q_OBJECT

public:
    // Over the viewport `view`, whose Flickable is `flick` and whose content item is `content`.
    ListReversal(QQuickItem *view, QQuickItem *flick, QQuickItem *content);

    void setReversed(bool reversed, bool horizontal);
    bool reversed() const { return reversed_; }
    // After each layout: the viewport's and the content's extents along the axis.
    void setExtents(double viewport, double content);
    // Where a span [start, start + extent) of the list lies in content coordinates.
    double mirrored(double start, double extent) const { return reversed_ ? contentExtent_ - start - extent : start; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickItem *flick_;
    AxisMirror *viewMirror_;
    AxisMirror *contentMirror_;
    bool reversed_ = false;
    bool horizontal_ = false;
    bool forwarding_ = false;
    double contentExtent_ = 0;
};

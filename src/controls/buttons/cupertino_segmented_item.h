#pragma once

// CupertinoSegmentedItem: the root of CupertinoSegmentedButtonControl.qml (the bordered kind) and
// CupertinoSlidingSegmentedButtonControl.qml (`sliding`), in the look of cupertino_segmented_look.h.
//
// The visible "controls" are the segments, indexed 0, 1, 2 ... in order; fewer than two is the
// error element "<Type> must have at minimum two visible controls". Each segment shows its
// control through a kit TextSlot (which hands the label style to a Text inside) and takes presses
// and keyboard focus through its own kit Interaction; a disabled control has no interactions.
// "selected_index" picks the selected segment: none when not set for the bordered kind, 0 for the
// sliding one.
//
// Selecting a segment (a press, Space or Enter on a focused segment, the arrow keys moving the
// selection to the neighbouring segment, or dragging the sliding thumb onto another segment)
// writes "selected_index" (sent to the Python program) and sends "change" with the index. A tap
// (a press, Space or Enter) on the bordered kind's selected segment is sent again; otherwise a
// segment that is already selected changes nothing. Segments are equal in width (the widest
// label's), or, with "proportional_width" on the sliding kind, as wide as their labels; a wider
// place stretches them alike. The sliding thumb moves to its segment with the kit's medium motion.

#include "controls/buttons/cupertino_segmented_look.h"
#include "render/control_widget.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class Control;
class ControlWidget;
class CupertinoPressOpacity;
class Interaction;
class QVariantAnimation;
class Surface;
class TextSlot;

class CupertinoSegmentedItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_PROPERTY(bool sliding READ sliding WRITE setSliding NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit CupertinoSegmentedItem(QQuickItem *parent = nullptr);
    ~CupertinoSegmentedItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    bool sliding() const { return sliding_; }
    void setSliding(bool sliding);

    // For tests and tools.
    int count() const { return int(cells_.size()); }
    int selectedIndex() const { return selected_; }
    QQuickItem *segment(int index) const { return cells_.at(size_t(index)).box; }
    Surface *segmentSurface(int index) const { return cells_.at(size_t(index)).fill; }
    TextSlot *label(int index) const { return cells_.at(size_t(index)).label; }
    Interaction *tap(int index) const { return cells_.at(size_t(index)).tap; }
    CupertinoPressOpacity *fade(int index) const { return cells_.at(size_t(index)).fade; }
    Surface *track() const { return track_; }
    Surface *thumb() const { return thumb_; }
    // Where the thumb is heading (the selected segment's place).
    QRectF thumbTarget() const { return thumbTarget_; }
    const CupertinoSegmentedLook &look() const { return look_; }

    void widgetControlChanged() override { follow(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    void componentComplete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void refresh() override;

private:
    struct Cell {
        QPointer<Control> control;
        QQuickItem *box = nullptr;             // the segment's area
        Surface *fill = nullptr;               // the bordered kind's segment
        CupertinoPressOpacity *fade = nullptr; // the sliding kind's label fade
        TextSlot *label = nullptr;
        Interaction *tap = nullptr;   // while enabled
        Surface *separator = nullptr; // the sliding kind: before this segment
    };

    void follow();
    void rebuildCells(const std::vector<Control *> &visible);
    void dropCell(Cell &cell);
    void updateInput();
    void applyLook();
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void placeThumb(bool animated);
    int indexOf(const QObject *tap) const;
    int indexAt(QPointF position) const; // in this item's coordinates; -1 outside
    // The user picked `index`: written, sent, shown (unless already selected and not `evenIfSelected`).
    void choose(int index, bool evenIfSelected = false);
    void onTapped(int index);

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    bool sliding_ = false;
    bool disabled_ = false;
    CupertinoSegmentedLook look_;
    std::vector<Cell> cells_;
    int selected_ = -1;
    Surface *track_ = nullptr;
    Surface *thumb_ = nullptr;
    QRectF thumbTarget_;
    QVariantAnimation *thumbMotion_ = nullptr;
    // A drag of the sliding thumb: the segment the press began on, the one under the pointer.
    int dragFrom_ = -1, dragOver_ = -1;
    bool swallowTap_ = false;
    bool animateThumb_ = false; // the next placement moves the thumb
};

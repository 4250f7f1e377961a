#pragma once

// LazyItemsLayout: what the scrolling item layouts of this folder (ListView, GridView) share. The
// element follows its control and the control's "controls" list, keeps ControlWidgets only for a
// range of items (the built range: those in or near the viewport, or all of them), and edits that
// range in place when the list model reports rows inserted, removed or moved (a moved item keeps
// its ControlWidget while it stays in the range). It follows the control through a
// ScrollableControl (scrollable_control.h), like the lines that scroll; scrolling, the scrollbar,
// "auto_scroll", the "scroll" events and "scroll_to" are the scroll wrapper's (scroll_wrapper.h);
// "scroll_to" with the key of an item that is not built scrolls to where the layout places that
// item.
//
// The subclass reads its own properties, builds and places the items of the range in
// layoutItems(), and answers where an item starts along the axis. The base keeps the viewport's
// offset, the content's shift under the viewport while the user scrolls (corrections made during
// a gesture, folded into the offset at rest), "reverse" (ListReversal), the keys that scroll
// (list_keys.h), focus by Tab or a press inside, and the unbounded-height error.

#include "render/box_layout.h"
#include "render/scrollable_control.h"
#include "utils/control_enums.h"
#include "utils/geometry.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <string_view>
#include <vector>

class Control;
class ControlListModel;
class ControlWidget;
class ExtentIndex;
class ListReversal;
class MethodReply;

class LazyItemsLayout : public QQuickItem, public LayoutHost, public SizedElement {
    Q_OBJECT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit LazyItemsLayout(QQuickItem *parent = nullptr);
    ~LazyItemsLayout() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // The ControlWidgets of the built items, first to last, and the item of the first.
    const std::vector<ControlWidget *> &builtWidgets() const { return built_; }
    int firstBuiltRow() const { return first_; }
    ScrollWrapper *scroller() const { return scroller_; }
    // The ControlWidget of a built item that takes space, else null.
    ControlWidget *builtWidgetOf(int row) const;
    // The number of items assistive technologies are told of.
    virtual int accessibleItemCount() const = 0;

    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void widgetChanged();

protected:
    // What every layout of this kind reads besides its own properties.
    struct Axis {
        bool horizontal = false;
        bool reverse = false; // as laid out: a horizontal layout right to left is turned around
        EdgeInsets padding;
        ClipBehavior clip = ClipBehavior::HardEdge;
    };

    // The control's type name as the element's log lines and errors name it ("ListViewControl").
    virtual QString elementName() const = 0;
    // Reads the control's own properties (throws DecodeError for a value of the wrong kind) and
    // returns the axis they give.
    virtual Axis readSettings(const Control &control) = 0;
    // Whether a change of `key` changes what readSettings gives.
    virtual bool readsKey(const QString &key) const = 0;
    // The scrollbar when the control sets none ("scroll" is not set): the default one.
    virtual ScrollbarConfiguration defaultScrollbar() const { return {}; }
    // Made once, with the scroll view: items of the subclass's own inside the content.
    virtual void scrollerMade() {}
    // Builds the range the viewport needs (retiring the others) and places it; the shift of
    // corrections is folded in before.
    virtual void layoutItems() = 0;
    // Where the item starts along the axis, from the content's start (padding included).
    virtual double startOfItem(int row) const = 0;
    // One step of an arrow key.
    virtual double lineExtent() const = 0;
    // The control shown as item `row` (the model's, unless the layout shows another order).
    virtual Control *itemControl(int row) const;
    // Extents laid out before the first item and after the last, inside the padding.
    virtual double leadingExtent() const { return 0; }
    virtual double trailingExtent() const { return 0; }
    // The scroll offset changed (by the user, an animation or a jump); a layout follows.
    virtual void scrolled() {}
    // A method called on the control: "scroll_to" is carried out, the others ignored; answered
    // at once.
    virtual void handleMethod(const QString &name, const Value &args, const MethodReply &reply);
    // The items' own bookkeeping of the list's edits (rows of the "controls" model).
    virtual void itemsInserted(int first, int n) = 0;
    virtual void itemRemoved(int row) = 0;
    virtual void itemMoved(int from, int to) = 0;
    virtual void itemsReset(int count) = 0;

    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

    // Axis helpers: the main axis is the scroll axis.
    double mainOf(QSizeF s) const { return axis_.horizontal ? s.width() : s.height(); }
    double crossOf(QSizeF s) const { return axis_.horizontal ? s.height() : s.width(); }
    QSizeF sizeOf(double main, double cross) const
    {
        return axis_.horizontal ? QSizeF(main, cross) : QSizeF(cross, main);
    }
    QPointF pointAt(double main, double cross) const
    {
        return axis_.horizontal ? QPointF(main, cross) : QPointF(cross, main);
    }
    // The padding at the start and the end along the axis (a reversed layout starts at the bottom
    // or right edge), at the start across it, and across it in all.
    double padStart() const;
    double padEnd() const;
    double padCrossStart() const;
    double padCross() const;

    // The built item's ControlWidget kept from the range before a rebuild (`old` from `oldFirst`),
    // else a new one.
    ControlWidget *widgetForRow(int row, std::vector<ControlWidget *> &old, int oldFirst);
    static void retireAll(std::vector<ControlWidget *> &widgets);
    // Layouts whose items take one slot each (tiles, pages) keep an ExtentIndex of one unit per
    // shown item and none per hidden one (`slots`, estimate 1), so the slot of an item is the
    // count of shown items before it. Builds the items whose slots lie in [slotFrom, slotTo),
    // each measured under `constraints` (which tells whether it is shown), retiring the others.
    void buildSlots(ExtentIndex &slots, int64_t slotFrom, int64_t slotTo, const BoxConstraints &constraints);
    // The slot of the first built item.
    int64_t firstBuiltSlot(const ExtentIndex &slots) const;

    double offset() const;
    void setOffset(double offset);
    bool moving() const;
    // The scroll offset in the layout's own coordinates (the shift of a correction taken off).
    double logicalOffset() const { return offset() - shift_; }
    // What lies before the viewport grew by `delta`: what is on screen stays where it is.
    void correctBy(double delta);
    // After placing the items: the content's extent along the axis (at least the viewport's).
    void setContentExtent(double viewport, double contentMain);
    void invalidate();
    // Scrolls by the scroll wrapper to `offset`, with the "duration" and "curve" of `args`.
    void scrollToOffset(double offset, const ValueMap &args);
    // Shows the height error when the control has neither "height" nor an "expand" of 1 or more.
    void failUnbounded();
    // Shows the error element with `message` and `details` when the control has neither `size`
    // ("height" or "width") nor an "expand" of 1 or more.
    void failUnboundedUnlessSized(std::string_view size, const QString &message, const QString &details);
    // Whether the constraints bound the layout across its axis (no constraints yet: bounded).
    bool crossBounded() const;

    QPointer<ControlWidget> widget_;
    ScrollableControl scrollable_;
    QPointer<Control> control_; // the followed control (scrollable_'s)
    QPointer<ControlListModel> model_;
    Axis axis_;
    ScrollSettings scroll_;
    ScrollWrapper *scroller_ = nullptr;
    QQuickItem *flick_ = nullptr;
    ListReversal *reversal_ = nullptr;
    std::vector<ControlWidget *> built_; // items first_ .. first_ + size - 1
    int first_ = 0;
    double shift_ = 0;        // the content's shift under the viewport while moving
    bool shrinkWrap_ = false; // unbounded along the axis: as long as all items
    bool laying_ = false;
    std::optional<BoxConstraints> constraints_;

private Q_SLOTS:
    void onScrolled();
    void onMovingChanged();

protected:
    // The model's row edits; a layout that shows the rows in another order than the model (the
    // reorderable list) takes them first.
    virtual void insertRows(int first, int last);
    virtual void removeRows(int first, int last);
    virtual void moveRows(int first, int last, int destination);
    virtual void changeRows(int first, int last);
    virtual void resetRows();

private:
    void follow();
    void onControlChanged(const QStringList &keys);
    void refresh();
    void setModel(ControlListModel *model);
    bool scrollToRowOfKey(const Value &args);
    void settleAtEnd();

    int endPasses_ = 0; // layouts left to follow the end after End, as the items there are measured
};

#pragma once

// ListViewLayout: the element of "ListView" (ListViewControl.qml), a list that scrolls along its
// axis and, built on demand (the default), makes elements only for the rows in or near the
// viewport ("cache_extent"): rows that come near get a ControlWidget, rows that leave lose it.
//
// Extents: a row not built yet is estimated ("item_extent", the prototype's extent, else the
// average of the rows measured so far); a row is measured when it is built. When measuring
// changes the extent of rows before the first visible one, the view moves by the same amount, so
// that what is on screen stays where it is: at rest by moving the scroll offset, while the user
// scrolls by shifting the content under the viewport (the offset belongs to the gesture then),
// made good once the movement ends. The estimate itself changes only at rest, so the scrollbar
// holds still while the list moves.
//
// Patches: the "controls" list model reports rows one by one; an added row gets a ControlWidget
// only when it lands in the built range, a removed one retires its ControlWidget, a moved one
// keeps it (element and state). The scroll offset stays as it was.
//
// Scrolling, the scrollbar ("scroll"), "auto_scroll", the "scroll" events and "scroll_to" are
// the scroll wrapper's (scroll_wrapper.h); "scroll_to" with the key of a row that is not built
// scrolls to that row first.
//
// "reverse" starts the list at the bottom (or the right) end: the rows are laid out from the
// start as always, and ListReversal (list_reversal.h) turns the view around, so that offsets keep
// counting from the list's start; the padding at the start is then the bottom (or right) one.
//
// Assistive technologies see the list through ListAccessible (list_accessible.h), with the
// number of its items (accessibleItemCount).
//
// Keys: the list takes focus by Tab or a press inside it, and scrolls with the keys of
// list_keys.h that reach it, the ones the focused row (a text field, say) did not accept.

#include "controls/lists/extent_index.h"
#include "controls/lists/list_view_settings.h"
#include "render/box_layout.h"
#include "render/scroll_wrapper.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class Control;
class ControlListModel;
class ControlWidget;
class ListDividers;
class ListReversal;

class ListViewLayout : public QQuickItem, public LayoutHost, public SizedElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit ListViewLayout(QQuickItem *parent = nullptr);
    ~ListViewLayout() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // The ControlWidgets of the built rows, first to last, and the row of the first.
    const std::vector<ControlWidget *> &builtWidgets() const { return built_; }
    int firstBuiltRow() const { return first_; }
    ScrollWrapper *scroller() const { return scroller_; }
    // The ControlWidget of a built row that takes space, else null.
    ControlWidget *builtWidgetOf(int row) const;
    // The number of items assistive technologies are told of: "semantic_child_count" where the
    // list takes it, else the rows not known to be hidden.
    int accessibleItemCount() const;

    void childLayoutChanged(ControlWidget *child) override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;

Q_SIGNALS:
    void widgetChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private Q_SLOTS:
    void onScrolled();
    void onMovingChanged();

private:
    void follow();
    void onControlChanged(const QStringList &keys);
    void refresh();
    void setModel(ControlListModel *model);
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void moveRows(int first, int last, int destination);
    void changeRows(int first, int last);
    void resetRows();
    void invalidate();
    void answer(const QString &name, const Value &args);
    bool scrollToRowOfKey(const Value &args);
    void scrollToOffset(double offset, const ValueMap &args);

    // Axis helpers: the main axis is the scroll axis.
    double mainOf(QSizeF s) const { return settings_.horizontal ? s.width() : s.height(); }
    double crossOf(QSizeF s) const { return settings_.horizontal ? s.height() : s.width(); }
    QSizeF sizeOf(double main, double cross) const
    {
        return settings_.horizontal ? QSizeF(main, cross) : QSizeF(cross, main);
    }
    double padStart() const;
    double padEnd() const;
    double padCrossStart() const;
    double padCross() const;

    // The constraints each item is laid out under, for a cross extent of `cross`.
    BoxConstraints itemConstraints(double cross) const;
    // Makes, measures and keeps the rows in [from, to] (from ≤ first built, to ≥ last built
    // apart); measures only.
    ControlWidget *widgetForRow(int row, std::vector<ControlWidget *> &old, int oldFirst);
    double measureRow(int row, ControlWidget *w, const BoxConstraints &c);
    // Builds the rows of the range the viewport needs, retiring the others; returns whether the
    // row under the viewport's start moved (and corrects the view for it).
    void buildRange(double viewport, double cross, bool all);
    void measurePrototype(double cross);
    void placeRows(double viewport, double cross);
    double offset() const;
    void setOffset(double offset);
    bool moving() const;
    // The scroll offset in the list's own coordinates (the shift of a correction taken off).
    double logicalOffset() const { return offset() - shift_; }
    void correctBy(double delta);
    void updateEstimate();
    void failUnbounded();
    // One step of an arrow key: the extent of the row at the viewport's start.
    double lineExtent() const;
    void settleAtEnd();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    QPointer<ControlListModel> model_;
    int methodHandle_ = -1;
    ListViewSettings settings_;
    ScrollSettings scroll_;
    ScrollWrapper *scroller_ = nullptr;
    QQuickItem *flick_ = nullptr;
    ListDividers *dividers_ = nullptr;
    ListReversal *reversal_ = nullptr;
    ControlWidget *prototype_ = nullptr;
    std::optional<double> prototypeExtent_;

    ExtentIndex extents_;
    std::vector<ControlWidget *> built_; // rows first_ .. first_ + size - 1
    int first_ = 0;
    double measuredCross_ = -1; // the cross extent the extents were measured at
    double shift_ = 0;          // the content's shift under the viewport while moving
    bool shrinkWrap_ = false;   // unbounded along the axis: as long as all rows
    bool laying_ = false;
    int endPasses_ = 0; // layouts left to follow the end after End, as the rows there are measured
    std::optional<BoxConstraints> constraints_;
    QSizeF measuredSize_;
};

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
// Shrink-wrapped (unbounded along its axis, e.g. in a scrolling column) the list is as long as
// all its rows, but only the rows inside the enclosing scroll view's viewport (the window's, when
// none holds the list) plus "cache_extent" are built; the others are sized by the estimate. The
// list follows that viewport's scrolling, and asks its host to measure it again when measuring
// rows changed its length.
//
// The built range and its edits by patches (a moved row keeps its ControlWidget; the offset
// stays), scrolling and "scroll_to", "reverse" (ListReversal), the keys and focus are the shared
// LazyItemsLayout's (lazy_items_layout.h).
//
// Assistive technologies see the list through ListAccessible (list_accessible.h), with the
// number of its items (accessibleItemCount).

#include "controls/lists/extent_index.h"
#include "controls/lists/lazy_items_layout.h"
#include "controls/lists/list_view_settings.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

class ListDividers;

class ListViewLayout : public LazyItemsLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ListViewLayout(QQuickItem *parent = nullptr);

    // The number of items assistive technologies are told of: "semantic_child_count" where the
    // list takes it, else the rows not known to be hidden.
    int accessibleItemCount() const override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;

protected:
    QString elementName() const override { return QStringLiteral("ListViewControl"); }
    Axis readSettings(const Control &control) override;
    bool readsKey(const QString &key) const override { return ListViewSettings::readsKey(key); }
    void scrollerMade() override;
    void layoutItems() override;
    double startOfItem(int row) const override { return padStart() + extents_.offsetOf(row); }
    // One step of an arrow key: the extent of the row at the viewport's start.
    double lineExtent() const override;
    void itemsInserted(int first, int n) override { extents_.insert(first, n); }
    void itemRemoved(int row) override { extents_.remove(row); }
    void itemMoved(int from, int to) override { extents_.move(from, to); }
    void itemsReset(int count) override { extents_.reset(count); }
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private Q_SLOTS:
    void onBoundScrolled();

protected:
    // The constraints each item is laid out under, for a cross extent of `cross`.
    BoxConstraints itemConstraints(double cross) const;
    double measureRow(int row, ControlWidget *w, const BoxConstraints &c);
    // Builds the rows of the range the viewport needs, retiring the others, and corrects the
    // view when the row under the viewport's start moved. Shrink-wrapped, the range is the one
    // shownSpan() gives.
    void buildRange(double viewport, double cross, bool all);
    // Shrink-wrapped: the part of the list along its axis (from its start, as laid out before a
    // reversal) that the enclosing viewport shows; follows that viewport's scrolling.
    std::pair<double, double> shownSpan();
    // Whether rows are built only where something shows them.
    bool buildsOnDemand() const { return settings_.onDemand; }
    void measurePrototype(double cross);
    void placeRows(double viewport, double cross);
    void updateEstimate();

    ListViewSettings settings_;
    ListDividers *dividers_ = nullptr;
    ControlWidget *prototype_ = nullptr;
    std::optional<double> prototypeExtent_;

    ExtentIndex extents_;
    QPointer<QQuickItem> boundFlick_; // the enclosing scroll view followed while shrink-wrapped
    double measuredCross_ = -1;       // the cross extent the extents were measured at
};

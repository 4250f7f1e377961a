#pragma once

// SemanticsDebugger: an overlay that draws what assistive technologies see of an item tree. For
// every node of the accessible tree under the subject it outlines the node's bounds and labels
// them "<Role>: <name>" ("Button: Save", "CheckBox" when the node has no name).
//
// The nodes are the ones Qt's accessibility interfaces report: the subject's items are walked
// down to the first accessible items, and from each of those the walk follows the interface's own
// children, so merged nodes, excluded content and items marked "Accessible.ignored" stay out as
// they do for a screen reader. Hidden and off-screen nodes are left out, and so are structural
// roles (no role, client area, pane, window...) that have no name.
//
// The overlay takes its own geometry (its owner lays it over the subject) and no input. It never
// walks the tree per frame: a frame of the window after a change marks it dirty, and one walk
// runs a short while later for all the frames in between; when the walk finds the same nodes as
// before nothing is repainted, so an idle page costs nothing. A walk visits a bounded number of
// items and draws a bounded number of nodes.
//
// A change that shows no frame (a new name without a new look) is picked up with the next frame.

#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

class QAccessibleInterface;
class QQuickWindow;

class SemanticsDebugger : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit SemanticsDebugger(QQuickItem *parent = nullptr);

    // The tree to show; null shows nothing.
    void setSubject(QQuickItem *root);
    QQuickItem *subject() const { return subject_; }

    // The labels drawn, in tree order (parents before their children), as "<Role>: <name>".
    QStringList labels() const;

    // The color of the node outlines: one fixed color that stands out on light and dark pages.
    static QColor outlineColor();

    // Walks the tree now instead of after the next frame (not while the overlay is hidden).
    void refresh();

    void paint(QPainter *painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Node {
        QRectF bounds; // in this item's coordinates
        QString label;
        bool operator==(const Node &) const = default;
    };

    void scheduleRefresh();
    void watchWindow(QQuickWindow *window);
    void visitItem(QQuickItem *item, std::vector<Node> &out, int &budget) const;
    void visitNode(QAccessibleInterface *iface, std::vector<Node> &out, int &budget) const;
    void addNode(QAccessibleInterface *iface, std::vector<Node> &out) const;

    QPointer<QQuickItem> subject_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frameConnection_;
    QTimer refreshTimer_;
    std::vector<Node> nodes_;
};

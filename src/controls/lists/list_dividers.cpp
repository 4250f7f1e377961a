/*
 * Paints a set of same-coloured rectangles as scene-graph nodes under one item. setLines stores
 * the rectangles and the colour and schedules a repaint. updatePaintNode then reuses the existing
 * rectangle nodes in order, creates more when there are more lines, and deletes the surplus when
 * there are fewer.
 */
#include "list_dividers.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

ListDividers::ListDividers(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void ListDividers::setLines(std::vector<QRectF> lines, QColor color)
{
    // Equal lines and colour leave the nodes as they are and schedule no repaint.
    if (lines == lines_ && color == color_)
        return;
    lines_ = std::move(lines);
    color_ = color;
    update();
}

QSGNode *ListDividers::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGNode *root = old ? old : new QSGNode;
    // One rectangle node per line; the spare ones go.
    QSGNode *child = root->firstChild();
    for (const QRectF &line : lines_) {
        // Children are added only below, each one a rectangle node, so this cast holds.
        auto *rect = static_cast<QSGRectangleNode *>(child);
        if (!rect) {
            rect = window()->createRectangleNode();
            root->appendChildNode(rect);
        } else {
            child = child->nextSibling();
        }
        rect->setRect(line);
        rect->setColor(color_);
    }
    while (child) {
        QSGNode *next = child->nextSibling();
        root->removeChildNode(child);
        delete child;
        child = next;
    }
    return root;
}

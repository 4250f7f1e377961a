#pragma once

// The accessible tree below a semantics node: the nearest accessible items under an item (the
// node's children as Qt Quick's own tree has them), and the one node that merging everything
// below an item gives ("MergeSemantics").

#include <QAccessible>
#include <QList>
#include <QString>

#include <utility>

class QQuickItem;

// QAccessible::State as the bits it is made of, to compare, combine and mask states.
quint64 stateBits(QAccessible::State state);
QAccessible::State stateFromBits(quint64 bits);

// The interfaces of the accessible items nearest below `item`, in item order.
QList<QAccessibleInterface *> accessibleChildren(const QQuickItem *item);

// Everything below an item as one node. Nodes a screen reader would not find (invisible ones and
// their subtrees) take no part.
struct MergedSemantics {
    // The names, values and descriptions of the nodes, depth first, one per line.
    QString name, value, description;
    // The first role that says more than text or grouping; static text when none does.
    QAccessible::Role role = QAccessible::StaticText;
    // The check, selection, expansion and text-entry flags that any node has.
    QAccessible::State state;
    // Each action name with the first node that offers it.
    QList<std::pair<QString, QAccessibleInterface *>> actions;
};
MergedSemantics mergeBelow(const QQuickItem *item);

/*
 * Flattens the accessible tree under a Qt Quick item. collect walks item children and stops at the
 * first item on each branch that has an accessible interface, so accessibleChildren yields the
 * nearest nodes in item order. mergeBelow feeds those nodes to merge, which walks each accessible
 * subtree depth first. It joins texts line by line, keeps the first informative role, ORs masked
 * state flags and records the first node for each action.
 */
#include "controls/display/semantics_tree.h"

#include <QQuickItem>

#include <algorithm>
#include <bit>

namespace {

// The bit casts below need State to be exactly one 64-bit word.
static_assert(sizeof(QAccessible::State) == sizeof(quint64));

// The state flags a merged node takes over from the nodes below it.
quint64 mergedFlags()
{
    QAccessible::State s;
    s.checkable = s.checked = s.checkStateMixed = true;
    s.selectable = s.selected = true;
    s.expandable = s.expanded = s.collapsed = true;
    s.editable = s.readOnly = s.multiLine = s.passwordEdit = true;
    s.focusable = s.focused = s.linked = true;
    return stateBits(s);
}

// Roles that only hold text or other nodes: a merged node takes the role of what is inside them.
bool plainRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Section:
    case QAccessible::Paragraph:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Whitespace:
    case QAccessible::Border:
    case QAccessible::LayeredPane: return true;
    default: return false;
    }
}

void appendLine(QString &to, const QString &text)
{
    // Empty texts add neither text nor a blank line: merging "OK", "" and "Cancel" gives OK, a
    // line break, then Cancel.
    if (text.isEmpty())
        return;
    if (!to.isEmpty())
        to += u'\n';
    to += text;
}

void merge(QAccessibleInterface *iface, MergedSemantics &into, bool &roleTaken)
{
    const QAccessible::State state = iface->state();
    // An invisible node is skipped together with its whole subtree, because the return comes
    // before its children are visited.
    if (state.invisible)
        return;
    appendLine(into.name, iface->text(QAccessible::Name));
    appendLine(into.value, iface->text(QAccessible::Value));
    appendLine(into.description, iface->text(QAccessible::Description));
    // roleTaken is shared across the whole walk, so the first non-plain role in depth-first order
    // wins, even over later top-level children.
    if (!roleTaken && !plainRole(iface->role())) {
        into.role = iface->role();
        roleTaken = true;
    }
    // Only flags in the mask pass: a child's focused bit is kept, but its disabled bit is not.
    into.state = stateFromBits(stateBits(into.state) | (stateBits(state) & mergedFlags()));
    if (QAccessibleActionInterface *actions = iface->actionInterface()) {
        for (const QString &action : actions->actionNames()) {
            const bool known = std::any_of(into.actions.cbegin(), into.actions.cend(),
                                           [&action](const auto &entry) { return entry.first == action; });
            // A name already taken by an earlier node is not added again, so each action keeps the
            // first node in walk order that offers it.
            if (!known)
                into.actions.append({action, iface});
        }
    }
    for (int i = 0, n = iface->childCount(); i < n; ++i)
        if (QAccessibleInterface *child = iface->child(i))
            merge(child, into, roleTaken);
}

void collect(const QQuickItem *item, QList<QAccessibleInterface *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        // An item with an interface is taken and its subtree is left to that interface; an item
        // without one is looked through.
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child))
            out.append(iface);
        else
            collect(child, out);
    }
}

} // namespace

quint64 stateBits(QAccessible::State state)
{
    return std::bit_cast<quint64>(state);
}

QAccessible::State stateFromBits(quint64 bits)
{
    return std::bit_cast<QAccessible::State>(bits);
}

QList<QAccessibleInterface *> accessibleChildren(const QQuickItem *item)
{
    QList<QAccessibleInterface *> out;
    if (item)
        collect(item, out);
    return out;
}

MergedSemantics mergeBelow(const QQuickItem *item)
{
    MergedSemantics merged;
    bool roleTaken = false;
    for (QAccessibleInterface *iface : accessibleChildren(item))
        merge(iface, merged, roleTaken);
    return merged;
}

/*
 * A factory, installed once, makes a SemanticsAccessible for each SemanticsNode that Qt asks
 * about. That object answers tree, text, role, state, action, value and editing queries from the
 * node's props. A merging node instead reports what mergeBelow gathers from the nodes below,
 * forwards actions to their interfaces and lists no children. Actions become events sent through
 * the node, and only events the node subscribes to are listed or sent. The text interface keeps
 * its own caret and anchor, which go to the end of the value whenever the value changes.
 */
#include "controls/display/semantics_accessible.h"

#include "controls/display/semantics_node.h"
#include "controls/display/semantics_tree.h"
#include "models/control.h"
#include "protocol/value.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The action table, doAction and the caret code all use these event names and compare them as
// text.
constexpr const char *kForward = "move_cursor_forward_by_character";
constexpr const char *kBackward = "move_cursor_backward_by_character";
constexpr const char *kGainFocus = "did_gain_accessibility_focus";
constexpr const char *kLoseFocus = "did_lose_accessibility_focus";

// An action as assistive technologies see it and the event it sends. Qt's own names where Qt has
// one (they come with their descriptions), ours otherwise.
struct ActionRow {
    QString name;
    // Several rows may share one event; the caret rows that share an event differ only in extend.
    const char *event;
    // Empty where Qt's base description is used instead.
    QString description;
    // Caret moves: whether the selection is extended (the event's data).
    std::optional<bool> extend;
};

// The order of these rows is the order in which actionNames lists the actions.
const std::vector<ActionRow> &actionRows()
{
    using A = QAccessibleActionInterface;
    static const std::vector<ActionRow> rows{
        {A::pressAction(), "click", {}, {}},
        {QStringLiteral("Long Press"), "long_press", QStringLiteral("Presses and holds"), {}},
        {A::increaseAction(), "increase", {}, {}},
        {A::decreaseAction(), "decrease", {}, {}},
        {A::scrollLeftAction(), "scroll_left", {}, {}},
        {A::scrollRightAction(), "scroll_right", {}, {}},
        {A::scrollUpAction(), "scroll_up", {}, {}},
        {A::scrollDownAction(), "scroll_down", {}, {}},
        {QStringLiteral("Dismiss"), "dismiss", QStringLiteral("Dismisses"), {}},
        {QStringLiteral("Copy"), "copy", QStringLiteral("Copies the selection"), {}},
        {QStringLiteral("Cut"), "cut", QStringLiteral("Cuts the selection"), {}},
        {QStringLiteral("Paste"), "paste", QStringLiteral("Pastes"), {}},
        {QStringLiteral("Move Cursor Forward"), kForward, QStringLiteral("Moves the cursor one character forward"),
         false},
        {QStringLiteral("Move Cursor Backward"), kBackward, QStringLiteral("Moves the cursor one character back"),
         false},
        {QStringLiteral("Extend Selection Forward"), kForward,
         QStringLiteral("Extends the selection one character forward"), true},
        {QStringLiteral("Extend Selection Backward"), kBackward,
         QStringLiteral("Extends the selection one character back"), true},
        {A::setFocusAction(), kGainFocus, {}, {}},
        {QStringLiteral("Clear Focus"), kLoseFocus, QStringLiteral("Takes the focus away"), {}},
    };
    return rows;
}

// A linear search by name. It returns null when no row has the name, which makes doAction ignore
// it and localizedActionDescription fall back to Qt's text.
const ActionRow *actionRow(const QString &name)
{
    const auto &rows = actionRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&name](const ActionRow &r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

// The node that assistive technologies focused last (through the "SetFocus" action); it hears
// "did_lose_accessibility_focus" when another node takes the focus.
QPointer<SemanticsNode> &accessibilityFocus()
{
    // A QPointer turns null when its node is destroyed, so a destroyed node is never sent the
    // lose-focus event.
    static QPointer<SemanticsNode> node;
    return node;
}

// The number a value text starts with ("50%" is 50).
std::optional<double> leadingNumber(const QString &text)
{
    // Leading blanks, an optional sign, then digits with an optional fraction, or a bare fraction.
    // For example, "-.5 dB" gives -0.5, while "about 3" gives no number.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// An unset flag counts as false.
bool is(const std::optional<bool> &flag)
{
    return flag.value_or(false);
}

// Any other object gets null, so the next factory in line answers for it.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *node = qobject_cast<SemanticsNode *>(object))
        return new SemanticsAccessible(node);
    return nullptr;
}

} // namespace

// The node is the accessible object; node() casts it back.
SemanticsAccessible::SemanticsAccessible(SemanticsNode *node) : QAccessibleObject(node) {}

// May be called any number of times, because the static local installs the factory on the first
// call only.
void SemanticsAccessible::install()
{
    // Qt asks the factories installed last first, so this one answers before Qt Quick's.
    static const bool installed = (QAccessible::installFactory(&factory), true);
    (void)installed;
}

SemanticsNode *SemanticsAccessible::node() const
{
    return static_cast<SemanticsNode *>(object());
}

// ---- tree ------------------------------------------------------------------------------------

QWindow *SemanticsAccessible::window() const
{
    return node()->window();
}

QAccessibleInterface *SemanticsAccessible::parent() const
{
    // The nearest accessible item above, as Qt Quick's items find theirs; the window above the
    // top one.
    const QQuickWindow *w = node()->window();
    const QQuickItem *root = w ? w->contentItem() : nullptr;
    // Items without an accessible interface are skipped, and the walk stops at the window's
    // content item.
    for (QQuickItem *item = node()->parentItem(); item && item != root; item = item->parentItem())
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
            return iface;
    // A node without a window has no parent.
    return w ? QAccessible::queryAccessibleInterface(node()->window()) : nullptr;
}

QList<QAccessibleInterface *> SemanticsAccessible::children() const
{
    // A merging node folds its subtree into itself and an excluding one hides it, so neither lists
    // children.
    if (node()->merges() || node()->props().excludeSemantics)
        return {};
    return accessibleChildren(node());
}

QAccessibleInterface *SemanticsAccessible::child(int index) const
{
    // Each of these calls rebuilds the child list. QList::value gives null for an index out of
    // range.
    return children().value(index);
}

int SemanticsAccessible::childCount() const
{
    return int(children().size());
}

int SemanticsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
}

QRect SemanticsAccessible::rect() const
{
    const QQuickWindow *w = node()->window();
    if (!w)
        return {};
    // Scene coordinates are mapped to screen ones, and position and size are rounded to whole
    // pixels.
    const QRectF r = node()->mapRectToScene(node()->boundingRect());
    return QRect(w->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
}

// ---- what the node says ----------------------------------------------------------------------

QString SemanticsAccessible::text(QAccessible::Text t) const
{
    // A merging node speaks for its subtree and has no Help text.
    if (node()->merges()) {
        const MergedSemantics merged = mergeBelow(node());
        switch (t) {
        case QAccessible::Name: return merged.name;
        case QAccessible::Value: return merged.value;
        case QAccessible::Description: return merged.description;
        default: return {};
        }
    }
    const SemanticsProps &p = node()->props();
    switch (t) {
    case QAccessible::Name: return p.label;
    case QAccessible::Value: return p.value;
    case QAccessible::Description:
        // Hint and tooltip are joined by a line break only when both are present. For example,
        // "Opens" and "Menu" give "Opens\nMenu"; if one is empty, the result is just the other.
        return p.hint.isEmpty() || p.tooltip.isEmpty() ? p.hint + p.tooltip : p.hint + u'\n' + p.tooltip;
    case QAccessible::Help: return p.tooltip;
    default: return {};
    }
}

void SemanticsAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Only a Value change on an editable field is passed on; every other change is ignored.
    if (t == QAccessible::Value && editable())
        sendText(text);
}

QAccessible::Role SemanticsAccessible::role() const
{
    if (node()->merges())
        return mergeBelow(node()).role;
    const SemanticsProps &p = node()->props();
    // The flags are tested in this order, so a node flagged as both text field and button is
    // reported as a text field.
    if (is(p.textField))
        return QAccessible::EditableText;
    if (is(p.slider))
        return QAccessible::Slider;
    if (is(p.link))
        return QAccessible::Link;
    if (is(p.header))
        return QAccessible::Heading;
    if (is(p.image))
        return QAccessible::Graphic;
    if (is(p.button))
        return QAccessible::Button;
    // Qt has no switch role: a toggle is a check box too.
    if (p.checked || p.toggled || p.mixed)
        return QAccessible::CheckBox;
    // A node marked as a container, or one with accessible children, is a grouping; any other node
    // is static text.
    return p.container || childCount() > 0 ? QAccessible::Grouping : QAccessible::StaticText;
}

QAccessible::State SemanticsAccessible::state() const
{
    QAccessible::State s;
    if (node()->merges()) {
        s = mergeBelow(node()).state;
    } else {
        const SemanticsProps &p = node()->props();
        s.invisible = is(p.hidden);
        // A node is checkable when any of the three flags is set at all, even to false; an unset
        // flag does not count.
        s.checkable = p.checked || p.toggled || p.mixed;
        s.checked = is(p.checked) || is(p.toggled);
        s.checkStateMixed = is(p.mixed);
        s.selectable = p.selected.has_value();
        s.selected = is(p.selected);
        s.expandable = p.expanded.has_value();
        s.expanded = is(p.expanded);
        // Collapsed only when expanded is set to false, not when it is unset.
        s.collapsed = p.expanded == false;
        s.focusable = is(p.focusable);
        s.focused = is(p.focused);
        s.readOnly = is(p.readOnly);
        s.editable = is(p.textField) && !is(p.readOnly);
        s.multiLine = is(p.multiline);
        s.passwordEdit = is(p.obscured);
        s.linked = is(p.link);
    }
    // Disabled and visibility come from the node itself for merging and own nodes alike. A node
    // that is not visible reads as invisible whatever its props say.
    s.disabled = node()->isDisabled();
    if (!node()->isVisible())
        s.invisible = true;
    return s;
}

void *SemanticsAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // A merging node offers only actions, which it forwards below; the value, text and editing
    // interfaces need the node's own props.
    const bool own = !node()->merges();
    const SemanticsProps &p = node()->props();
    switch (type) {
    case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface *>(this);
    case QAccessible::ValueInterface:
        return own && is(p.slider) ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    case QAccessible::TextInterface:
        return own && is(p.textField) ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    case QAccessible::EditableTextInterface:
        return editable() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
    default: return nullptr;
    }
}

// ---- actions ---------------------------------------------------------------------------------

QStringList SemanticsAccessible::actionNames() const
{
    QStringList names;
    if (node()->merges()) {
        // The names come from the merged nodes below, in the order mergeBelow gives them.
        for (const auto &[name, iface] : mergeBelow(node()).actions)
            names.append(name);
        return names;
    }
    // An action is listed only if the node subscribes to its event, so both caret rows of one
    // event appear or vanish together.
    for (const ActionRow &row : actionRows())
        if (node()->subscribes(row.event))
            names.append(row.name);
    return names;
}

QString SemanticsAccessible::localizedActionDescription(const QString &name) const
{
    if (node()->merges()) {
        for (const auto &[action, iface] : mergeBelow(node()).actions)
            if (action == name)
                return iface->actionInterface()->localizedActionDescription(name);
        return {};
    }
    const SemanticsProps &p = node()->props();
    const ActionRow *row = actionRow(name);
    // An unknown name gives an empty event, which matches none of the checks below.
    const std::string_view event = row ? row->event : "";
    // Hints from the props take the place of the table's descriptions. For example, an
    // increasedValue of "60%" gives "Increases the value to 60%".
    if (event == "click" && !p.onTapHint.isEmpty())
        return p.onTapHint;
    if (event == "long_press" && !p.onLongPressHint.isEmpty())
        return p.onLongPressHint;
    if (event == "increase" && !p.increasedValue.isEmpty())
        return QStringLiteral("Increases the value to %1").arg(p.increasedValue);
    if (event == "decrease" && !p.decreasedValue.isEmpty())
        return QStringLiteral("Decreases the value to %1").arg(p.decreasedValue);
    if (row && !row->description.isEmpty())
        return row->description;
    // Qt's own description, for its standard action names.
    return QAccessibleActionInterface::localizedActionDescription(name);
}

void SemanticsAccessible::doAction(const QString &name)
{
    if (node()->merges()) {
        for (const auto &[action, iface] : mergeBelow(node()).actions)
            if (action == name) {
                iface->actionInterface()->doAction(name);
                return;
            }
        return;
    }
    const ActionRow *row = actionRow(name);
    // Ignored unless the node subscribes to the row's event, just as actionNames filters.
    if (!row || !node()->subscribes(row->event))
        return;
    // Caret rows go through stepCaret, so the local caret follows the event.
    if (row->extend) {
        stepCaret(row->event == std::string_view(kForward), *row->extend);
        return;
    }
    QPointer<SemanticsNode> &focus = accessibilityFocus();
    // Gaining focus first tells the previous holder it lost focus, then records this node. Losing
    // focus clears the record only when this node holds it.
    if (row->event == std::string_view(kGainFocus)) {
        if (focus && focus != node())
            focus->send(QString::fromLatin1(kLoseFocus), Value());
        focus = node();
    } else if (row->event == std::string_view(kLoseFocus) && focus == node()) {
        focus = nullptr;
    }
    // The focus events are sent to this node as well, after the record is updated.
    node()->send(QString::fromLatin1(row->event), Value());
}

QStringList SemanticsAccessible::keyBindingsForAction(const QString &) const
{
    // No key bindings are offered for any action.
    return {};
}

// ---- value -----------------------------------------------------------------------------------

QVariant SemanticsAccessible::currentValue() const
{
    // Read from the value text, so "50%" reports 50 and a value with no leading number reports
    // nothing.
    const std::optional<double> v = leadingNumber(node()->props().value);
    return v ? QVariant(*v) : QVariant();
}

void SemanticsAccessible::setCurrentValue(const QVariant &value)
{
    const std::optional<double> now = leadingNumber(node()->props().value);
    bool ok = false;
    const double wanted = value.toDouble(&ok);
    // Nothing is sent without a numeric current value, a convertible request and an actual change.
    if (!now || !ok || wanted == *now)
        return;
    // Only one step is sent whatever the distance. For example, going from 50 to 80 sends a single
    // increase, not a jump to 80.
    node()->send(wanted > *now ? QStringLiteral("increase") : QStringLiteral("decrease"), Value());
}

// ---- text ------------------------------------------------------------------------------------

void SemanticsAccessible::syncCaret() const
{
    // The node reports no caret, so a new value puts caret and anchor at its end and collapses any
    // selection. The caret members are updated from const getters through this.
    const QString &value = node()->props().value;
    if (caretText_ == value)
        return;
    caretText_ = value;
    // For example, a value "abc" sets caret and anchor to 3.
    caret_ = anchor_ = int(value.size());
}

void SemanticsAccessible::stepCaret(bool forward, bool extend)
{
    // The event's data is the extend flag, as in the action table.
    node()->send(QString::fromLatin1(forward ? kForward : kBackward), extend);
    syncCaret();
    // The local caret moves one character and stays within the text; at 5 of 5, a forward step
    // stays at 5.
    caret_ = std::clamp(caret_ + (forward ? 1 : -1), 0, int(caretText_.size()));
    // Without extend, the selection collapses onto the caret.
    if (!extend)
        anchor_ = caret_;
}

void SemanticsAccessible::moveCaret(int target, bool extend)
{
    syncCaret();
    // The target is clamped to the text and reached one character event at a time; caret 2 to
    // target 5 sends three forward events.
    target = std::clamp(target, 0, int(caretText_.size()));
    const bool forward = target > caret_;
    // Nothing is sent when the node does not subscribe to the needed direction.
    if (target == caret_ || !node()->subscribes(forward ? kForward : kBackward))
        return;
    for (int n = std::abs(target - caret_); n > 0; --n)
        stepCaret(forward, extend);
}

int SemanticsAccessible::cursorPosition() const
{
    syncCaret();
    return caret_;
}

void SemanticsAccessible::setCursorPosition(int position)
{
    moveCaret(position, false);
}

void SemanticsAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    syncCaret();
    // There is at most one selection, index 0, and it exists only while caret and anchor differ;
    // otherwise both offsets are 0.
    const bool any = selectionIndex == 0 && caret_ != anchor_;
    *startOffset = any ? std::min(caret_, anchor_) : 0;
    *endOffset = any ? std::max(caret_, anchor_) : 0;
}

int SemanticsAccessible::selectionCount() const
{
    syncCaret();
    return caret_ != anchor_ ? 1 : 0;
}

void SemanticsAccessible::addSelection(int startOffset, int endOffset)
{
    // Adding a selection replaces the existing one.
    setSelection(0, startOffset, endOffset);
}

void SemanticsAccessible::removeSelection(int)
{
    // No event collapses a selection without moving the caret.
}

void SemanticsAccessible::setSelection(int, int startOffset, int endOffset)
{
    // The selection grows or shrinks from the end that stays where it was; a selection that
    // keeps neither end moves the caret to its start first.
    syncCaret();
    // For example, with anchor 2 and caret 4, a request for 2..6 extends to 6, and a request for
    // 0..2 moves the caret to 0 while keeping anchor 2.
    if (startOffset == anchor_) {
        moveCaret(endOffset, true);
    } else if (endOffset == anchor_) {
        moveCaret(startOffset, true);
    } else {
        // When neither end is kept, the caret collapses onto the start and then extends to the
        // end.
        moveCaret(startOffset, false);
        moveCaret(endOffset, true);
    }
}

QString SemanticsAccessible::text(int startOffset, int endOffset) const
{
    // Offsets apply to the current value; mid clips a range that runs past the text.
    return node()->props().value.mid(startOffset, endOffset - startOffset);
}

int SemanticsAccessible::characterCount() const
{
    return int(node()->props().value.size());
}

QRect SemanticsAccessible::characterRect(int) const
{
    // No per-character geometry is known, so the rect is empty and offsetAtPoint gives -1.
    return {};
}

int SemanticsAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void SemanticsAccessible::scrollToSubstring(int, int) {}

// One run with no attributes, covering the whole text.
QString SemanticsAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---- editing ---------------------------------------------------------------------------------

bool SemanticsAccessible::editable() const
{
    const SemanticsProps &p = node()->props();
    // Editing needs a writable text field of the node's own whose node takes set_text events.
    return !node()->merges() && is(p.textField) && !is(p.readOnly) && node()->subscribes("set_text");
}

void SemanticsAccessible::sendText(const QString &text) const
{
    // The whole new text is sent, never just the change.
    node()->send(QStringLiteral("set_text"), Value(text));
}

void SemanticsAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void SemanticsAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void SemanticsAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (!editable())
        return;
    const QString &value = node()->props().value;
    // Offsets are clamped into the value, with the end never before the start. For example, with
    // value "abc", replacing 1..9 with "X" sends "aX".
    const int start = std::clamp(startOffset, 0, int(value.size()));
    const int end = std::clamp(endOffset, start, int(value.size()));
    sendText(value.left(start) + text + value.mid(end));
}

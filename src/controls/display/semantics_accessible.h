#pragma once

// SemanticsAccessible: what assistive technologies see of a SemanticsNode, through Qt's
// accessibility interfaces (AT-SPI on Linux). A factory installed once gives every SemanticsNode
// this interface instead of Qt Quick's generic one.
//
// A "Semantics" node: its label is the name, "value" the value, "hint" and "tooltip" the
// description (the tooltip also the help text); the role follows the role flags (text field,
// slider, link, header, image, button, then checked, toggled or mixed as a check box, else a
// group or a text); the flags that are set become states, unset ones say nothing. Its children
// are the accessible items inside its content, none with "exclude_semantics". Actions are
// offered only for the events the control subscribes to, each sending its event; a slider adds
// the value interface (a value set higher or lower sends "increase" or "decrease"), a text field
// the text interface (caret and selection moves send one "move_cursor_..._by_character" per
// character, extending the selection or not) and, when it subscribes to "set_text" and is not
// read-only, the editable text interface (every edit sends "set_text" with the new text).
//
// A "MergeSemantics" node has no children: it is everything below it merged (semantics_tree.h),
// and its actions are those of the nodes below, done by them.

#include <QAccessibleObject>
#include <QString>

class SemanticsNode;

class SemanticsAccessible : public QAccessibleObject,
                            public QAccessibleActionInterface,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit SemanticsAccessible(SemanticsNode *node);

    // Makes Qt ask this class for the interface of every SemanticsNode; once per process.
    static void install();

    // QAccessibleInterface
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    SemanticsNode *node() const;
    QList<QAccessibleInterface *> children() const;
    bool editable() const;
    void sendText(const QString &text) const;
    // Caret moves: one character (always sent), or to `target` one character at a time (only
    // when the control subscribes to moves in that direction).
    void stepCaret(bool forward, bool extend);
    void moveCaret(int target, bool extend);
    void syncCaret() const;

    // The caret and the selection's fixed end as assistive technologies moved them in the value
    // `caretText_`; both at its end until moved, and again whenever the value changes.
    mutable QString caretText_;
    mutable int caret_ = 0, anchor_ = 0;
};

#pragma once

// FieldEditor: the text of a field kept in step both ways. It makes the editor item (a QtQuick
// TextInput for one line, a TextEdit for several: FieldInput.qml, FieldArea.qml) and stands
// between it and the control:
//   - value in (`setValue`): a text that differs from the last one seen replaces the editor's text
//     with the caret at its end; a text equal to what the user has leaves caret and selection
//     alone, so the program's echo of an edit never moves the caret;
//   - user edits: each goes through the formatters (field_formatters.h); a refused edit restores
//     the text and selection from before it; what stays is reported once (`edited`), also for a
//     committed input-method text (the pre-edit text is shown underlined and is no edit yet);
//   - selection out (`selectionMoved`), once per change, after the edit that caused it;
//   - keys: "ignore_up_down_keys" swallows the vertical arrows; Enter submits a single-line field
//     with its text, inserts a newline in a multi-line one, and in shift-enter mode submits
//     without text unless Shift is held;
//   - pointer: a left click is a tap (`tapped`), a right click asks for the context menu;
//   - editing actions for menus and tests: cut, copy, paste, select all, undo, redo.

#include "controls/fields/field_formatters.h"

#include <QObject>

#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>

class QQuickItem;

namespace fields {

struct Selection {
    int base = 0, extent = 0;
    bool collapsed() const { return base == extent; }
    int start() const { return std::min(base, extent); }
    int end() const { return std::max(base, extent); }
    friend bool operator==(const Selection &, const Selection &) = default;
};

enum class EnterMode { Submit, Newline, ShiftEnter };

class FieldEditor : public QObject {
    Q_OBJECT

public:
    // Makes the editor under `parent` (one line or several).
    FieldEditor(QQuickItem *parent, bool multiline);
    ~FieldEditor() override;

    QQuickItem *item() const { return item_; }
    bool multiline() const { return multiline_; }

    QString text() const;
    Selection selection() const;
    QString selectedText() const;

    // Replaces the text, the caret at its end, unless it already is the editor's text.
    void setValue(const QString &text);
    // Selects, offsets clamped to the text.
    void setSelection(Selection selection);

    void setFormat(FieldFormat format) { format_ = std::move(format); }
    void setEnterMode(EnterMode mode) { enterMode_ = mode; }
    void setIgnoreUpDown(bool on) { ignoreUpDown_ = on; }
    // Extra keys the owner handles first (Escape, the arrows of a list of options); true consumes.
    void setKeyHook(std::function<bool(int key, Qt::KeyboardModifiers)> hook) { keyHook_ = std::move(hook); }

    bool hasFocus() const;
    void focus();
    void blur();

    void cut();
    void copy();
    void paste();
    void selectAll();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    bool canPaste() const;

Q_SIGNALS:
    void edited(const QString &text);
    void selectionMoved(fields::Selection selection);
    // `withText` false: shift-enter mode's Enter.
    void submitted(bool withText);
    void focusChanged(bool focused);
    void tapped();
    void contextMenuRequested(QPointF position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onTextChanged();
    void onCursorChanged();

private:
    void reportSelection();
    void insertNewline();
    // Writes text and selection without treating them as the user's edit.
    void write(const QString &text, Selection selection);

    QPointer<QQuickItem> item_;
    bool multiline_ = false;
    FieldFormat format_;
    EnterMode enterMode_ = EnterMode::Submit;
    bool ignoreUpDown_ = false;
    std::function<bool(int, Qt::KeyboardModifiers)> keyHook_;

    QString shown_;      // the text as last accepted
    Selection shownSel_; // its selection, restored when an edit is refused
    Selection reported_; // the last selection reported
    bool writing_ = false;
    bool selectionQueued_ = false;
    QPointF pressAt_;
    bool pressed_ = false;
};

} // namespace fields

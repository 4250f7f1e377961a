/*
 * Wraps the QML text input (single- or multi-line) that a field edits with and keeps its accepted
 * text in step with the field's format. The editor item is made from a per-engine component and
 * filtered for keys and mouse presses. Every user change passes through formatEdit; it is kept,
 * rewritten or undone before edited is sent. write is the one path for programmatic changes, and
 * writing_ hides them from the change handlers. Caret and selection changes are collected and
 * reported once per event-loop turn.
 */
#include "controls/fields/field_editor.h"

#include "utils/log.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStyleHints>

namespace fields {

namespace {

// The editor's element file, compiled once per engine.
QQmlComponent *editorComponent(QQmlEngine *engine, bool multiline)
{
    // One cache per kind, keyed by engine; the QPointer empties when a component is destroyed, so
    // the next call makes it again.
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> components[2];
    QPointer<QQmlComponent> &c = components[multiline ? 1 : 0][engine];
    if (!c) {
        c = new QQmlComponent(engine,
                              QUrl(multiline ? QStringLiteral("qrc:/Harbolt/FieldArea.qml")
                                             : QStringLiteral("qrc:/Harbolt/FieldInput.qml")),
                              engine);
        // A component that failed to load is still cached and returned; the constructor then sees
        // it is not ready and makes no item.
        if (c->isError())
            qCWarning(lcControls).noquote() << c->errorString();
    }
    return c;
}

// The engine of the nearest item up the parent chain that was made by one.
QQmlEngine *engineOf(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (QQmlEngine *e = qmlEngine(i))
            return e;
    return nullptr;
}

int intOf(const QQuickItem *item, const char *name)
{
    return item ? item->property(name).toInt() : 0;
}

} // namespace

FieldEditor::FieldEditor(QQuickItem *parent, bool multiline) : QObject(parent), multiline_(multiline)
{
    QQmlEngine *engine = engineOf(parent);
    QQmlComponent *component = engine ? editorComponent(engine, multiline) : nullptr;
    if (!component || !component->isReady())
        return;
    // Creation is split so the item gets its parent before its bindings complete and so sees the
    // field's size from the start.
    QObject *made = component->beginCreate(engine->rootContext());
    item_ = qobject_cast<QQuickItem *>(made);
    if (!item_) {
        delete made;
        return;
    }
    item_->setParentItem(parent);
    // The field owns the item as well as showing it, so it is destroyed with the field.
    item_->setParent(parent);
    component->completeCreate();
    item_->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    item_->installEventFilter(this);
    // The string-based connections work on whatever item the element file makes, as long as it has
    // these signals.
    connect(item_, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
    connect(item_, SIGNAL(cursorPositionChanged()), this, SLOT(onCursorChanged()));
    connect(item_, SIGNAL(selectionStartChanged()), this, SLOT(onCursorChanged()));
    connect(item_, SIGNAL(selectionEndChanged()), this, SLOT(onCursorChanged()));
    connect(item_, &QQuickItem::activeFocusChanged, this, [this](bool focused) { Q_EMIT focusChanged(focused); });
}

FieldEditor::~FieldEditor()
{
    if (item_) {
        item_->removeEventFilter(this);
        disconnect(item_, nullptr, this, nullptr);
    }
}

QString FieldEditor::text() const
{
    return item_ ? item_->property("text").toString() : QString();
}

Selection FieldEditor::selection() const
{
    const int cursor = intOf(item_, "cursorPosition");
    const int start = intOf(item_, "selectionStart");
    const int end = intOf(item_, "selectionEnd");
    // With no selection the caret counts as both ends, even if the item reports a stale start and
    // end.
    if (start == end)
        return {cursor, cursor};
    // The anchor is the end the caret is not at.
    return cursor == start ? Selection{end, start} : Selection{start, end};
}

QString FieldEditor::selectedText() const
{
    const Selection s = selection();
    // start and end are the ordered ends, so the length is never negative.
    return text().mid(s.start(), s.end() - s.start());
}

void FieldEditor::write(const QString &text, Selection selection)
{
    if (!item_)
        return;
    // The previous flag is restored rather than cleared, so a write inside a write stays hidden
    // from the change handlers.
    const bool before = writing_;
    writing_ = true;
    // Setting the same text would still reset the item's caret and undo state.
    if (item_->property("text").toString() != text)
        item_->setProperty("text", text);
    shown_ = text;
    const int length = int(text.size());
    // Ends past the text are clamped: a selection of 3 to 9 on a 5-character text becomes 3 to 5.
    selection.base = std::clamp(selection.base, 0, length);
    selection.extent = std::clamp(selection.extent, 0, length);
    QMetaObject::invokeMethod(item_, "select", Q_ARG(int, selection.base), Q_ARG(int, selection.extent));
    // The selection is read back from the item, so it reflects what the item actually holds.
    shownSel_ = this->selection();
    writing_ = before;
    // Called after the flag is restored so the new selection is still reported.
    onCursorChanged();
}

void FieldEditor::setValue(const QString &text)
{
    // Same text: only the record is updated, so the user's caret and selection stay where they
    // are.
    if (text == this->text()) {
        shown_ = text;
        return;
    }
    const int end = int(text.size());
    // New text puts the caret at its end.
    write(text, {end, end});
}

void FieldEditor::setSelection(Selection selection)
{
    write(text(), selection);
}

void FieldEditor::onTextChanged()
{
    if (writing_ || !item_)
        return;
    const QString now = text();
    // Changes that leave the accepted text as it was, such as a write echoed back, are not edits.
    if (now == shown_)
        return;
    const std::optional<QString> kept = formatEdit(shown_, now, format_);
    // A refused edit restores the last accepted text and selection, and nothing is emitted.
    if (!kept) {
        write(shown_, shownSel_);
        return;
    }
    if (*kept != now) {
        const int cursor = intOf(item_, "cursorPosition");
        // A rewritten text keeps the caret where the user left it, capped at the new length: a
        // caret at 7 in a text cut to 5 goes to 5.
        const int at = std::min(cursor, int(kept->size()));
        write(*kept, {at, at});
    }
    shown_ = *kept;
    shownSel_ = selection();
    Q_EMIT edited(shown_);
    onCursorChanged();
}

void FieldEditor::onCursorChanged()
{
    if (writing_ || !item_)
        return;
    // Only a selection of the text as accepted counts: an edit in progress moves the caret before
    // it is kept or refused.
    if (text() == shown_)
        shownSel_ = selection();
    // One queued report covers any number of moves in the same turn, such as the cursor and both
    // selection ends changing together.
    if (selectionQueued_)
        return;
    selectionQueued_ = true;
    QMetaObject::invokeMethod(this, &FieldEditor::reportSelection, Qt::QueuedConnection);
}

void FieldEditor::reportSelection()
{
    selectionQueued_ = false;
    if (!item_)
        return;
    const Selection now = selection();
    // Moves that end where the last report was send nothing.
    if (now == reported_)
        return;
    reported_ = now;
    Q_EMIT selectionMoved(now);
}

bool FieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != item_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The hook sees every key first and can consume it before the editor's own handling.
        if (keyHook_ && keyHook_(key->key(), key->modifiers()))
            return true;
        // Up and Down are swallowed so that the field's owner, not the editor's caret, gets to use
        // them.
        if (ignoreUpDown_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            switch (enterMode_) {
            case EnterMode::Submit:
                // An auto-repeated Enter still consumes the key but submits only once per press.
                if (!key->isAutoRepeat())
                    Q_EMIT submitted(true);
                return true;
            case EnterMode::Newline: insertNewline(); return true;
            case EnterMode::ShiftEnter:
                // Shift+Enter adds a line; a plain Enter submits, with false telling it apart from
                // Submit mode.
                if (key->modifiers() & Qt::ShiftModifier) {
                    insertNewline();
                    return true;
                }
                if (!key->isAutoRepeat())
                    Q_EMIT submitted(false);
                return true;
            }
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // A right click first takes focus, then asks for the menu at the click point in the
            // parent item's coordinates.
            if (!hasFocus())
                focus();
            Q_EMIT contextMenuRequested(item_->mapToItem(item_->parentItem(), mouse->position()));
            return true;
        }
        // The press point is kept to tell a tap from a drag on release.
        pressed_ = mouse->button() == Qt::LeftButton;
        pressAt_ = mouse->scenePosition();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The right button's release is swallowed along with its press.
        if (mouse->button() == Qt::RightButton)
            return true;
        // A release within the platform's drag distance of its press is a tap; the editor still
        // handles the click itself.
        if (pressed_ && mouse->button() == Qt::LeftButton &&
            (mouse->scenePosition() - pressAt_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            Q_EMIT tapped();
        pressed_ = false;
        return false;
    }
    default: return false;
    }
}

// A plain newline in place of the selection (Shift+Enter would make the editor insert a line
// separator, which is not the text's newline), as one edit of the user's.
void FieldEditor::insertNewline()
{
    // A read-only editor takes no newline.
    if (!item_ || item_->property("readOnly").toBool())
        return;
    const Selection s = selection();
    // Removing the selection first and inserting at its start replaces it by one newline.
    if (!s.collapsed())
        QMetaObject::invokeMethod(item_, "remove", Q_ARG(int, s.start()), Q_ARG(int, s.end()));
    QMetaObject::invokeMethod(item_, "insert", Q_ARG(int, s.start()), Q_ARG(QString, QStringLiteral("\n")));
}

bool FieldEditor::hasFocus() const
{
    return item_ && item_->hasActiveFocus();
}

void FieldEditor::focus()
{
    if (item_)
        item_->forceActiveFocus(Qt::OtherFocusReason);
}

void FieldEditor::blur()
{
    // Focus is cleared only when the item holds it, so blurring an unfocused field changes
    // nothing.
    if (item_ && item_->hasActiveFocus())
        item_->setFocus(false);
}

void FieldEditor::cut()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "cut");
}

void FieldEditor::copy()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "copy");
}

void FieldEditor::paste()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "paste");
}

void FieldEditor::selectAll()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "selectAll");
}

void FieldEditor::undo()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "undo");
}

void FieldEditor::redo()
{
    if (item_)
        QMetaObject::invokeMethod(item_, "redo");
}

bool FieldEditor::canUndo() const
{
    // Reads false without an item.
    return item_ && item_->property("canUndo").toBool();
}

bool FieldEditor::canRedo() const
{
    return item_ && item_->property("canRedo").toBool();
}

bool FieldEditor::canPaste() const
{
    return item_ && item_->property("canPaste").toBool();
}

} // namespace fields

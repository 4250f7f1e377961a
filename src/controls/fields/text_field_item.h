#pragma once

// TextFieldItem: the root of the text field elements ("TextField" and "AdaptiveTextField" through
// AdaptiveTextFieldControl.qml, "CupertinoTextField" through CupertinoTextFieldControl.qml). It
// follows its control in C++ and keeps:
//   - the editor (field_editor.h), a one-line or a multi-line one by "multiline"/"shift_enter",
//     with what the program and the user write kept apart by `lastValue`, `lastSelection` and the
//     focus tokens (value in, value out, selection in and out, "focus"/"blur" tokens);
//   - the decoration: Material (field_decoration.h: the container, the floating label, hint,
//     helper or error, counter, prefix and suffix as text or control, icons, the reveal eye) or
//     Cupertino (field_cupertino.h: placeholder, box, prefix and suffix by visibility mode, clear
//     button, eye); the parts are kit slots made only when shown;
//   - the events ("change", "submit", "selection_change", "focus", "blur", "click",
//     "tap_outside"), the method "focus", the context menu (FieldContextMenu.qml);
//   - the width rule (300 without "width" or "expand") and the height of its lines;
//   - the caret kept on screen: focused, and as the caret moves, the scroll views around the
//     field scroll as little as brings the caret and "scroll_padding" around it into view.
// The Cupertino form is used for "CupertinoTextField", and for the adaptive names when the
// control is adaptive on an iOS or macOS page.

#include "controls/fields/field_decoration.h"
#include "controls/fields/field_editor.h"
#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class Control;
class ContentSlot;
class Surface;

namespace fields {
class FieldBorder;
}

class TextFieldItem : public QQuickItem, public SizedElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")
    Q_PROPERTY(bool cupertino READ forcedCupertino WRITE setForcedCupertino NOTIFY widgetChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY editStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY editStateChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY editStateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY editStateChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY editStateChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY editStateChanged)

public:
    explicit TextFieldItem(QQuickItem *parent = nullptr);
    ~TextFieldItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    bool forcedCupertino() const { return forcedCupertino_; }
    void setForcedCupertino(bool on);

    // For the context menu.
    Q_INVOKABLE void cut();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    bool canUndo() const { return editor_ && editor_->canUndo(); }
    bool canRedo() const { return editor_ && editor_->canRedo(); }
    bool canPaste() const { return editor_ && editor_->canPaste(); }
    bool hasSelection() const { return editor_ && !editor_->selection().collapsed(); }
    bool readOnly() const { return readOnly_; }
    bool obscured() const { return password_ && !revealPassword_; }

    // For tests and tools.
    fields::FieldEditor *editor() const { return editor_; }
    QQuickItem *editorItem() const { return editor_ ? editor_->item() : nullptr; }
    bool isCupertino() const { return cupertino_; }
    bool isFocused() const { return focused_; }
    // How far the label has floated: 0 resting where the text goes, 1 floating (animated between).
    double labelFloat() const { return floatProgress_; }
    ContentSlot *hintSlot() const { return hint_; }
    const fields::DecorationLook &look() const { return look_; }
    fields::FieldBorder *container() const { return border_; }
    // The Cupertino box when it has a gradient, an image or shadows (none otherwise).
    Surface *cupertinoBox() const { return box_; }
    ContentSlot *labelSlot() const { return label_; }
    ContentSlot *counterSlot() const { return counter_; }
    ContentSlot *suffixIconSlot() const { return suffixIcon_; }
    QString counterTextShown() const { return counterText_; }
    // The rectangle of the reveal eye in the item (empty without one).
    QRectF revealRect() const;
    void openContextMenu(QPointF position);

    QSizeF sizeFor(const BoxConstraints &constraints) override;

Q_SIGNALS:
    void widgetChanged();
    void editStateChanged();

protected:
    // For fields built on this one (AutoComplete): the type name in method errors and logs; a
    // new editor; each edit of the user's, after it was written and reported.
    virtual QString typeName() const;
    virtual void editorMade(fields::FieldEditor *editor) { (void)editor; }
    virtual void userEdited(const QString &text) { (void)text; }
    Control *control() const { return control_; }

    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // The editor's content or caret moved: lay out again (a multi-line field grows and scrolls),
    // and bring the caret into view while focused.
    void editorMoved();
    // A multi-line editor's content grew or shrank: measure the field again.
    void editorResized() { invalidate(); }

private:
    void follow();
    void onControlChanged(const QStringList &keys);
    void refresh();
    void readControl(const Control &c);
    void ensureEditor(bool multiline);
    void applyEditorSettings(const Control &c);
    void applyLook();
    // The Cupertino box's gradient, image, blend mode and shadows, on a kit surface under the border.
    void updateCupertinoBox(const Control &c);
    void updateParts(const Control &c);
    void invalidate();
    // Lays the parts out for a width; returns the height.
    double layoutParts(double width, bool place);
    double editorHeight() const;
    void keepCaretVisible();
    // Scrolls the scroll views around the field so that the caret, with "scroll_padding" around
    // it, is in view: at the next layout (showCaretOnScreen), or now (revealCaret).
    void showCaretOnScreen();
    void revealCaret();
    // Moves the label towards floating or resting: animated once the field has been shown.
    void floatLabel(bool floating);
    void fadeHint(bool shown);
    void updateTapOutside();
    void invokeMethod(const QString &name, const Value &args, class MethodReply reply);

    void onEdited(const QString &text);
    void onSelectionMoved(fields::Selection selection);
    void onSubmitted(bool withText);
    void onFocusChanged(bool focused);
    void onTapped();

    bool hasEvent(const char *name) const;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    int methodHandle_ = -1;
    bool forcedCupertino_ = false;
    bool cupertino_ = false;

    fields::FieldEditor *editor_ = nullptr;
    QQuickItem *viewport_ = nullptr; // clips the editor of a multi-line field
    fields::FieldBorder *border_ = nullptr;
    Surface *box_ = nullptr;
    QColor boxFill_; // the Cupertino fill, drawn by box_ when there is one
    ContentSlot *label_ = nullptr;
    ContentSlot *hint_ = nullptr;
    ContentSlot *helper_ = nullptr;
    ContentSlot *error_ = nullptr;
    ContentSlot *counter_ = nullptr;
    ContentSlot *prefix_ = nullptr;
    ContentSlot *suffix_ = nullptr;
    ContentSlot *icon_ = nullptr;
    ContentSlot *prefixIcon_ = nullptr;
    ContentSlot *suffixIcon_ = nullptr;
    QQuickItem *menu_ = nullptr;

    // The remembered values that keep every round trip idempotent.
    QString lastValue_;
    fields::Selection lastSelection_;
    Value lastSelectionProp_;
    QString lastFocusToken_, lastBlurToken_;
    bool focused_ = false;
    bool hovered_ = false;
    bool revealPassword_ = false;
    bool autofocused_ = false;
    bool caretRevealQueued_ = false;
    EdgeInsets scrollPadding_ = EdgeInsets::all(20);

    // Read from the control.
    fields::DecorationLook look_;
    bool multiline_ = false;
    bool password_ = false;
    bool canReveal_ = false;
    bool readOnly_ = false;
    bool expands_ = false;
    bool ownWidth_ = false;
    bool fitParent_ = false;
    bool hasError_ = false;
    int minLines_ = 1;
    int maxLines_ = 1; // 0: unlimited
    std::optional<qsizetype> maxLength_;
    Value counterValue_;
    QString counterText_;
    bool hasLabel_ = false;
    bool revealShown_ = false;
    QWindow *outsideWatch_ = nullptr;
    std::optional<BoxConstraints> constraints_;
    std::optional<double> textVerticalAlign_; // -1 top … 1 bottom; none: centred on one line
    struct Strut {
        std::optional<double> size, height, leading;
        bool force = false;
    };
    std::optional<Strut> strut_; // the least line height of a single-line field ("strut_style")
    std::optional<BoxConstraints> sizeConstraints_;
    QSizeF prefixIconBox_, suffixIconBox_;
    bool alignLabelWithHint_ = false;
    bool canRequestFocus_ = true;
    bool ignorePointers_ = false;
    bool alwaysCallOnTap_ = false;
    QElapsedTimer lastTap_;
    int hintFadeMs_ = 20;
    bool floatTarget_ = false;
    double floatProgress_ = 0;
    bool placedOnce_ = false;
    QVariantAnimation *floatAnimation_ = nullptr;
    QVariantAnimation *hintFade_ = nullptr;
};

#pragma once

// SearchBarItem: the root of "SearchBar" (SearchBarControl.qml). The bar is a kit Surface in the
// look of search_bar_look.h (by default a 56 px stadium on surface-container-high at elevation 6,
// 360 to 800 wide; the "bar_*" styles per state: hovered, focused, pressed, disabled) with a
// leading search icon or "bar_leading", the text or "bar_hint_text", and "bar_trailing". Tapping
// it (or Enter on it, or the method "open_view") opens the search view: a surface over the page,
// anchored at the bar (or filling the page with "full_screen"), whose header holds a back arrow
// (or "view_leading"), the editor and "view_trailing", then a divider and the search bar's
// visible "controls" in a column at full width (one slot per control id, kept while the ids
// stay), scrolled when longer than the view. The view is two thirds of the window high within
// "view_size_constraints", or as high as its content with "shrink_wrap". It closes by its back
// arrow, Escape, a tap outside it, or "close_view" {"text"}. The "focus" and "blur" tokens and
// the method "focus" focus the bar, or the editor while the view is open.
// Text changes go through the search bar's capitalisation (field_formatters.h), write "value"
// and send "change"; Enter sends "submit". The program's "value" reaches the editor after the
// frame in which it was read.

#include "controls/fields/field_editor.h"
#include "controls/fields/search_bar_look.h"
#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

class Control;
class ContentSlot;
class MethodReply;
class Surface;

class SearchBarItem : public QQuickItem, public SizedElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit SearchBarItem(QQuickItem *parent = nullptr);
    ~SearchBarItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    bool isViewOpen() const { return view_ != nullptr; }
    void openView();
    void closeView(std::optional<QString> text);
    // For tests and tools.
    QQuickItem *viewItem() const { return view_; }
    fields::FieldEditor *viewEditor() const { return editor_; }
    QString barText() const { return text_; }
    const std::vector<ContentSlot *> &suggestionSlots() const { return suggestions_; }
    // The scrolling viewport of the suggestions (a Flickable) while the view is open.
    QQuickItem *suggestionList() const { return list_; }
    Surface *barSurface() const { return bar_; }
    Surface *viewSurface() const { return viewSurface_; }
    ContentSlot *barLabel() const { return label_; }

    QSizeF sizeFor(const BoxConstraints &constraints) override;

Q_SIGNALS:
    void widgetChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void refresh();
    void readControl(const Control &c);
    void applyBarLook();
    void applyText(const QString &text, bool fromUser);
    void updateSuggestions();
    void layoutView();
    void invokeMethod(const QString &name, const Value &args, MethodReply reply);
    bool hasEvent(const char *name) const;
    void send(const char *name, const Value &data = Value());

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    int methodHandle_ = -1;

    Surface *bar_ = nullptr;
    ContentSlot *leading_ = nullptr;
    ContentSlot *label_ = nullptr; // the text, or the hint
    std::vector<ContentSlot *> trailing_;

    QPointer<QQuickItem> view_;
    Surface *viewSurface_ = nullptr;
    ContentSlot *viewLeading_ = nullptr;
    std::vector<ContentSlot *> viewTrailing_;
    QQuickItem *editorBox_ = nullptr;
    fields::FieldEditor *editor_ = nullptr;
    QQuickItem *viewHint_ = nullptr;
    QQuickItem *divider_ = nullptr;
    QQuickItem *list_ = nullptr; // a Flickable holding the suggestions
    QQuickItem *listContent_ = nullptr;
    std::vector<ContentSlot *> suggestions_;
    std::vector<int64_t> suggestionIds_;
    QPointer<QWindow> watched_;

    QString text_;      // the controller's text
    QString lastValue_; // the last "value" read
    fields::Capitalization capitalization_ = fields::Capitalization::None;
    fields::SearchBarLook look_;
    EdgeInsets barPadding_{8, 0, 8, 0};
    fields::SearchViewLook viewLook_;
    QString lastFocusToken_, lastBlurToken_;
    bool hovered_ = false;
    bool fullScreen_ = false;
    bool barFocused_ = false;
};

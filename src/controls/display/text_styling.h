#pragma once

// Text styling for the Text element: resolves a text control's style (the default text style in
// effect where the text is, "theme_style", "style" and the per-control overrides) and writes the
// result onto the element's Text item, builds rich text from spans and routes the spans' pointer
// events. The default text style is the content style of an enclosing slot
// (render/content_style.h: a list tile's title, a button's label) merged over the theme's body
// medium. Type-scale styles and component themes for other elements are the kit's (KitStyles).
//
// The Text element is a bare Qt Quick Text driven from here (render/native_element.h): `apply`
// runs once with its first values, while the item is still being made, and again after each
// batch of changes, so a plain text costs one call when it is made and nothing else.

#include "models/control.h"
#include "utils/spans.h"
#include "utils/text_style.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ControlWidget;
class QQuickItem;
class ThemeObject;

class TextStyling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TextStyling(QObject *parent = nullptr) : QObject(parent) {}

    // Resolves the Text control of `widget` and writes text, format, font, color, alignment,
    // wrapping, line limit and elision onto `text` (a QtQuick Text). Selectable text gets an edit
    // over `text` (its "__edit") that draws it; `text` then only keeps the layout.
    static void apply(QQuickItem *text, ControlWidget *widget);

    // The text of the selection inside a SelectionArea (or null when cleared), sent as its
    // "change" event; also "selection_change" for a selectable Text. `cause` names what moved it.
    Q_INVOKABLE void selectionChanged(ControlWidget *widget, QQuickItem *edit, const QString &cause) const;
    // Whether a SelectionArea control encloses the widget's control.
    Q_INVOKABLE bool insideSelectionArea(ControlWidget *widget) const;

    // The text style a Text control shown at `item` resolves to (before spans): its own style
    // over the default text style there.
    static TextStyle resolveTextStyle(const Control &control, const ThemeObject *theme, const QQuickItem *item);
};

// Routes the pointer events of one text's spans ("click", "enter", "exit" and the click cursor).
// Made only for texts whose spans handle taps or hovers; the rich text's links name the span by
// its index here.
class SpanRouter : public QObject {
    Q_OBJECT

public:
    explicit SpanRouter(QQuickItem *text);

    // Forgets the spans (before the text is built again).
    void reset();
    // Keeps `span` (without its nested spans) and answers its link.
    QString linkFor(const TextSpan &span);
    // Listens to the links of `item` (the text, or the selectable text's edit).
    void connectTo(QQuickItem *item);
    void setControl(Control *control);
    bool empty() const { return spans_.empty(); }

private Q_SLOTS:
    void onLinkActivated(const QString &link);
    void onLinkHovered(const QString &link);

private:
    int indexOf(const QString &link) const;

    QQuickItem *text_;
    QPointer<Control> control_; // the text control: its session sends the span events
    std::vector<TextSpan> spans_;
    std::vector<QQuickItem *> connected_;
    int hovered_ = -1;
};

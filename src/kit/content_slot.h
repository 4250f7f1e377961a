#pragma once

// Slots: the parts of a control that show something simple or any control in its place. A list
// tile's leading part is an icon code or a control, its title a text or a control; buttons,
// chips and bars have the same parts.
//   - IconSlot: an icon code is a glyph (KitGlyph.qml) of `iconSize` in `iconColor`;
//   - TextSlot: a text is a label (KitLabel.qml) in `textStyle`, at most `lineLimit` lines;
//   - either: a control is shown through a ControlWidget, and the slot's style becomes the
//     content style of everything inside (render/content_style.h): a Text control there takes
//     `textStyle` as its default, an Icon control `iconColor` and `iconSize`.
// A slot makes only what it shows: nothing while empty, then the glyph, the label or the
// ControlWidget, which it swaps when the kind of its content changes (a ControlWidget handed
// another control keeps its element when it can).
//
// Styles: `textStyle` is a text-style map merged over the type-scale `role` (read against the
// theme of `widget`, again when the theme changes), or a style resolved in C++
// (`QVariant::fromValue(TextStyle)`), which is used as it is. C++ owners set resolved values.
//
// Layout: owners that lay out by the box model measure the slot (`measure`) and set its geometry;
// the content is placed at the slot's size. `layoutChanged` asks the owner to lay out again.
// Otherwise (a slot in an element file's own layout) the slot takes the content's natural size as
// its implicit size.

#include "render/box_layout.h"
#include "render/content_style.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Control;
class ControlWidget;

class ContentSlot : public QQuickItem, public LayoutHost {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY styleChanged)
    Q_PROPERTY(QVariant textStyle READ textStyle WRITE setTextStyle NOTIFY styleChanged)
    Q_PROPERTY(QColor iconColor READ iconColor WRITE setIconColor NOTIFY styleChanged)
    Q_PROPERTY(double iconSize READ iconSize WRITE setIconSize NOTIFY styleChanged)
    Q_PROPERTY(int lineLimit READ lineLimit WRITE setLineLimit NOTIFY styleChanged)

public:
    enum class Kind { Empty, Glyph, Label, Control };

    ~ContentSlot() override;

    // The element's ControlWidget: its theme, and the session that knows the icons.
    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    QVariant value() const { return value_; }
    void setValue(const QVariant &value);
    // From C++: the content itself.
    void setText(const QString &text);
    void setIconCode(int64_t code);
    void setControl(Control *control);
    void clear();

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    // What the slot shows: the label, the glyph or the ControlWidget (null while empty).
    QQuickItem *contentItem() const { return content_; }
    ControlWidget *childWidget() const;

    QString role() const { return role_; }
    void setRole(const QString &role);
    QVariant textStyle() const { return textStyle_; }
    void setTextStyle(const QVariant &style);
    // From C++: a resolved text style (none: the role's style).
    void setResolvedTextStyle(std::optional<TextStyle> style);
    QColor iconColor() const { return iconColor_; }
    void setIconColor(const QColor &color);
    double iconSize() const { return iconSize_; }
    void setIconSize(double size);
    int lineLimit() const { return lineLimit_; }
    void setLineLimit(int lines);
    // The style in effect (what the label draws with and what controls inside inherit).
    const ContentStyle::Values &style() const { return style_; }

    // The size under `constraints` (box model); the owner then sets the slot's geometry.
    QSizeF measure(const BoxConstraints &constraints);
    // An owner that measures and places the slot says so: the slot then keeps no implicit size
    // (which would cost a measure of a control inside at every change).
    void setMeasuredByOwner(bool owned);
    // The distance from the top to the baseline of the first line, of a label or of a control
    // whose element has one (a Text), with a line's extra height shared above and below the
    // glyphs in the proportion of their ascent and descent; none for anything else.
    std::optional<double> baseline() const;

    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void widgetChanged();
    void valueChanged();
    void contentChanged();
    void styleChanged();
    // The content's size preferences changed: the owner lays out again.
    void layoutChanged();

protected:
    explicit ContentSlot(QQuickItem *parent = nullptr);
    // Whether the slot shows this kind of plain value (IconSlot icon codes, TextSlot texts).
    virtual bool acceptsGlyph() const = 0;

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void show(Kind kind, Control *control, const QString &text, int64_t iconCode);
    void drop();
    void resolveStyle();
    void applyStyle();
    void applyGlyph();
    void contentSizeChanged();

    QPointer<ControlWidget> widget_;
    QVariant value_;
    Kind kind_ = Kind::Empty;
    QQuickItem *content_ = nullptr;
    QString text_;
    int64_t iconCode_ = 0;

    QString role_ = QStringLiteral("bodyMedium");
    QVariant textStyle_;
    std::optional<TextStyle> resolved_; // set from C++
    QColor iconColor_;
    double iconSize_ = 0;
    int lineLimit_ = 0;
    ContentStyle::Values style_;
    bool measuring_ = false;
    bool measuredByOwner_ = false;
};

// A slot for an icon code or a control.
class IconSlot : public ContentSlot {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IconSlot(QQuickItem *parent = nullptr) : ContentSlot(parent) {}

protected:
    bool acceptsGlyph() const override { return true; }
};

// A slot for a text or a control.
class TextSlot : public ContentSlot {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TextSlot(QQuickItem *parent = nullptr) : ContentSlot(parent) {}

protected:
    bool acceptsGlyph() const override { return false; }
};

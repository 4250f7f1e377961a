#pragma once

// FieldBorder: the container of a text field's decoration, painted in one pass: the fill (with
// the hover state layer over it), then the border: an outline with a rounded rectangle that
// leaves a gap in its top edge for the floating label, an underline along the bottom (its top
// corners rounded), or none. The kit's Surface draws closed shapes only; the notched outline is
// the decoration's own. Values come resolved from TextFieldItem.

#include <QColor>
#include <QQuickPaintedItem>

namespace fields {

enum class BorderKind { Outline, Underline, None };

struct BorderLook {
    BorderKind kind = BorderKind::Outline;
    QColor color = Qt::black;
    double width = 1; // 0: no line
    double radius = 4;
    QColor fill;                     // invalid: none
    QColor stateLayer;               // invalid: none
    double gapStart = 0, gapEnd = 0; // the notch along the top edge (outline only); empty: none
    friend bool operator==(const BorderLook &, const BorderLook &) = default;
};

class FieldBorder : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit FieldBorder(QQuickItem *parent = nullptr);

    const BorderLook &look() const { return look_; }
    void setLook(const BorderLook &look);

    void paint(QPainter *painter) override;

private:
    BorderLook look_;
};

} // namespace fields

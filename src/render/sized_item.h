#pragma once

// SizedItem: the root item of an element that sizes itself for its host's constraints
// (SizedElement) and places its parts in the polish that follows. The host measures it with
// sizeFor() (the parts measured, nothing placed), then gives it a size; the item places its parts
// for the constraints it was measured under when the size is the one it measured, else tightly
// for the size it got. A change of size polishes it again.
//
// The subclass answers layout(constraints, place) and may follow a change of its size
// (sizeChanged, before the polish).

#include "render/box_layout.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SizedItem : public QQuickItem, public SizedElement {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SizedItem(QQuickItem *parent = nullptr) : QQuickItem(parent) {}

    QSizeF sizeFor(const BoxConstraints &constraints) final;

protected:
    // The item's size under `constraints`; with `place`, its parts are placed for it.
    virtual QSizeF layout(const BoxConstraints &constraints, bool place) = 0;
    // The item's size changed to `size` (it is polished next).
    virtual void sizeChanged(QSizeF size) { Q_UNUSED(size) }

    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    std::optional<BoxConstraints> constraints_;
    QSizeF measured_;
};

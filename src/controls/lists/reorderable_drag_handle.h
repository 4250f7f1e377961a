#pragma once

// ReorderableDragHandleItem: the element of "ReorderableDragHandle" (ReorderableDragHandleControl.qml).
// It shows its "content" at the content's own size and makes it a place where dragging the row it
// stands in starts: the reorderable list around it watches the presses inside the handle
// (reorderable_list_layout.h), so a button in the content does not keep the drag from starting.
//
// The handle needs a row of a reorderable list above it; elsewhere (or in the list's header or
// footer) it shows "ReorderableDragHandle must be placed inside ReorderableListView.", and
// without visible content "ReorderableDragHandle.content must be set and visible".

#include "render/single_child_host.h"

#include <QtQml/qqmlregistration.h>

class ReorderableListLayout;

class ReorderableDragHandleItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReorderableDragHandleItem(QQuickItem *parent = nullptr);

    // Whether a drag may start here ("disabled" not set on the handle or above it).
    bool dragEnabled() const;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Shows the error element when the handle stands in no row of a reorderable list.
    void checkScope();
    void scheduleScopeCheck();

    bool checkScheduled_ = false;
};

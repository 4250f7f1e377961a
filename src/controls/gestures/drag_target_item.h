#pragma once

// "DragTarget": a place that Draggables of its group are dropped on. It tells the Python program
// what hovers it and what is dropped: "will_accept" (whether the groups match) when a drag
// enters, "move" while an accepted drag moves over it, "leave" when a drag leaves without being
// dropped, and "accept" on the drop. Positions are those of the dragged feedback's top-left
// corner: "g" in window coordinates, "l" in the target's own. How the target looks while
// something hovers it is the program's business (the events let it restyle the content).
//
// Every target enters itself in the list the drag sessions search (`targetsAt`).

#include "protocol/value.h"
#include "render/single_child_host.h"

#include <QString>

#include <cstdint>
#include <vector>

class QQuickWindow;

// What a Draggable carries while dragged: its control id and its group.
struct DraggableData {
    int64_t sourceId = 0;
    QString group;
};

class DragTargetItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DragTargetItem(QQuickItem *parent = nullptr);
    ~DragTargetItem() override;

    // The targets in `window` that show their content under `point` (scene coordinates), the
    // innermost first.
    static std::vector<DragTargetItem *> targetsAt(const QQuickWindow *window, QPointF point);

    // A drag entered: "will_accept"; whether the groups match.
    bool enter(const DraggableData &data);
    // An accepted drag moved: "move".
    void move(const DraggableData &data, QPointF feedbackTopLeft);
    // A drag left without being dropped here: "leave".
    void leave(const DraggableData &data);
    // An accepted drag was dropped here: "accept".
    void accept(const DraggableData &data, QPointF feedbackTopLeft);

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override { return key == u"group"; }
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

private:
    ValueMap where(const DraggableData &data, QPointF feedbackTopLeft) const;
    void send(const QString &name, const Value &data);

    QString group_ = QStringLiteral("default");
};

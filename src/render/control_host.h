#pragma once

// ControlHost: the base of items that lay out the controls of one list property (the flex lines,
// the stack, the test host). It keeps one ControlWidget per row of the property's list model and
// follows the model row by row: an added control makes one ControlWidget, a removed one retires
// its ControlWidget (its element waits in the park in case the control moved to another parent),
// a moved one keeps its ControlWidget and element. Subclasses give the layout: `sizeFor` (the
// host's own size under constraints) and `layoutChildren` (placing the children in the host's
// size), reading each child through the host contract (box_layout.h): `takesSpace`, `measure`,
// `flex`, `positionEdges`. Children are laid out under the constraints the host itself was
// measured with (or its size, when nothing measured it), as the box model has it.

#include "render/box_layout.h"
#include "models/control_list_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class Control;
class ControlWidget;

class ControlHost : public QQuickItem, public LayoutHost, public SizedElement {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlListModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit ControlHost(QQuickItem *parent = nullptr);
    ~ControlHost() override;

    ControlListModel *model() const { return model_; }
    void setModel(ControlListModel *model);

    // The children in list order, one per row (invisible controls included; they take no space).
    const std::vector<ControlWidget *> &widgets() const { return widgets_; }

    void childLayoutChanged(ControlWidget *child) override;
    QSizeF sizeFor(const BoxConstraints &constraints) final;

Q_SIGNALS:
    void modelChanged();

protected:
    // The host's size under `constraints`; with `place`, the children are also positioned and
    // sized (inside that size).
    virtual QSizeF layout(const BoxConstraints &constraints, bool place) = 0;
    // The children or their preferences changed: the host's own size may differ.
    void invalidate();

    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void moveRows(int first, int last, int destination);
    void changeRows(int first, int last);
    void reset();
    void restack(size_t index);
    void onOwnerChanged(const QStringList &keys);

    QPointer<ControlListModel> model_;
    QPointer<Control> owner_;
    std::vector<ControlWidget *> widgets_;
    size_t wrapperRows_ = 0; // rows that hold component wrappers
    std::optional<BoxConstraints> constraints_; // the last measure's
    QSizeF measuredSize_;
};

/*
 * Presents one property of its owning control as rows. Every read goes back to the owner's current
 * value, so the model keeps no copy and relies on the owner calling the begin/end pairs around
 * each edit. A tree list gives one row per item, holding its control or null; a single control
 * gives one row; a plain list gives rows whose control is null.
 */
#include "models/control_list_model.h"

#include "models/control.h"

ControlListModel::ControlListModel(Control *owner, std::string key)
    : QAbstractListModel(owner), owner_(owner), key_(std::move(key))
{
}

const PropertyValue *ControlListModel::items() const
{
    return owner_->property(key_);
}

int ControlListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a child index has no rows.
    if (parent.isValid())
        return 0;
    const PropertyValue *v = items();
    if (!v)
        return 0;
    if (const PropertyList *list = v->treeList())
        return int(list->size());
    if (v->isControl())
        return 1;
    if (v->plain().isList())
        return int(v->plain().list().size());
    return 0;
}

Control *ControlListModel::controlAt(int row) const
{
    const PropertyValue *v = items();
    if (!v || row < 0)
        return nullptr;
    if (const PropertyList *list = v->treeList())
        return size_t(row) < list->size() ? (*list)[size_t(row)].control() : nullptr;
    // Outside a tree list, only a single control has a row, at 0; a plain list gives null for
    // every row.
    return row == 0 ? v->control() : nullptr;
}

QVariant ControlListModel::data(const QModelIndex &index, int role) const
{
    // Rows are checked against the live count because the property may have changed since the view
    // asked.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    Control *c = controlAt(index.row());
    switch (role) {
    case ControlRole: return QVariant::fromValue(static_cast<QObject *>(c));
    // -1 marks a row that holds no control.
    case ControlIdRole: return c ? QVariant(qint64(c->id())) : QVariant(qint64(-1));
    default: return {};
    }
}

QHash<int, QByteArray> ControlListModel::roleNames() const
{
    return {{ControlRole, "control"}, {ControlIdRole, "controlId"}};
}

void ControlListModel::beginInsert(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void ControlListModel::endInsert()
{
    endInsertRows();
    Q_EMIT countChanged();
}

void ControlListModel::beginRemove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void ControlListModel::endRemove()
{
    endRemoveRows();
    Q_EMIT countChanged();
}

// Moving row 1 to 3 asks Qt for destination 4, while moving row 3 to 1 asks for 1. When from
// equals to, the destination equals the source and Qt refuses the move, which gives the false
// result.
bool ControlListModel::beginMove(int from, int to)
{
    // Qt names the row before which the moved row lands, counted before the move.
    return beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
}

void ControlListModel::endMove()
{
    endMoveRows();
}

void ControlListModel::rowChanged(int row)
{
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

void ControlListModel::beginReset()
{
    beginResetModel();
}

void ControlListModel::endReset()
{
    endResetModel();
    Q_EMIT countChanged();
}

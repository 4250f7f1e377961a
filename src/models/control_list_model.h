#pragma once

// A list-valued property of a control as a list model: one row per item, in order. Patch
// operations on the list edit the model in place (one inserted, removed or moved row per
// operation), so a view of 10 000 children creates one element when one child is added, and a
// moved child keeps its element. Replacing the whole property resets the model.
//
// A property that holds a single control reads as one row; anything else that is not a list
// reads as no rows.

#include <QAbstractListModel>

#include <string>

class Control;
class PropertyValue;

class ControlListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ControlRole = Qt::UserRole + 1, // the item's Control, or null for a plain value
        ControlIdRole,                  // its id, or -1
    };

    ControlListModel(Control *owner, std::string key);

    const std::string &key() const { return key_; }
    int count() const { return rowCount(); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Control *controlAt(int row) const;

    // Called by the owning control around in-place edits of the list.
    void beginInsert(int row);
    void endInsert();
    void beginRemove(int row);
    void endRemove();
    // Moves the row at `from` so that it ends up at `to`. Returns false when nothing moves.
    bool beginMove(int from, int to);
    void endMove();
    void rowChanged(int row);
    void beginReset();
    void endReset();

Q_SIGNALS:
    void countChanged();

private:
    const PropertyValue *items() const;

    Control *owner_;
    std::string key_;
};

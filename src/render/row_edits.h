#pragma once

// The row edits of a child-list model (a control's "controls"), handed to a host's handlers: rows
// inserted, removed, moved or changed (first and last row, inclusive) and a reset. Hosts that edit
// their children in place rather than rebuilding them connect through this.

#include <QAbstractItemModel>

template <typename Host> struct RowEditHandlers {
    void (Host::*insert)(int first, int last);
    void (Host::*remove)(int first, int last);
    void (Host::*move)(int first, int last, int destination);
    void (Host::*change)(int first, int last);
    void (Host::*reset)();
};

template <typename Host> void connectRowEdits(QAbstractItemModel *model, Host *host, const RowEditHandlers<Host> &h)
{
    QObject::connect(model, &QAbstractItemModel::rowsInserted, host,
                     [host, f = h.insert](const QModelIndex &, int first, int last) { (host->*f)(first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, host,
                     [host, f = h.remove](const QModelIndex &, int first, int last) { (host->*f)(first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsMoved, host,
                     [host, f = h.move](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                         (host->*f)(first, last, to);
                     });
    QObject::connect(model, &QAbstractItemModel::dataChanged, host,
                     [host, f = h.change](const QModelIndex &top, const QModelIndex &bottom) {
                         (host->*f)(top.row(), bottom.row());
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, host, [host, f = h.reset] { (host->*f)(); });
}

/*
 * setValue stores a status and emits changed only when it differs; processBootStatus returns one
 * instance made on first use.
 */
#include "models/boot_status.h"

ObservableBootStatus::ObservableBootStatus(BootStatus initial, QObject *parent)
    : QObject(parent), value_(std::move(initial))
{
}

void ObservableBootStatus::setValue(const BootStatus &status)
{
    if (status == value_)
        return;
    value_ = status;
    Q_EMIT changed();
}

ObservableBootStatus &processBootStatus()
{
    static ObservableBootStatus status;
    return status;
}

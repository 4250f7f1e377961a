/*
 * Base service, holding a guarded pointer to its control.
 */
#include "render/mivo_service.h"

#include "models/control.h"

MivoService::MivoService(Control &control, QObject *parent) : QObject(parent), control_(&control) {}

#pragma once

// The table of built-in service types: type name → the function that makes the service. A row
// whose function is still null has no service yet; the lookup then fails with
// "Unknown service: <type>".

#include <span>
#include <string_view>

class Control;
class MivoService;
class QObject;

using ServiceFactory = MivoService *(*)(Control &control, QObject *parent);

struct CoreServiceRow {
    const char *typeName;
    ServiceFactory make;
};

std::span<const CoreServiceRow> coreServiceTable();
// The factory of a built-in service type; null for other names and for services not built yet.
ServiceFactory findCoreServiceFactory(std::string_view typeName);

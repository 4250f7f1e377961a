#pragma once

// The table of built-in service types: type name → the function that makes the service. The
// services register their makers (services/core_services.h) when the application starts; a type
// without one has no service yet, and the lookup then fails with "Unknown service: <type>".

#include <span>
#include <string_view>

class Control;
class MivoService;
class QObject;

using ServiceFactory = MivoService *(*)(Control &control, QObject *parent);

struct CoreServiceRow {
    const char *typeName;
    ServiceFactory make = nullptr;
};

std::span<const CoreServiceRow> coreServiceTable();
// Sets the maker of a built-in service type; false (and nothing set) for a name that is not one.
bool registerCoreServiceFactory(std::string_view typeName, ServiceFactory make);
// The factory of a built-in service type; null for other names and for services not built yet.
ServiceFactory findCoreServiceFactory(std::string_view typeName);

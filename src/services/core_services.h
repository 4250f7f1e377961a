#pragma once

// Registers the makers of the built-in services that exist with the service table
// (render/core_service_table.h). The application calls it once before the first session starts;
// tests that need a built-in service call it too. Calling it again changes nothing.

void registerCoreServices();

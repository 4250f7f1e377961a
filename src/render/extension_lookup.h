#pragma once

// Lookups through a session's extensions: the application's, in order, then the core extension;
// the first answer wins. Without a session, the core extension alone answers.

#include "render/mivo_extension.h"
#include "render/mivo_service.h"

class MivoBackend;

// The built-in extension (one per process; it holds no state).
const MivoExtension &coreExtension();

// The element for `control`, or none: the caller shows "Unknown control: <type>".
std::optional<ElementSpec> findElement(const MivoBackend *backend, const ElementKey &key, const Control &control);
// The service for `control`, or null when no extension makes one (the service binding then
// fails with "Unknown service: <type>"). `extensions` are the application's.
MivoService *findService(const MivoExtensionList &extensions, Control &control, QObject *parent);
// The same as the service bindings take it, over the session's extensions.
ServiceMaker serviceMakerFor(const MivoBackend *backend);
std::optional<IconGlyph> findIcon(const MivoBackend *backend, int64_t code);

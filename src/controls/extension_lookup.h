#pragma once

// Lookups through a session's extension list, in order; the first answer wins.

#include "controls/mivo_extension.h"
#include "services/mivo_service.h"

class MivoBackend;

// The backend's list, or the core extension alone without a backend.
const MivoExtensionList &extensionsOf(const MivoBackend *backend);

// The element for `control`, or none: the caller shows "Unknown control: <type>".
std::optional<ElementSpec> findElement(const MivoExtensionList &extensions, const ElementKey &key, const Control &control);
// The service for `control`, or null when no extension makes one (the service binding then
// fails with "Unknown service: <type>").
MivoService *findService(const MivoExtensionList &extensions, Control &control, QObject *parent);
// The same as the service bindings take it, over the session's list.
ServiceMaker serviceMakerFor(const MivoBackend *backend);
std::optional<IconGlyph> findIcon(const MivoExtensionList &extensions, int64_t code);

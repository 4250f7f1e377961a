/*
 * Answers element, service and icon lookups by asking the application's extensions in order and
 * then the built-in core extension, returning the first non-empty answer. A null backend gives an
 * empty list, so only the core answers.
 */
#include "render/extension_lookup.h"

#include "backend/mivo_backend.h"
#include "render/mivo_core_extension.h"

namespace {

const MivoExtensionList &applicationExtensions(const MivoBackend *backend)
{
    // The static empty list gives a reference that stays valid when there is no backend.
    static const MivoExtensionList none;
    return backend ? backend->extensions() : none;
}

} // namespace

const MivoExtension &coreExtension()
{
    // A function-local static, built on first call and shared by every lookup.
    static const MivoCoreExtension core;
    return core;
}

std::optional<ElementSpec> findElement(const MivoBackend *backend, const ElementKey &key, const Control &control)
{
    // The first extension that yields an element wins; later extensions and the core are not
    // asked.
    for (const auto &extension : applicationExtensions(backend))
        if (auto elementSpec = extension->createWidget(key, control))
            return elementSpec;
    return coreExtension().createWidget(key, control);
}

MivoService *findService(const MivoExtensionList &extensions, Control &control, QObject *parent)
{
    for (const auto &extension : extensions)
        if (MivoService *service = extension->createService(control, parent))
            return service;
    return coreExtension().createService(control, parent);
}

ServiceMaker serviceMakerFor(const MivoBackend *backend)
{
    // The list is fixed for the session; a copy keeps it valid as long as the maker.
    MivoExtensionList extensions = applicationExtensions(backend);
    // Each call of the maker searches the captured list and then the core, like findService.
    return [extensions](Control &control, QObject *parent) { return findService(extensions, control, parent); };
}

std::optional<IconGlyph> findIcon(const MivoBackend *backend, int64_t code)
{
    // Extensions are asked before the core, so an extension can answer a code the core also knows.
    for (const auto &extension : applicationExtensions(backend))
        if (auto glyph = extension->iconGlyph(code))
            return glyph;
    return coreExtension().iconGlyph(code);
}

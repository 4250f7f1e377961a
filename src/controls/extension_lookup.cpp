/*
 * Walks a session's extension list in order, asking each extension for an element, a service or an
 * icon glyph, and returns the first answer that is not empty. Without a backend, the list holds
 * the core extension alone; it is built once as a function-local static and shared by all later
 * calls.
 */
#include "controls/extension_lookup.h"

#include "backend/mivo_backend.h"
#include "controls/mivo_core_extension.h"


const MivoExtensionList &extensionsOf(const MivoBackend *backend)
{
    if (backend)
        return backend->extensions();
    // Being static, the list outlives the call, so returning it by reference stays valid.
    static const MivoExtensionList coreOnly{std::make_shared<MivoCoreExtension>()};
    return coreOnly;
}

std::optional<ElementSpec> findElement(const MivoExtensionList &extensions, const ElementKey &key, const Control &control)
{
    // Order matters: an earlier extension that answers for a key hides any later one that would
    // answer too.
    for (const auto &extension : extensions)
        if (auto elementSpec = extension->createWidget(key, control))
            return elementSpec;
    return std::nullopt;
}

MivoService *findService(const MivoExtensionList &extensions, Control &control, QObject *parent)
{
    for (const auto &extension : extensions)
        if (MivoService *service = extension->createService(control, parent))
            return service;
    return nullptr;
}

ServiceMaker serviceMakerFor(const MivoBackend *backend)
{
    // The list is fixed for the session; a copy keeps it valid as long as the maker.
    MivoExtensionList extensions = extensionsOf(backend);
    return [extensions](Control &control, QObject *parent) { return findService(extensions, control, parent); };
}

std::optional<IconGlyph> findIcon(const MivoExtensionList &extensions, int64_t code)
{
    for (const auto &extension : extensions)
        if (auto glyph = extension->iconGlyph(code))
            return glyph;
    return std::nullopt;
}

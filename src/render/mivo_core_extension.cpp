/*
 * Answers for built-in types by looking the control's type name up in the core tables. A type
 * whose element file does not exist counts as unknown, so the lookup answers nothing rather than a
 * missing file.
 */
#include "render/mivo_core_extension.h"

#include "render/core_control_table.h"
#include "render/core_service_table.h"
#include "models/control.h"

std::optional<ElementSpec> MivoCoreExtension::createWidget(const ElementKey &key, const Control &control) const
{
    const ElementType *type = findCoreElementType(control.type());
    if (!type || !elementFileExists(*type))
        return std::nullopt;
    return ElementSpec{type, applyKeyRule(type->keyRule, key, control.id())};
}

MivoService *MivoCoreExtension::createService(Control &control, QObject *parent) const
{
    ServiceFactory make = findCoreServiceFactory(control.type());
    return make ? make(control, parent) : nullptr;
}

std::optional<IconGlyph> MivoCoreExtension::iconGlyph(int64_t code) const
{
    return coreIconGlyph(code);
}

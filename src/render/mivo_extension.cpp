/*
 * The default operations answer nothing, so a subclass overrides only what it knows; applyKeyRule
 * turns a type's key rule into the element key.
 */
#include "render/mivo_extension.h"

std::optional<ElementSpec> MivoExtension::createWidget(const ElementKey &, const Control &) const
{
    return std::nullopt;
}

MivoService *MivoExtension::createService(Control &, QObject *) const
{
    return nullptr;
}

std::optional<IconGlyph> MivoExtension::iconGlyph(int64_t) const
{
    return std::nullopt;
}

ElementKey applyKeyRule(KeyRule rule, const ElementKey &key, int64_t controlId)
{
    switch (rule) {
    case KeyRule::Plain:
    case KeyRule::PlainPlus: return key;
    // For example, control 7 with no key gets the key for id 7, and with a key it keeps that key.
    case KeyRule::Default: return key.isNone() ? ElementKey::controlId(controlId) : key;
    case KeyRule::Fixed: return ElementKey::controlId(controlId);
    }
    return key;
}

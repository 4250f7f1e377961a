#pragma once

// The extension that knows every built-in control and service type (core_control_table.cpp,
// core_service_table.cpp) and the two built-in icon tables. It holds no state.

#include "render/mivo_extension.h"

class MivoCoreExtension : public MivoExtension {
public:
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override;
    MivoService *createService(Control &control, QObject *parent) const override;
    std::optional<IconGlyph> iconGlyph(int64_t code) const override;
};

#pragma once

// Extensions turn a control into the element that draws it, a service control into the service
// that serves it, and an icon code into a glyph. Each operation answers nothing for what the
// extension does not know. The session keeps the application's extensions; lookups
// (extension_lookup.h) ask them in order and the core extension (`MivoCoreExtension`) last, so an
// application extension that answers for a built-in type name replaces the built-in element.

#include "backend/extension_list.h"
#include "render/element_key.h"
#include "utils/icons.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Control;
class MivoService;
class QObject;

// How the element key of a control is made from the key its ControlWidget derived from the
// control's "key" property.
enum class KeyRule : uint8_t {
    Plain,     // that key, possibly none
    Default,   // that key, or "control_<id>" when there is none
    Fixed,     // always "control_<id>"
    PlainPlus, // as Plain; the element does extra work when it is made
};

// Which common properties the element's ControlWidget applies around it.
enum class WrapperKind : uint8_t {
    Layout, // every common property (LayoutControl)
    Base,   // opacity, tooltip, text direction and expansion only (BaseControl)
    None,   // overlays and services: none
};

// One row of an element table: the QML file that draws a type's element. Several type names may
// share one element; the element reads the control's type name to pick its variant.
struct ElementType {
    const char *className; // "TextControl"
    // The element file; null means "qrc:/Harbolt/<className>.qml".
    const char *url = nullptr;
    KeyRule keyRule = KeyRule::Plain;
    WrapperKind wrapper = WrapperKind::Layout;
    // The family folder of a built-in element (src/controls/<family>/); null for others.
    const char *family = nullptr;
};

// What an extension answers for a control: the element type and the key the element gets.
struct ElementSpec {
    const ElementType *type = nullptr;
    ElementKey key;
};

class MivoExtension {
public:
    virtual ~MivoExtension() = default;

    // `key` is the key the ControlWidget derived from the control's "key" property (none when
    // the control has none).
    virtual std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const;
    // A new service for `control`, owned by `parent`, or null.
    virtual MivoService *createService(Control &control, QObject *parent) const;
    virtual std::optional<IconGlyph> iconGlyph(int64_t code) const;
};


// The element key an element type gets for `control` under the type's key rule.
ElementKey applyKeyRule(KeyRule rule, const ElementKey &key, int64_t controlId);

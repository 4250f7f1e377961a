#pragma once

// Readers of control properties for the declared types of element properties. A reader gets the
// stored property (null when absent) and answers the value to write, or an invalid QVariant for
// "not set" (the element's declared default is written then). A value of an unusable kind
// throws DecodeError: the control shows its error element.

#include <QMetaType>
#include <QVariant>

#include <string_view>

class Control;
class PropertyValue;
class ThemeObject;

struct ConvertContext {
    const Control &control;
    const ThemeObject *theme; // color texts name the roles of its scheme
};

using PropertyConverter = QVariant (*)(const PropertyValue *value, std::string_view key, const ConvertContext &context);

// The reader for a declared type; null when the type has none (the property is then not bound).
PropertyConverter converterFor(QMetaType type);
// Adds the reader of another declared type (a value type of a control family, say).
void registerPropertyConverter(QMetaType type, PropertyConverter convert);

// A stored property as QML sees a `var`: controls as objects, maps and lists as QVariantMap and
// QVariantList, scalars as themselves.
QVariant propertyToVariant(const PropertyValue *value);

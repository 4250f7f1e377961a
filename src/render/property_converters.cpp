/*
 * Maps the meta-type ids of declared element properties to readers that turn a stored
 * PropertyValue into the QVariant to write. Scalar readers go through plainValue and the read
 * helpers and answer an invalid QVariant when those yield nothing. The object reader unwraps
 * controls, and var, map and list properties get the recursive conversion of propertyToVariant.
 * The table is a function-local static that registerPropertyConverter extends at run time.
 */
#include "render/property_converters.h"

#include "render/control_access.h"
#include "render/theme_object.h"
#include "models/control.h"
#include "protocol/value_variant.h"
#include "utils/colors.h"

#include <QColor>
#include <QHash>

#include <limits>

namespace {

QVariant toBool(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    auto b = readBool(plainValue(v, key), key);
    return b ? QVariant(*b) : QVariant();
}

QVariant toInt(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    auto i = readInt(plainValue(v, key), key);
    if (!i)
        return {};
    // The integer read is checked against int's limits, so a value such as 3000000000 throws
    // instead of being truncated.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
        throw DecodeError("Invalid \"" + std::string(key) + "\" value: out of range");
    return QVariant(int(*i));
}

QVariant toLong(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    auto i = readInt(plainValue(v, key), key);
    return i ? QVariant(qlonglong(*i)) : QVariant();
}

QVariant toReal(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    auto d = readDouble(plainValue(v, key), key);
    return d ? QVariant(*d) : QVariant();
}

QVariant toText(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    auto s = readString(plainValue(v, key), key);
    return s ? QVariant(*s) : QVariant();
}

QVariant toColor(const PropertyValue *v, std::string_view key, const ConvertContext &context)
{
    const Value &plain = plainValue(v, key);
    // Without a theme, parseColorStrict is given no scheme.
    const ColorScheme *scheme = context.theme ? &context.theme->scheme() : nullptr;
    auto c = parseColorStrict(plain, scheme, key);
    return c ? QVariant(*c) : QVariant();
}

QVariant toObject(const PropertyValue *v, std::string_view key, const ConvertContext &)
{
    // A missing or null value yields a valid QVariant holding a null object, so the property is
    // set to null rather than reset to its declared default.
    if (!v || v->isNull())
        return QVariant::fromValue<QObject *>(nullptr);
    if (Control *c = v->control())
        return QVariant::fromValue<QObject *>(unwrapComponent(c));
    throw DecodeError("Invalid \"" + std::string(key) + "\" value: a control is expected");
}

QVariant toVar(const PropertyValue *v, std::string_view, const ConvertContext &)
{
    // Here a missing or null value is invalid, so the declared default is written.
    if (!v || v->isNull())
        return {};
    return propertyToVariant(v);
}

QHash<int, PropertyConverter> &table()
{
    // Float shares toReal, which produces a double; map and list share toVar.
    static QHash<int, PropertyConverter> t{
        {QMetaType::Bool, toBool},
        {QMetaType::Int, toInt},
        {QMetaType::LongLong, toLong},
        {QMetaType::Double, toReal},
        {QMetaType::Float, toReal},
        {QMetaType::QString, toText},
        {QMetaType::QColor, toColor},
        {QMetaType::QObjectStar, toObject},
        {QMetaType::QVariant, toVar},
        {QMetaType::QVariantMap, toVar},
        {QMetaType::QVariantList, toVar},
    };
    return t;
}

} // namespace

PropertyConverter converterFor(QMetaType type)
{
    // The exact type id is checked first, so a reader registered for a particular QObject pointer
    // type takes precedence over toObject.
    if (PropertyConverter c = table().value(type.id(), nullptr))
        return c;
    // A declared control type (`property Control content`) reads like QtObject.
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return toObject;
    return nullptr;
}

void registerPropertyConverter(QMetaType type, PropertyConverter convert)
{
    table().insert(type.id(), convert);
}

QVariant propertyToVariant(const PropertyValue *v)
{
    if (!v)
        return {};
    // A control is checked before maps and lists, and the plain value is converted last.
    if (Control *c = v->control())
        return QVariant::fromValue<QObject *>(unwrapComponent(c));
    if (const PropertyMap *m = v->treeMap()) {
        QVariantMap out;
        for (const auto &e : *m)
            out.insert(e.key.isString() ? e.key.toQString() : QString::number(e.key.toInt()), propertyToVariant(&e.value));
        return out;
    }
    if (const PropertyList *l = v->treeList()) {
        QVariantList out;
        out.reserve(qsizetype(l->size()));
        for (const PropertyValue &item : *l)
            out.append(propertyToVariant(&item));
        return out;
    }
    return toVariant(v->plain());
}

/*
 * Reads typed arguments out of a service method's Value map and turns a missing or mistyped
 * argument into an ArgumentError whose message names the argument. Every reader goes through
 * argument, so an args value that is not a map behaves as if each argument were null. The optional
 * readers return nullopt or a default on null and otherwise apply the same type checks as the
 * required ones. byteData and stringForm convert a value they are given rather than look one up,
 * and stringFormList applies stringForm to each item of a list argument.
 */
#include "services/service_args.h"

#include <QLocale>

#include <cmath>

// The message reads, for example, Invalid argument "text": Must not be null.
ArgumentError::ArgumentError(const char *name, const QString &message)
    : std::invalid_argument(
          QStringLiteral("Invalid argument \"%1\": %2").arg(QLatin1String(name), message).toStdString())
{
}

const Value &argument(const Value &args, const char *name)
{
    return args.isMap() ? args.map().value(name) : Value::null();
}

QString requiredString(const Value &args, const char *name)
{
    const Value &v = argument(args, name);
    if (v.isNull())
        throw ArgumentError(name, QStringLiteral("Must not be null"));
    if (!v.isString())
        throw ArgumentError(name, QStringLiteral("must be a string, not %1").arg(QLatin1String(v.typeName())));
    return v.toQString();
}

// Null and missing both give nullopt, but a present non-string still throws through
// requiredString.
std::optional<QString> optionalString(const Value &args, const char *name)
{
    if (argument(args, name).isNull())
        return std::nullopt;
    return requiredString(args, name);
}

bool requiredBool(const Value &args, const char *name)
{
    const Value &v = argument(args, name);
    if (v.isNull())
        throw ArgumentError(name, QStringLiteral("Must not be null"));
    if (!v.isBool())
        throw ArgumentError(name, QStringLiteral("must be a bool, not %1").arg(QLatin1String(v.typeName())));
    return v.toBool();
}

bool optionalBool(const Value &args, const char *name, bool defaultValue)
{
    // The default is used only for null or missing; a present non-bool throws rather than falling
    // back.
    return argument(args, name).isNull() ? defaultValue : requiredBool(args, name);
}

std::optional<double> optionalNumber(const Value &args, const char *name)
{
    const Value &v = argument(args, name);
    if (v.isNull())
        return std::nullopt;
    if (!v.isNumber())
        throw ArgumentError(name, QStringLiteral("must be a number, not %1").arg(QLatin1String(v.typeName())));
    return v.toDouble();
}

std::optional<int64_t> optionalInt(const Value &args, const char *name)
{
    const Value &v = argument(args, name);
    if (v.isNull())
        return std::nullopt;
    // A double with no fraction, such as 3.0, counts as the integer 3. Values like 3.5, NaN or
    // infinity fall through to the isInt check and throw.
    if (v.isDouble() && std::isfinite(v.toDouble()) && std::trunc(v.toDouble()) == v.toDouble())
        return int64_t(v.toDouble());
    if (!v.isInt())
        throw ArgumentError(name, QStringLiteral("must be an integer, not %1").arg(QLatin1String(v.typeName())));
    return v.toInt();
}

QByteArray byteData(const Value &value, const char *name, const QString &wrongKind)
{
    // Bytes pass through unchanged. A list must hold only integers from 0 to 255: [0, 255] gives
    // two bytes, while [256] or a non-int item fails with wrongKind.
    if (value.isBytes())
        return value.toByteArray();
    if (!value.isList())
        throw ArgumentError(name, wrongKind);
    QByteArray out;
    out.reserve(qsizetype(value.list().size()));
    for (const Value &item : value.list()) {
        if (!item.isInt() || item.toInt() < 0 || item.toInt() > 255)
            throw ArgumentError(name, wrongKind);
        out.append(char(uint8_t(item.toInt())));
    }
    return out;
}

QString stringForm(const Value &value)
{
    if (value.isString())
        return value.toQString();
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isInt())
        return QString::number(value.toInt());
    // FloatingPointShortest prints the fewest digits that read back as the same double, e.g. 0.1
    // rather than 0.10000000000000001.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Any other kind falls back to the value's debug text.
    return QString::fromStdString(value.toDebugString());
}

QStringList stringFormList(const Value &args, const char *name)
{
    const Value &v = argument(args, name);
    if (v.isNull())
        return {};
    if (!v.isList())
        throw ArgumentError(name, QStringLiteral("must be a list, not %1").arg(QLatin1String(v.typeName())));
    QStringList out;
    for (const Value &item : v.list())
        out.append(stringForm(item));
    return out;
}

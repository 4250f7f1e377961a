#pragma once

// Reading the argument map of a service method. A required argument that is missing, or any
// argument of the wrong kind, throws ArgumentError, whose text names the argument; the method
// then fails and changes nothing.

#include "protocol/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const char *name, const QString &message);
};

// The argument `name`; null when missing or when `args` is not a map.
const Value &argument(const Value &args, const char *name);

QString requiredString(const Value &args, const char *name);
std::optional<QString> optionalString(const Value &args, const char *name);
bool requiredBool(const Value &args, const char *name);
bool optionalBool(const Value &args, const char *name, bool defaultValue);
std::optional<double> optionalNumber(const Value &args, const char *name);
std::optional<int64_t> optionalInt(const Value &args, const char *name);

// Byte data: bytes, or a list of integers 0–255. Anything else fails with `wrongKind`.
QByteArray byteData(const Value &value, const char *name, const QString &wrongKind);

// The string form of a value for arguments read "in string form": a string as it is, numbers and
// booleans as their text, null as "null", other values in a compact readable form.
QString stringForm(const Value &value);
// A list whose elements are read in string form; null → empty; another kind fails.
QStringList stringFormList(const Value &args, const char *name);

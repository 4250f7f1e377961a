#pragma once

// Values at the QML edge: QML reads QVariants, the protocol speaks Values. Convert only what QML
// reads, where it reads it.

#include "protocol/value.h"

#include <QVariant>

// Maps become QVariantMap (integer keys as their decimal text), lists QVariantList, bytes
// QByteArray, date-times a UTC QDateTime, times of day QTime, durations their microseconds.
QVariant toVariant(const Value &value);

// The reverse for what QML hands back: null, bool, numbers (whole numbers of integer types stay
// integers; a double stays a double), strings, byte arrays, lists, maps, date-times and times.
Value fromVariant(const QVariant &variant);

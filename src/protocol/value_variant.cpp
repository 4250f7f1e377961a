/*
 * Converts between Value and QVariant in both directions, recursing through lists and maps so
 * nested data converts item by item. toVariant switches on the ValueType. fromVariant first
 * unwraps a QJSValue, then switches on the variant's type id and falls back to text conversion for
 * types it does not list. The round trip is not exact: map key types and order, durations and
 * seconds do not come back unchanged.
 */
#include "protocol/value_variant.h"

#include "protocol/date_time_text.h"

#include <QDateTime>
#include <QJSValue>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>

QVariant toVariant(const Value &value)
{
    switch (value.type()) {
    case ValueType::Null: return {};
    case ValueType::Bool: return value.toBool();
    // Integers always become qint64, whatever their range.
    case ValueType::Int: return QVariant::fromValue<qint64>(value.toInt());
    case ValueType::Double: return value.toDouble();
    case ValueType::String: return value.toQString();
    case ValueType::Bytes: return value.toByteArray();
    case ValueType::List: {
        QVariantList list;
        list.reserve(qsizetype(value.list().size()));
        for (const Value &item : value.list())
            list.append(toVariant(item));
        return list;
    }
    case ValueType::Map: {
        QVariantMap map;
        for (const auto &e : value.map())
            map.insert(e.key.isInt() ? QString::number(e.key.toInt()) : e.key.toQString(), toVariant(e.value));
        return map;
    }
    case ValueType::DateTime: return dateTimeToQt(value.dateTime());
    // Only hour and minute carry over, so seconds are zero.
    case ValueType::TimeOfDay: return QTime(value.timeOfDay().hour, value.timeOfDay().minute);
    // A duration leaves as plain microseconds, so fromVariant reads it back as an Int.
    case ValueType::Duration: return QVariant::fromValue<qint64>(value.duration().micros);
    }
    return {};
}

Value fromVariant(const QVariant &variant)
{
    // A QJSValue is unwrapped to an ordinary variant and converted again.
    if (variant.userType() == qMetaTypeId<QJSValue>())
        return fromVariant(variant.value<QJSValue>().toVariant());
    switch (variant.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return {};
    case QMetaType::Bool: return variant.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort: return Value(variant.toLongLong());
    case QMetaType::ULong:
    // Unsigned 64-bit values are cast to signed 64 bits.
    case QMetaType::ULongLong: return Value(static_cast<long long>(variant.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return variant.toDouble();
    case QMetaType::QString: return Value(variant.toString());
    case QMetaType::QByteArray: return Value::bytes(variant.toByteArray());
    case QMetaType::QDateTime: return Value(dateTimeFromQt(variant.toDateTime()));
    case QMetaType::QTime: {
        const QTime t = variant.toTime();
        return Value(TimeOfDayValue{t.hour(), t.minute()});
    }
    case QMetaType::QVariantList:
    // A QStringList converts through toList into a list of strings.
    case QMetaType::QStringList: {
        ValueList list;
        const QVariantList items = variant.toList();
        list.reserve(size_t(items.size()));
        for (const QVariant &item : items)
            list.append(fromVariant(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        ValueMap map;
        const QVariantMap items = variant.toMap();
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            map.insert(MapKey(Value(it.key())), fromVariant(it.value()));
        return map;
    }
    default: break;
    }
    // Any other type that Qt can turn into text becomes a string; the rest become null.
    if (variant.canConvert<QString>())
        return Value(variant.toString());
    return {};
}

#pragma once

// Protocol values written as JSON in tests. Integers stay integers, numbers with a fraction or
// exponent become doubles, and map keys made only of digits become integer keys (the patch
// tree index keys list positions by integers).

#include "protocol/value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <stdexcept>
#include <string>

namespace test_json {

inline Value fromJson(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return Value();
    case QJsonValue::Bool: return Value(v.toBool());
    case QJsonValue::Double: {
        const QVariant var = v.toVariant();
        if (var.typeId() == QMetaType::LongLong || var.typeId() == QMetaType::Int)
            return Value(static_cast<long long>(var.toLongLong()));
        return Value(v.toDouble());
    }
    case QJsonValue::String: return Value(v.toString());
    case QJsonValue::Array: {
        ValueList list;
        for (const QJsonValue &item : v.toArray())
            list.append(fromJson(item));
        return Value(std::move(list));
    }
    case QJsonValue::Object: {
        ValueMap map;
        const QJsonObject o = v.toObject();
        // QJsonObject sorts its keys; the tests that care about order say so in their data.
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool isInt = false;
            const long long k = it.key().toLongLong(&isInt);
            if (isInt)
                map.insert(MapKey(k), fromJson(it.value()));
            else
                map.insert(MapKey(it.key().toStdString()), fromJson(it.value()));
        }
        return Value(std::move(map));
    }
    }
    return Value();
}

} // namespace test_json

inline Value json(const char *text)
{
    QJsonParseError error;
    const QByteArray wrapped = QByteArray("[") + text + "]";
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("bad test JSON: " + error.errorString().toStdString() + " in " + text);
    return test_json::fromJson(doc.array().at(0));
}

inline ValueMap jsonMap(const char *text)
{
    return json(text).map();
}

/*
 * Keeps preferences in a JSON file {"version": 1, "values": {key: {kind: value}}}, where each
 * entry names its kind. Integers and doubles are stored as text so that no precision is lost and
 * nan and the infinities survive. Each public operation takes a lock file beside the store and
 * loads the whole file; changes write the whole map back through QSaveFile. An unparsable file is
 * renamed aside and treated as empty.
 */
#include "services/preferences_store.h"

#include "utils/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>

#include <cmath>
#include <memory>

namespace {

// Holds the store's lock file for one operation.
class StoreLock {
public:
    explicit StoreLock(const QString &storePath) : lock_(storePath + QStringLiteral(".lock"))
    {
        // Creates the directory first, because the lock file lives beside the store and cannot be
        // created in a missing directory.
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        // A holder that is alive keeps the lock for as long as an operation takes; one that died
        // (same host, its process gone) is detected at once and its lock taken over.
        lock_.setStaleLockTime(30'000);
        // Waits up to 10 seconds, then throws PreferencesError, which the service turns into the
        // call's error.
        if (!lock_.tryLock(10'000))
            throw PreferencesError("Cannot lock the preferences store " + storePath.toStdString());
    }

private:
    QLockFile lock_;
};

// The shortest text that reads back as the same double, e.g. 0.1 gives "0.1"; nan and the
// infinities get names because JSON numbers cannot hold them.
QString doubleText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// The inverse of doubleText; text that does not parse gives no value, so load drops the entry.
std::optional<double> doubleFromText(const QString &text)
{
    if (text == QLatin1String("nan"))
        return std::nan("");
    if (text == QLatin1String("inf"))
        return HUGE_VAL;
    if (text == QLatin1String("-inf"))
        return -HUGE_VAL;
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Expects a value that unsupportedKind accepts: anything not bool, int, double or string is
// written as a list of strings.
QJsonObject entryOf(const Value &value)
{
    QJsonObject entry;
    if (value.isBool()) {
        entry[QStringLiteral("bool")] = value.toBool();
    } else if (value.isInt()) {
        // Kept as text because JSON numbers are doubles and would round integers beyond 2^53.
        entry[QStringLiteral("int")] = QString::number(value.toInt());
    } else if (value.isDouble()) {
        entry[QStringLiteral("double")] = doubleText(value.toDouble());
    } else if (value.isString()) {
        entry[QStringLiteral("string")] = value.toQString();
    } else {
        QJsonArray list;
        for (const Value &item : value.list())
            list.append(item.toQString());
        entry[QStringLiteral("strings")] = list;
    }
    return entry;
}

// The stored value of one entry; null for an entry this version cannot read.
Value valueOf(const QJsonValue &json)
{
    const QJsonObject entry = json.toObject();
    // An entry must hold exactly one kind key; {} or {"int": "5", "bool": true} reads as null.
    if (entry.size() != 1)
        return {};
    const QString kind = entry.begin().key();
    const QJsonValue v = entry.begin().value();
    if (kind == QLatin1String("bool") && v.isBool())
        return Value(v.toBool());
    if (kind == QLatin1String("int") && v.isString()) {
        bool ok = false;
        const qlonglong i = v.toString().toLongLong(&ok);
        return ok ? Value(i) : Value();
    }
    if (kind == QLatin1String("double") && v.isString()) {
        const auto d = doubleFromText(v.toString());
        return d ? Value(*d) : Value();
    }
    if (kind == QLatin1String("string") && v.isString())
        return Value(v.toString());
    if (kind == QLatin1String("strings") && v.isArray()) {
        ValueList list;
        for (const QJsonValue &item : v.toArray())
            list.append(Value(item.toString()));
        return Value(std::move(list));
    }
    return {};
}

} // namespace

PreferencesStore::PreferencesStore(QString filePath) : filePath_(std::move(filePath)) {}

// Null when the value can be stored; otherwise the type name used in the error, or "list<T>" with
// T the type name of the first item that is not a string.
std::optional<QString> PreferencesStore::unsupportedKind(const Value &value)
{
    if (value.isBool() || value.isInt() || value.isDouble() || value.isString())
        return std::nullopt;
    if (value.isList()) {
        for (const Value &item : value.list())
            if (!item.isString())
                return QStringLiteral("list<%1>").arg(QLatin1String(item.typeName()));
        return std::nullopt;
    }
    return QString::fromLatin1(value.typeName());
}

ValueMap PreferencesStore::load() const
{
    QFile file(filePath_);
    // A missing file is an empty store, not an error.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw PreferencesError("Cannot read the preferences store " + filePath_.toStdString() + ": " +
                               file.errorString().toStdString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Only another program can leave such a file (ours are replaced whole). Keep it aside so
        // that the next write does not destroy what may still be recovered from it.
        file.close();
        // The timestamp suffix keeps earlier set-aside copies from being overwritten.
        const QString aside =
            filePath_ + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        qCWarning(lcServices).noquote() << "The preferences store " + filePath_ + " is unreadable (" +
                                               error.errorString() + "); moved to " + aside;
        QFile::rename(filePath_, aside);
        return {};
    }
    ValueMap values;
    const QJsonObject object = doc.object().value(QStringLiteral("values")).toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        Value v = valueOf(it.value());
        // Entries that valueOf cannot read are skipped, so the next save drops them from the file.
        if (!v.isNull())
            values.insert(it.key().toStdString(), std::move(v));
    }
    return values;
}

void PreferencesStore::save(const ValueMap &values) const
{
    QJsonObject object;
    for (const auto &entry : values)
        object.insert(entry.key.toQString(), entryOf(entry.value));
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("values"), object);
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        throw PreferencesError("Cannot write the preferences store " + filePath_.toStdString() + ": " +
                               file.errorString().toStdString());
    // Compact JSON; commit replaces the file only after all of it is written.
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!file.commit())
        throw PreferencesError("Cannot write the preferences store " + filePath_.toStdString() + ": " +
                               file.errorString().toStdString());
}

Value PreferencesStore::get(const QString &key) const
{
    StoreLock lock(filePath_);
    return load().value(key.toStdString());
}

bool PreferencesStore::contains(const QString &key) const
{
    StoreLock lock(filePath_);
    return load().contains(key.toStdString());
}

QStringList PreferencesStore::keys(const QString &prefix) const
{
    StoreLock lock(filePath_);
    QStringList out;
    for (const auto &entry : load()) {
        const QString key = entry.key.toQString();
        if (key.startsWith(prefix))
            out.append(key);
    }
    return out;
}

bool PreferencesStore::set(const QString &key, const Value &value)
{
    // An unsupported value returns false before the lock is taken or the file is read.
    if (unsupportedKind(value))
        return false;
    StoreLock lock(filePath_);
    ValueMap values = load();
    values.insert(key.toStdString(), value);
    save(values);
    return true;
}

bool PreferencesStore::remove(const QString &key)
{
    StoreLock lock(filePath_);
    ValueMap values = load();
    // Removing an absent key skips the write but still reports true.
    if (!values.remove(key.toStdString()))
        return true; // nothing to remove: the key is not stored, as asked
    save(values);
    return true;
}

bool PreferencesStore::clear()
{
    StoreLock lock(filePath_);
    // With no file the store is already empty, so none is created; otherwise an empty values
    // object replaces the content.
    if (!QFile::exists(filePath_))
        return true;
    save({});
    return true;
}

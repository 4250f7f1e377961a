/*
 * Turns each SharedPreferences call into a job on a PreferencesStore, checking the arguments on
 * the calling thread so that bad ones fail before any disk work. The job runs on a single-thread
 * pool and opens a fresh store on the file path each time. The result, or the exception's message,
 * is posted back to the application object's thread, where the reply is answered.
 */
#include "services/preferences_service.h"

#include "services/preferences_store.h"
#include "services/service_args.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <functional>

namespace {

// One worker thread for every store, so that operations run in the order they were asked. It
// belongs to the application and finishes its queue when the application ends.
QThreadPool *storeWorker()
{
    // The QPointer becomes null once the application destroys the pool, so a later call creates a
    // new pool instead of using a dangling pointer; an expiry of -1 keeps the single thread alive
    // between jobs.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
    }
    return pool;
}

} // namespace

PreferencesService::PreferencesService(Control &control, QString filePath, QObject *parent)
    : MethodService(control, QStringLiteral("SharedPreferences"), parent),
      filePath_(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

QString PreferencesService::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromLatin1(PreferencesStore::kFileName));
}

void PreferencesService::handle(const QString &method, const Value &args, MethodReply reply)
{
    std::function<Value(PreferencesStore &)> job;
    if (method == QLatin1String("set")) {
        const QString key = requiredString(args, "key");
        const Value &value = argument(args, "value");
        // Null is refused with an argument error rather than stored, and unsupported kinds throw
        // the listed message, so PreferencesStore::set never returns false through this service.
        if (value.isNull())
            throw ArgumentError("value", QStringLiteral("Must not be null"));
        if (const auto kind = PreferencesStore::unsupportedKind(value))
            throw std::invalid_argument(QStringLiteral("Unsupported SharedPreferences value type: %1. Supported: "
                                                       "String, bool, int, double, List<String>.")
                                            .arg(*kind)
                                            .toStdString());
        // key and value are captured by value because the job runs later on another thread.
        job = [key, value](PreferencesStore &store) { return Value(store.set(key, value)); };
    } else if (method == QLatin1String("get")) {
        const QString key = requiredString(args, "key");
        job = [key](PreferencesStore &store) { return store.get(key); };
    } else if (method == QLatin1String("contains_key")) {
        const QString key = requiredString(args, "key");
        job = [key](PreferencesStore &store) { return Value(store.contains(key)); };
    } else if (method == QLatin1String("get_keys")) {
        const QString prefix = requiredString(args, "key_prefix");
        job = [prefix](PreferencesStore &store) {
            ValueList keys;
            for (const QString &key : store.keys(prefix))
                keys.append(Value(key));
            return Value(std::move(keys));
        };
    } else if (method == QLatin1String("remove")) {
        const QString key = requiredString(args, "key");
        job = [key](PreferencesStore &store) { return Value(store.remove(key)); };
    } else if (method == QLatin1String("clear")) {
        job = [](PreferencesStore &store) { return Value(store.clear()); };
    } else {
        rejectUnknown(method, reply);
        return;
    }
    // The answer is delivered on the GUI thread; the reply moves there with the result, so no
    // copy of it stays on the worker thread.
    QObject *receiver = QCoreApplication::instance();
    // Any exception from the store, including a lock timeout or an I/O failure, becomes a failed
    // result instead of escaping the worker thread.
    storeWorker()->start([path = filePath_, job = std::move(job), reply = std::move(reply), receiver]() mutable {
        MethodResult result;
        try {
            PreferencesStore store(path);
            result = MethodResult::ok(job(store));
        } catch (const std::exception &e) {
            result = MethodResult::failure(QString::fromUtf8(e.what()));
        }
        // Queued to the application object, so the reply is answered on that object's thread.
        QMetaObject::invokeMethod(
            receiver,
            [reply = std::move(reply), result = std::move(result)] {
                if (result.error)
                    reply.reject(*result.error);
                else
                    reply.resolve(result.value);
            },
            Qt::QueuedConnection);
    });
}

// An empty path selects defaultFilePath().
MivoService *makePreferencesService(Control &control, QObject *parent)
{
    return new PreferencesService(control, QString(), parent);
}

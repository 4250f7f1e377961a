/*
 * Answers the StoragePaths methods by mapping each method name to a QStandardPaths writable
 * location, giving null where that location is empty. answer holds the whole name-to-path table as
 * a static function, so it can be called without a service. handle turns a false answer into an
 * unknown-method rejection and otherwise resolves with the value, ignoring the arguments.
 */
#include "services/storage_paths_service.h"

#include <QDir>
#include <QStandardPaths>

namespace {

Value pathOrNull(const QString &path)
{
    // cleanPath removes redundant separators, "." and ".." parts and any trailing slash. An empty
    // location means the host has none and becomes null.
    return path.isEmpty() ? Value() : Value(QDir::cleanPath(path));
}

Value location(QStandardPaths::StandardLocation where)
{
    return pathOrNull(QStandardPaths::writableLocation(where));
}

} // namespace

StoragePathsService::StoragePathsService(Control &control, QObject *parent)
    : MethodService(control, QStringLiteral("StoragePaths"), parent)
{
}

bool StoragePathsService::answer(const QString &method, Value &result)
{
    if (method == QLatin1String("get_application_cache_directory")) {
        result = location(QStandardPaths::CacheLocation);
    } else if (method == QLatin1String("get_application_documents_directory")) {
        result = location(QStandardPaths::DocumentsLocation);
    } else if (method == QLatin1String("get_application_support_directory")) {
        result = location(QStandardPaths::AppDataLocation);
    } else if (method == QLatin1String("get_temporary_directory")) {
        result = location(QStandardPaths::TempLocation);
    } else if (method == QLatin1String("get_downloads_directory")) {
        result = location(QStandardPaths::DownloadLocation);
    } else if (method == QLatin1String("get_external_cache_directories") ||
               method == QLatin1String("get_external_storage_directories") ||
               method == QLatin1String("get_external_storage_directory") ||
               method == QLatin1String("get_library_directory")) {
        result = Value(); // a desktop host has none of these
    } else if (method == QLatin1String("get_console_log_filename")) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // The log path is only built inside the cache directory; the file is neither created nor
        // checked. No cache directory gives null.
        result = cache.isEmpty() ? Value() : Value(QDir(cache).filePath(QStringLiteral("console.log")));
    } else {
        // Returning false is how handle tells an unknown method from a known one whose answer is
        // null.
        return false;
    }
    return true;
}

void StoragePathsService::handle(const QString &method, const Value &, MethodReply reply)
{
    Value result;
    if (!answer(method, result)) {
        rejectUnknown(method, reply);
        return;
    }
    reply.resolve(result);
}

MivoService *makeStoragePathsService(Control &control, QObject *parent)
{
    return new StoragePathsService(control, parent);
}

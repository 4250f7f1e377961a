#pragma once

// The "StoragePaths" service: the host's standard directories (QStandardPaths), null where this
// host has no such directory. Methods take no arguments:
//   get_application_cache_directory, get_application_documents_directory,
//   get_application_support_directory, get_temporary_directory, get_downloads_directory,
//   get_external_cache_directories, get_external_storage_directories,
//   get_external_storage_directory, get_library_directory (null on a desktop),
//   get_console_log_filename ("console.log" in the application cache directory).

#include "services/method_service.h"

class StoragePathsService : public MethodService {
    Q_OBJECT

public:
    explicit StoragePathsService(Control &control, QObject *parent = nullptr);

    // The answer of a method; false when the method does not exist.
    static bool answer(const QString &method, Value &result);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;
};

MivoService *makeStoragePathsService(Control &control, QObject *parent);

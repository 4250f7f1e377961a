#pragma once

// The "SharedPreferences" service: the app's persistent key-value store (PreferencesStore).
//
// Methods: "set" ("key", "value") → true, "get" ("key") → value or null, "contains_key" ("key"),
// "get_keys" ("key_prefix") → keys, "remove" ("key") → true, "clear" → true. A value that is
// not a string, bool, int, double or list of strings fails with "Unsupported SharedPreferences
// value type: …". The disk work runs in order on one worker thread shared by every store; the
// answers come back on the GUI thread.

#include "services/method_service.h"

class PreferencesService : public MethodService {
    Q_OBJECT

public:
    // `filePath`: the store file; empty → the file in the app's data directory.
    PreferencesService(Control &control, QString filePath, QObject *parent = nullptr);

    const QString &filePath() const { return filePath_; }
    // The store file in the app's data directory (QStandardPaths::AppDataLocation).
    static QString defaultFilePath();

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    QString filePath_;
};

MivoService *makePreferencesService(Control &control, QObject *parent);

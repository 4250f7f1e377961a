#pragma once

// The persistent key-value store of the preferences service: one JSON file in the app's data
// directory. Every value keeps its kind: a bool, a 64-bit integer, a double, a string or a list of
// strings (each entry is written with its kind, integers and doubles as exact text).
//
// Every operation opens the file afresh under a lock file (QLockFile, shared with other
// processes of the same app; a lock left by a killed process is taken over), and a change
// writes the whole store to a temporary file that then replaces the old one (QSaveFile: written,
// synced, renamed). A crash or kill in the middle of a write therefore leaves the previous store
// whole, and two processes never interleave their read-modify-write cycles. Operations block on
// disk: the service runs them off the GUI thread.

#include "protocol/value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class PreferencesStore {
public:
    explicit PreferencesStore(QString filePath);

    const QString &filePath() const { return filePath_; }

    Value get(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys(const QString &prefix) const;
    // False when the value's kind cannot be stored (see unsupportedKind).
    bool set(const QString &key, const Value &value);
    bool remove(const QString &key);
    bool clear();

    // The type name of a value the store cannot keep, or none for a storable one.
    static std::optional<QString> unsupportedKind(const Value &value);

    // The store file's name in the app's data directory.
    static constexpr const char *kFileName = "shared_preferences.json";

private:
    ValueMap load() const;
    void save(const ValueMap &values) const;

    QString filePath_;
};

// A failure of the disk or of the lock: the operation changed nothing.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#pragma once

// Process-wide start-up state: set once by prepareApp and read by the boot host, the embedded
// runtime and the session.

#include "app/python_host.h"
#include "protocol/value.h"

#include <QString>
#include <QStringList>

#include <functional>

struct StartupState {
    QStringList args;             // the command line without the program name; "--debug" removed
    EnvironmentTable environment; // the table the Python program gets; starts as the process environment
    QString pageUrl;
    QString assetsDir;
    QString appDir;         // production only
    QString consoleLogPath; // production only

    bool developerMode() const { return !args.isEmpty(); }
};

StartupState &startupState();

// Settings fixed for one build (and, later, by a settings file beside the executable).
struct BuildSettings {
    bool hideWindowOnStart = false;
    ValueMap bootScreenOptions;
    QString appName; // the packed app's name (settings file); empty when not known
};
const BuildSettings &buildSettings();
// The text setting "true" / "false" (any case) as a flag; anything else is false.
bool settingFlag(const QString &text);

// The name of a production app's own data and cache directories: the packed app's name made
// safe as one path component (no separators, control characters or leading dots), or "harbolt"
// when there is none. Developer mode keeps "harbolt".
QString appDirectoryName(const QString &appName);
inline constexpr const char *kDefaultAppDirectoryName = "harbolt";

// The standard places of this host, each behind one function.
struct PlatformDirectories {
    QString applicationSupport;
    QString applicationCache;
    QString temporary;
};
PlatformDirectories platformDirectories();
// Lower-case name of the host platform: "linux", "macos", "windows", ...
QString hostPlatformName();

// What prepareApp asks of the world; tests replace the parts.
struct PrepareAppHost {
    std::function<QString()> prepareApp;                         // the packed program's directory
    std::function<PlatformDirectories()> directories;            // the host's standard places
    std::function<QString(EnvironmentTable &)> initBridges;      // returns the page address
    std::function<qint64()> processId;
};
PrepareAppHost defaultPrepareAppHost();

// Decides the mode from `state.args`, writes the PID file, prepares the directories and the
// environment table and, in production mode, the bridges. Throws std::runtime_error on failure
// (shown on the boot screen); what was set before the failure stays.
void prepareApp(StartupState &state, const PrepareAppHost &host);

// Adds `key` to the table unless it is there already.
void addEnvironmentIfAbsent(EnvironmentTable &table, const QString &key, const QString &value);
QString environmentValue(const EnvironmentTable &table, const QString &key);
// A copy of the process environment in its own order.
EnvironmentTable processEnvironment();

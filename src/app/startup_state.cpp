/*
 * Builds the process-wide start-up state. prepareApp removes the debug flag, then takes one of two
 * paths. In developer mode it reads the page address, PID file and assets directory from the
 * arguments. In production it asks the PrepareAppHost for the packed program's directory and the
 * platform directories, creates and enters the data directory, and fills the environment table
 * before the bridges are set up. Entries are only added when absent, so values already in the
 * table win over the computed ones.
 */
#include "app/startup_state.h"

#include "app/build_settings_file.h"
#include "app/embedded_runtime.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

// A function-local static, created on the first call and shared by every caller after that.
StartupState &startupState()
{
    static StartupState state;
    return state;
}

bool settingFlag(const QString &text)
{
    // Case-insensitive, so "TRUE" and "True" give true, while "None", "1" or an empty text give
    // false.
    return text.toLower() == QLatin1String("true");
}

// Read once, on the first call. With the texts below the fallback has hideWindowOnStart false,
// since settingFlag("None") is false.
const BuildSettings &buildSettings()
{
    // This build's texts: the hide-window setting is "None" and the boot screen options are {};
    // a packed app's settings file beside the executable overrides them (build_settings_file.cpp).
    static const BuildSettings settings = readBuildSettingsFile(
        buildSettingsFilePath(), BuildSettings{settingFlag(QStringLiteral("None")), ValueMap()});
    return settings;
}

QString appDirectoryName(const QString &appName)
{
    QString name;
    // Each separator (/, \, :) and each control or format character becomes "_", so "a/b:c" gives
    // "a_b_c" and the name stays one path component.
    for (const QChar c : appName.trimmed()) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                            c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        name += unsafe ? QLatin1Char('_') : c;
    }
    while (name.startsWith(QLatin1Char('.'))) // no ".", "..", nor a hidden directory
        name.remove(0, 1);
    // Capped at 128 characters and trimmed again, because removing the dots can expose spaces: "
    // ..My App" trims to "..My App", then loses its dots and becomes "My App".
    name = name.left(128).trimmed();
    // An all-dot name such as "..." ends up empty here and falls back to the default name.
    return name.isEmpty() ? QString::fromLatin1(kDefaultAppDirectoryName) : name;
}

PlatformDirectories platformDirectories()
{
    // The locations depend on the application name, which is why the production directories
    // callback sets that name before calling this.
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

QString hostPlatformName()
{
#if defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    // Other platforms use Qt's product type, lower-cased.
    return QSysInfo::productType().toLower();
#endif
}

void addEnvironmentIfAbsent(EnvironmentTable &table, const QString &key, const QString &value)
{
    // A linear scan where the first match wins; an existing key is never replaced or moved, and
    // the table's order is kept.
    for (const auto &entry : table)
        if (entry.first == key)
            return;
    table.append({key, value});
}

QString environmentValue(const EnvironmentTable &table, const QString &key)
{
    // Returns the first matching value, or an empty string when the key is absent, which looks the
    // same as an empty value.
    for (const auto &entry : table)
        if (entry.first == key)
            return entry.second;
    return {};
}

EnvironmentTable processEnvironment()
{
    EnvironmentTable table;
    for (const QString &entry : QProcess::systemEnvironment()) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // eq > 0 skips entries that have no "=" or that start with it. The value is everything
        // after the first "=", so "A=b=c" gives key A and value "b=c".
        if (eq > 0)
            table.append({entry.left(eq), entry.mid(eq + 1)});
    }
    return table;
}

PrepareAppHost defaultPrepareAppHost()
{
    // The production callbacks: the Python host's app directory, the platform directories, bridge
    // setup by the embedded runtime, and the real process id.
    return {
        [] { return PythonHost::instance().prepareApp(); },
        [] {
            // Production only: each packed app gets directories of its own, named after it, so
            // that apps never see each other's data nor write into each other's console log.
            QCoreApplication::setApplicationName(appDirectoryName(buildSettings().appName));
            return platformDirectories();
        },
        [](EnvironmentTable &env) { return EmbeddedRuntime::instance().initBridges(env); },
        [] { return QCoreApplication::applicationPid(); },
    };
}

void prepareApp(StartupState &state, const PrepareAppHost &host)
{
    // Every "--debug" anywhere in the list is removed before the mode is decided, so "--debug" on
    // its own still means production mode.
    const bool debug = state.args.removeAll(QStringLiteral("--debug")) > 0;
    setDiagnosticLogEnabled(debug);

    // The arguments are the page address, then an optional PID file path, then an optional assets
    // directory.
    if (state.developerMode()) {
        qCDebug(lcApp) << "Mivo app is running in Developer mode";
        state.pageUrl = state.args.at(0);
        if (state.args.size() >= 2) {
            const QString pidFile = state.args.at(1);
            qCDebug(lcApp).noquote() << "Args contain a path to PID file: " + pidFile;
            QFile file(pidFile);
            // Truncate keeps a shorter pid from leaving digits of an earlier one behind. A failure
            // to open or write aborts start-up.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(QByteArray::number(host.processId())) < 0)
                throw std::runtime_error(
                    QStringLiteral("Cannot write the PID file %1: %2").arg(pidFile, file.errorString()).toStdString());
        }
        if (state.args.size() >= 3) {
            state.assetsDir = state.args.at(2);
            qCDebug(lcApp).noquote() << "Args contain a path assets directory: " + state.assetsDir;
        }
    } else {
        state.appDir = host.prepareApp();
        state.assetsDir = QDir(state.appDir).filePath(QStringLiteral("assets"));
        // Called after host.prepareApp(). The default host sets the application name here, and the
        // standard locations are derived from it.
        const PlatformDirectories dirs = host.directories();
        const QString dataDir = QDir(dirs.applicationSupport).filePath(QStringLiteral("data"));
        // mkpath also succeeds when the directory already exists. Entering it makes it the
        // process's working directory.
        if (!QDir().mkpath(dataDir))
            throw std::runtime_error(QStringLiteral("Cannot create the data directory %1").arg(dataDir).toStdString());
        if (!QDir::setCurrent(dataDir))
            throw std::runtime_error(QStringLiteral("Cannot enter the data directory %1").arg(dataDir).toStdString());
        state.consoleLogPath = QDir(dirs.applicationCache).filePath(QStringLiteral("console.log"));
        // The console log lives there: without it a failing program could not show its error.
        if (!QDir().mkpath(dirs.applicationCache))
            throw std::runtime_error(
                QStringLiteral("Cannot create the cache directory %1").arg(dirs.applicationCache).toStdString());
        // Each variable already present in the table keeps its own value.
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_APP_STORAGE_DATA"), dataDir);
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_APP_STORAGE_CACHE"), dirs.applicationCache);
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_APP_STORAGE_TEMP"), dirs.temporary);
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_APP_CONSOLE"), state.consoleLogPath);
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_PLATFORM"), hostPlatformName());
        // Bridges come last because initBridges takes the finished table by reference; it returns
        // the page address.
        state.pageUrl = host.initBridges(state.environment);
    }
    // Applies in both modes, but only when an assets directory is known; in developer mode that
    // needs a third argument.
    if (!state.assetsDir.isEmpty())
        addEnvironmentIfAbsent(state.environment, QStringLiteral("MIVO_ASSETS_DIR"), state.assetsDir);
}

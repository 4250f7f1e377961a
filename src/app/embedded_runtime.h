#pragma once

// The embedded program's runtime: the two process-wide bridges (protocol packets and the program's
// exit code), the bootstrap script that runs the program, and what its end means: any exit code but
// 100 ends the process with that code; 100 keeps the window and shows the console log.

#include "app/python_host.h"
#include "backend/mivo_app_options.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class EmbeddedRuntime : public QObject {
    Q_OBJECT

public:
    // The exit code that keeps the window open with the program's console log.
    static constexpr int kErrorScreenExitCode = 100;

    static EmbeddedRuntime &instance();

    // Opens the protocol and exit bridges (once), announces their ports to the Python host, adds
    // "MIVO_LUMO_BRIDGE_PORT" and "MIVO_LUMO_BRIDGE_EXIT_PORT" to `environment` when absent, installs
    // the embedded bridge factory and returns the page address "lumobridge://<protocol port>".
    QString initBridges(EnvironmentTable &environment);

    PythonBridge *protocolBridge() const { return protocolBridge_; }
    // Builds backend channels on the protocol bridge; empty before initBridges.
    ChannelBuilder channelBuilder() const;
    // Fresh bridges for nested applications; empty before initBridges.
    const std::function<EmbeddedLumoBridge()> &embeddedBridgeFactory() const { return bridgeFactory_; }

    // Starts the program (appDir/main.pyc) with the bootstrap script. `onErrorScreen` runs once, with
    // the console text, if the program ends with exit code 100, or with the error if it cannot start
    // at all. Throws std::runtime_error when the console log cannot be written.
    void runPython(const QString &appDir, const QStringList &args, const EnvironmentTable &environment,
                   const QString &consoleLogPath, std::function<void(const QString &)> onErrorScreen);

    bool pythonAlreadyRunning() const { return PythonHost::instance().isPythonInitialized(); }

    // The bootstrap script with its placeholders filled in as JSON literals.
    static QString bootstrapScript(const QString &consoleLogPath, const QString &moduleName, const QStringList &argv,
                                   const QString &hostExecutable);
    // The exit bridge's text as an exit code: trimmed decimal, 0 when it is not a number.
    static int exitCodeFromText(const QByteArray &text);

    // Ends the process at once with `code` after flushing the logs, without waiting for the
    // interpreter's threads. Tests replace it.
    std::function<void(int code)> terminate;

private:
    EmbeddedRuntime();
    void handleExitSignal();

    PythonBridge *protocolBridge_ = nullptr;
    PythonBridge *exitBridge_ = nullptr;
    std::function<EmbeddedLumoBridge()> bridgeFactory_;
    QMetaObject::Connection exitMessages_;
    QMetaObject::Connection exitClosed_;
    QByteArray exitText_;
    bool exitHandled_ = false;
    QString consoleLogPath_;
    std::function<void(const QString &)> onErrorScreen_;
};

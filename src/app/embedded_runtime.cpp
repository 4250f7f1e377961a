/*
 * Runs the embedded Python program once per process and turns its end into either a process exit
 * or the error screen. initBridges opens the protocol and exit bridges; runPython listens on the
 * exit bridge only when initBridges has already made it. runPython fills in the bootstrap script
 * and starts the program, then waits for a message on the exit bridge, for that bridge to close,
 * or for a start failure. handleExitSignal and the start-failure callback share exitHandled_, so
 * whichever comes first wins and removes both exit connections. Exit code 100 reads the console
 * log back for onErrorScreen, and any other code goes to terminate.
 */
#include "app/embedded_runtime.h"

#include "app/startup_state.h"

#include "app/lumo_bridge_backend_channel.h"
#include "app/python_bridge_data_channel.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

QString jsonLiteral(const QJsonValue &value)
{
    // A one-element array gives the literal of any JSON value.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the brackets: for the string a"b the array text is ["a\"b"] (8 bytes), and mid(1, 6)
    // leaves "a\"b" with its quotes.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

ChannelBuilder channelBuilderFor(PythonBridge *bridge)
{
    // The bridge pointer is captured, not owned; each call of the builder creates a new channel on
    // that same bridge.
    return [bridge](MivoBackendChannel::DisconnectHandler onDisconnect, MivoBackendChannel::MessageHandler onMessage)
               -> MivoBackendChannel * {
        return new LumoBridgeBackendChannel(bridge, std::move(onDisconnect), std::move(onMessage));
    };
}

} // namespace

EmbeddedRuntime &EmbeddedRuntime::instance()
{
    // A function-local static is built on first use; the constructor is private, so this is the
    // only instance.
    static EmbeddedRuntime runtime;
    return runtime;
}

EmbeddedRuntime::EmbeddedRuntime()
{
    terminate = [](int code) {
        qCDebug(lcApp) << "Exiting with code" << code;
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit skips atexit handlers and static destructors, so the interpreter's still-running
        // threads are not finalised; the flushes come first because _Exit does not flush buffered
        // stdio.
        std::_Exit(code);
    };
}

QString EmbeddedRuntime::initBridges(EnvironmentTable &environment)
{
    PythonHost &host = PythonHost::instance();
    // Bridges are opened only on the first call; later calls reuse the same ports and only
    // re-announce them and refill the environment.
    if (!protocolBridge_) {
        protocolBridge_ = host.openBridge();
        exitBridge_ = host.openBridge();
        // Parented to the runtime, so they live as long as the singleton.
        protocolBridge_->setParent(this);
        exitBridge_->setParent(this);
    }
    // announceSessionPorts returns at once until Python runs and has registered restart handlers,
    // so on the first session this does nothing.
    host.announceSessionPorts({{QStringLiteral("protocol"), protocolBridge_->port()},
                               {QStringLiteral("exit"), exitBridge_->port()}});
    // Added only when absent, so a port the caller already put in the table wins.
    addEnvironmentIfAbsent(environment, QStringLiteral("MIVO_LUMO_BRIDGE_PORT"), QString::number(protocolBridge_->port()));
    addEnvironmentIfAbsent(environment, QStringLiteral("MIVO_LUMO_BRIDGE_EXIT_PORT"), QString::number(exitBridge_->port()));
    // Each call opens another bridge with a new port; close defers deletion to the event loop, and
    // the bridge's destructor closes it and drops its port from the host table.
    bridgeFactory_ = [] {
        PythonBridge *bridge = PythonHost::instance().openBridge();
        EmbeddedLumoBridge record;
        record.port = bridge->port();
        record.channelBuilder = channelBuilderFor(bridge);
        record.dataChannelFactory = std::make_shared<PythonBridgeDataChannelFactory>();
        record.close = [bridge] { bridge->deleteLater(); };
        return record;
    };
    return QStringLiteral("lumobridge://%1").arg(protocolBridge_->port());
}

ChannelBuilder EmbeddedRuntime::channelBuilder() const
{
    return protocolBridge_ ? channelBuilderFor(protocolBridge_) : ChannelBuilder();
}

QString EmbeddedRuntime::bootstrapScript(const QString &consoleLogPath, const QString &moduleName,
                                         const QStringList &argv, const QString &hostExecutable)
{
    // Read from the Qt resources built into the binary; a missing file throws rather than running
    // an empty script.
    QFile file(QStringLiteral(":/harbolt/bootstrap.py"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The bootstrap script is missing from the build");
    QString script = QString::fromUtf8(file.readAll());
    QJsonArray args;
    for (const QString &arg : argv)
        args.append(arg);
    // An empty argv still yields one entry, so {argv} becomes [""] rather than [].
    if (args.isEmpty())
        args.append(QString());
    const std::pair<QLatin1String, QString> values[] = {
        {QLatin1String("{outLogFilename}"), jsonLiteral(consoleLogPath)},
        {QLatin1String("{module_name}"), jsonLiteral(moduleName)},
        {QLatin1String("{argv}"), jsonLiteral(args)},
        {QLatin1String("{host_executable}"), jsonLiteral(hostExecutable)},
    };
    // One pass over the script: a value that itself contains a placeholder's text (an argument
    // "{host_executable}", say) is inserted as it is and never replaced again.
    QString filled;
    // The extra 256 characters are only a reservation; the string grows as needed.
    filled.reserve(script.size() + 256);
    qsizetype from = 0;
    for (;;) {
        qsizetype at = -1;
        const std::pair<QLatin1String, QString> *found = nullptr;
        for (const auto &entry : values) {
            const qsizetype i = script.indexOf(entry.first, from);
            // The earliest placeholder at or after `from` wins; on a tie only a strictly smaller
            // index replaces the choice, so the first listed entry is kept.
            if (i >= 0 && (at < 0 || i < at)) {
                at = i;
                found = &entry;
            }
        }
        if (!found)
            break;
        filled += QStringView(script).mid(from, at - from);
        filled += found->second;
        // Resumes after the placeholder, e.g. {argv} found at 40 sets from to 46, so inserted text
        // is never searched.
        from = at + found->first.size();
    }
    // Copies the tail after the last placeholder, or the whole script when none was found.
    filled += QStringView(script).mid(from);
    return filled;
}

int EmbeddedRuntime::exitCodeFromText(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    const qsizetype digitsFrom = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
    // Empty text or a lone sign gives 0, so an exit bridge that closes with no message counts as
    // success.
    if (trimmed.size() <= digitsFrom)
        return 0;
    // Only ASCII digits may follow the optional sign: "1.5", "0x10" and "abc" all give 0.
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return 0; // not a number
    bool ok = false;
    // For example, " -3\n" trims to "-3" and returns -3, while thirty digits overflow toLongLong,
    // leave ok false and give -1.
    const qlonglong code = trimmed.toLongLong(&ok, 10);
    // A number beyond the int range is still a failure status, never success (nor the error
    // screen's 100 by truncation): it ends the process with -1, as Python does with a status it
    // cannot represent.
    if (!ok || code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return -1;
    return int(code);
}

void EmbeddedRuntime::runPython(const QString &appDir, const QStringList &args, const EnvironmentTable &environment,
                                const QString &consoleLogPath, std::function<void(const QString &)> onErrorScreen)
{
    // The program's output goes to the console log; a log that cannot be written is an error of
    // its own, shown before the program starts (the bootstrap would fail where nothing shows it).
    {
        // Truncates the log so this run starts it empty; the file closes at the end of the block,
        // before the bootstrap opens it.
        QFile log(consoleLogPath);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("Cannot write the console log %1: %2")
                                         .arg(consoleLogPath, log.errorString())
                                         .toStdString());
    }
    // Per-run state is reset so that handleExitSignal parses only this run's text and fires once.
    consoleLogPath_ = consoleLogPath;
    onErrorScreen_ = std::move(onErrorScreen);
    exitText_.clear();
    exitHandled_ = false;
    // Without initBridges there is no exit bridge, and the only end reported is a start failure.
    if (exitBridge_) {
        // The first message triggers handleExitSignal, which marks the exit handled, so the code
        // comes from that first message and later ones are ignored.
        exitMessages_ = QObject::connect(exitBridge_, &PythonBridge::messageReceived, this, [this](const QByteArray &m) {
            exitText_.append(m);
            handleExitSignal();
        });
        // A close with no message parses empty text as 0 and terminates with success.
        exitClosed_ = QObject::connect(exitBridge_, &PythonBridge::closed, this, [this] { handleExitSignal(); });
    }
    const QString script = bootstrapScript(consoleLogPath, QStringLiteral("main"), args,
                                           QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    // runProgram throws std::logic_error if an interpreter already ran in this process.
    PythonHost::instance().runProgram(QDir(appDir).filePath(QStringLiteral("main.pyc")), environment, script,
                                      [this](const QString &error) {
                                          // Shares exitHandled_ with handleExitSignal: a start
                                          // failure after an exit signal is dropped, and after it
                                          // fires any exit signal does nothing.
                                          if (exitHandled_)
                                              return;
                                          exitHandled_ = true;
                                          QObject::disconnect(exitMessages_);
                                          QObject::disconnect(exitClosed_);
                                          if (onErrorScreen_)
                                              onErrorScreen_(error);
                                      });
}

void EmbeddedRuntime::handleExitSignal()
{
    if (exitHandled_)
        return; // a second exit message is ignored
    exitHandled_ = true;
    // Both connections are cut before terminate or the error screen runs, so no further bridge
    // signal reaches this runtime.
    QObject::disconnect(exitMessages_);
    QObject::disconnect(exitClosed_);
    const int code = exitCodeFromText(exitText_);
    // For example, "100" keeps the window and shows the log, while "0" or "-1" end the process
    // with that code.
    if (code != kErrorScreenExitCode) {
        terminate(code);
        return;
    }
    QString console;
    // Read from disk after the program has ended; if the log cannot be opened, the error screen
    // gets empty text.
    QFile log(consoleLogPath_);
    if (log.open(QIODevice::ReadOnly))
        console = QString::fromUtf8(log.readAll());
    if (onErrorScreen_)
        onErrorScreen_(console);
}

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

namespace {

QString jsonLiteral(const QJsonValue &value)
{
    // A one-element array gives the literal of any JSON value.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

ChannelBuilder channelBuilderFor(PythonBridge *bridge)
{
    return [bridge](MivoBackendChannel::DisconnectHandler onDisconnect, MivoBackendChannel::MessageHandler onMessage)
               -> MivoBackendChannel * {
        return new LumoBridgeBackendChannel(bridge, std::move(onDisconnect), std::move(onMessage));
    };
}

} // namespace

EmbeddedRuntime &EmbeddedRuntime::instance()
{
    static EmbeddedRuntime runtime;
    return runtime;
}

EmbeddedRuntime::EmbeddedRuntime()
{
    terminate = [](int code) {
        qCDebug(lcApp) << "Exiting with code" << code;
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    };
}

QString EmbeddedRuntime::initBridges(EnvironmentTable &environment)
{
    PythonHost &host = PythonHost::instance();
    if (!protocolBridge_) {
        protocolBridge_ = host.openBridge();
        exitBridge_ = host.openBridge();
        protocolBridge_->setParent(this);
        exitBridge_->setParent(this);
    }
    host.announceSessionPorts({{QStringLiteral("protocol"), protocolBridge_->port()},
                               {QStringLiteral("exit"), exitBridge_->port()}});
    addEnvironmentIfAbsent(environment, QStringLiteral("MIVO_LUMO_BRIDGE_PORT"), QString::number(protocolBridge_->port()));
    addEnvironmentIfAbsent(environment, QStringLiteral("MIVO_LUMO_BRIDGE_EXIT_PORT"), QString::number(exitBridge_->port()));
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
    QFile file(QStringLiteral(":/harbolt/bootstrap.py"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The bootstrap script is missing from the build");
    QString script = QString::fromUtf8(file.readAll());
    QJsonArray args;
    for (const QString &arg : argv)
        args.append(arg);
    if (args.isEmpty())
        args.append(QString());
    script.replace(QLatin1String("{outLogFilename}"), jsonLiteral(consoleLogPath));
    script.replace(QLatin1String("{module_name}"), jsonLiteral(moduleName));
    script.replace(QLatin1String("{argv}"), jsonLiteral(args));
    script.replace(QLatin1String("{host_executable}"), jsonLiteral(hostExecutable));
    return script;
}

int EmbeddedRuntime::exitCodeFromText(const QByteArray &text)
{
    bool ok = false;
    const int code = QString::fromLatin1(text).trimmed().toInt(&ok, 10);
    return ok ? code : 0;
}

void EmbeddedRuntime::runPython(const QString &appDir, const QStringList &args, const EnvironmentTable &environment,
                                const QString &consoleLogPath, std::function<void(const QString &)> onErrorScreen)
{
    consoleLogPath_ = consoleLogPath;
    onErrorScreen_ = std::move(onErrorScreen);
    exitText_.clear();
    exitHandled_ = false;
    if (exitBridge_) {
        exitMessages_ = QObject::connect(exitBridge_, &PythonBridge::messageReceived, this, [this](const QByteArray &m) {
            exitText_.append(m);
            handleExitSignal();
        });
        exitClosed_ = QObject::connect(exitBridge_, &PythonBridge::closed, this, [this] { handleExitSignal(); });
    }
    const QString script = bootstrapScript(consoleLogPath, QStringLiteral("main"), args,
                                           QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    PythonHost::instance().runProgram(QDir(appDir).filePath(QStringLiteral("main.pyc")), environment, script,
                                      [this](const QString &error) {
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
    QObject::disconnect(exitMessages_);
    QObject::disconnect(exitClosed_);
    const int code = exitCodeFromText(exitText_);
    if (code != kErrorScreenExitCode) {
        terminate(code);
        return;
    }
    QString console;
    QFile log(consoleLogPath_);
    if (log.open(QIODevice::ReadOnly))
        console = QString::fromUtf8(log.readAll());
    if (onErrorScreen_)
        onErrorScreen_(console);
}

#include "app/boot_host.h"
#include "app/frame_schedule.h"
#include "app/python_command_line.h"
#include "app/startup_timeline.h"
#include "routing/deep_linking_bootstrap.h"
#include "services/core_services.h"
#include "utils/log.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

// Creates the window with the boot host as its root element; everything else happens inside the
// boot host once the event loop runs.
int main(int argc, char *argv[])
{
    // Started as the embedded program's `sys.executable` (a subprocess, a multiprocessing worker):
    // an interpreter's command line, run without a window.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (isPythonCommandLine(args))
        return runPythonCommandLine(argc, argv);

    startup_timeline::begin();
    scheduleFramesPromptly();
    QGuiApplication app(argc, argv);
    // The start-up's own steps are logged too when the log is asked for.
    if (args.contains(QStringLiteral("--debug")))
        setDiagnosticLogEnabled(true);
    startup_timeline::mark("application object");
    // First, so that a route the platform delivers before the router exists is kept.
    MivoDeepLinkingBootstrap::instance().install();
    QGuiApplication::setApplicationName(QStringLiteral("harbolt"));
    QGuiApplication::setApplicationVersion(QStringLiteral(HARBOLT_VERSION));
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
    registerCoreServices();

    QQmlEngine engine;
    startup_timeline::mark("QML engine");
    QQuickWindow window;
    window.setTitle(QStringLiteral("harbolt"));
    window.resize(1280, 720);
    window.setColor(Qt::transparent);

    BootHost host(app.arguments().mid(1), &engine, window.contentItem());
    // Sized from the window itself: a window hidden at start still has its size, which the
    // session needs before it registers.
    auto fit = [&] { host.setSize(window.size()); };
    QObject::connect(&window, &QWindow::widthChanged, &host, fit);
    QObject::connect(&window, &QWindow::heightChanged, &host, fit);
    fit();
    startup_timeline::mark("window and boot host");
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &host,
        [] {
            startup_timeline::mark("first frame");
            qCDebug(lcApp) << "First frame";
        },
        Qt::SingleShotConnection);
    return app.exec();
}

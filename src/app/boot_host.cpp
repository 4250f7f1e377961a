/*
 * Shows a boot screen as soon as the host is in a window, then runs the start-up sequence from the
 * event loop. attach builds the boot screen model and shows either a backdrop that the QML overlay
 * replaces after the first frame, or the overlay at once, then queues start. start fills the
 * shared start-up state, prepares the app and shows the window; buildApp then makes the
 * application root and, in production mode, runs the embedded Python program. The shared boot
 * status carries stage, message and readiness, and the first ready status times the first page
 * frame.
 */
#include "app/boot_host.h"

#include "app/embedded_runtime.h"
#include "app/python_bridge_data_channel.h"
#include "app/startup_timeline.h"
#include "models/boot_status.h"
#include "render/boot_screen/boot_backdrop.h"
#include "render/boot_screen/boot_screen_model.h"
#include "render/mivo_app.h"
#include "utils/icons.h"
#include "utils/log.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

BootHost::BootHost(QStringList args, QQmlEngine *engine, QQuickItem *parent, bool runStartup)
    : QQuickItem(parent), processArgs_(std::move(args)), engine_(engine), runStartup_(runStartup),
      options_(buildSettings().bootScreenOptions)
{
    // The host draws nothing itself; it only parents the boot screen, the overlay and the app.
    setFlag(ItemHasContents, false);
    // Made inside a window already: no scene change will tell us, so look once the loop runs.
    QTimer::singleShot(0, this, [this] {
        if (window())
            attach();
    });
}

BootHost::~BootHost() = default;

void BootHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // A scene change with no window, such as removal from one, is ignored.
    if (change == ItemSceneChange && data.window)
        attach();
}

void BootHost::attach()
{
    if (started_)
        return;
    started_ = true;
    // Show the boot screen first; the start-up sequence runs from the event loop. A boot screen
    // that is only its background shows as a backdrop in the first frame, and the overlay, which
    // the QML engine compiles, replaces it after that frame.
    auto *model = new BootScreenModel(&processBootStatus(), options_, this);
    QQuickWindow *w = window();
    // Without a window, or when the screen needs more than its background, the overlay is built at
    // once.
    if (w && BootBackdrop::enoughFor(*model)) {
        auto *backdrop = new BootBackdrop(model, this);
        // Queued and single-shot: the swap to the overlay runs once, after the first frame is
        // shown, and the backdrop stays visible until the overlay exists.
        connect(
            w, &QQuickWindow::frameSwapped, this,
            [this, model, backdrop] {
                overlay_ = showBootOverlay(engine_, model, this);
                delete backdrop;
                startup_timeline::mark("boot overlay");
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    } else {
        overlay_ = showBootOverlay(engine_, model, this);
    }
    startup_timeline::mark("boot screen");
    // The zero-delay timer lets the boot screen reach the event loop before the start-up sequence
    // runs.
    if (runStartup_)
        QTimer::singleShot(0, this, &BootHost::start);
}

void BootHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (app_)
        app_->setSize(newGeometry.size());
}

void BootHost::start()
{
    startup_timeline::mark("start-up sequence");
    // Connected before start sets any status, so the statuses below are logged too.
    QObject::connect(&processBootStatus(), &ObservableBootStatus::changed, this, [this] {
        const BootStatus &s = processBootStatus().value();
        if (s.ready)
            markFirstPageFrame();
        qCDebug(lcApp).noquote() << QStringLiteral("Boot status: %1%2%3")
                                        .arg(s.stage == BootStage::preparing ? "preparing" : "startingUp",
                                             s.ready ? " ready" : "", s.message ? ": " + *s.message : QString());
    });
    StartupState &state = startupState();
    state.args = processArgs_;
    state.environment = processEnvironment();
    setDiagnosticLogEnabled(processArgs_.contains(QStringLiteral("--debug")));
    setupDesktop();
    // A failure leaves the boot screen at the preparing stage with the exception's text, and the
    // app is never built.
    try {
        prepareApp(state, defaultPrepareAppHost());
    } catch (const std::exception &e) {
        processBootStatus().setValue({BootStage::preparing, QString::fromUtf8(e.what()), false});
        return;
    }
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    buildApp();
}

void BootHost::markFirstPageFrame()
{
    QQuickWindow *w = window();
    // Without a window firstPageMarked_ stays false, so a later ready status can try again.
    if (firstPageMarked_ || !w)
        return;
    firstPageMarked_ = true;
    QObject::connect(
        w, &QQuickWindow::frameSwapped, this,
        [this] {
            startup_timeline::mark("first page frame");
            qCDebug(lcApp) << "First page frame";
            // The icon fonts are registered when the first icon needs them; a page without icons
            // has them registered once it is on screen, before any later page needs them.
            QTimer::singleShot(0, this, [] {
                registerIconFonts();
                startup_timeline::mark("icon fonts");
            });
        },
        Qt::SingleShotConnection);
    // Asks for a frame so frameSwapped fires even when nothing else changed.
    w->update();
}

void BootHost::buildApp()
{
    const StartupState &state = startupState();
    MivoAppOptions options;
    options.pageUrl = state.pageUrl;
    options.assetsDir = state.assetsDir;
    options.bootScreenName = QStringLiteral("mivo");
    options.bootScreenOptions = options_;
    options.bootStatus = &processBootStatus();
    // Developer mode leaves the builders unset and starts no embedded program.
    const bool production = !state.developerMode();
    if (production) {
        options.channelBuilder = EmbeddedRuntime::instance().channelBuilder();
        options.dataChannelFactory = std::make_shared<PythonBridgeDataChannelFactory>();
        options.nestedBridgeFactory = EmbeddedRuntime::instance().embeddedBridgeFactory();
    }
    app_ = new MivoApp(std::move(options), this);
    // Sized here; geometryChange keeps it in step from now on, having skipped resizes while app_
    // was null.
    app_->setSize(size());
    // The page element reports the size and route that the registration waits for.
    app_->showPage(engine_);
    // After the session's first status: a program that cannot even start writes its error last.
    if (production)
        runPythonApp();
}

void BootHost::runPythonApp()
{
    EmbeddedRuntime &runtime = EmbeddedRuntime::instance();
    // A second host in the same process keeps the interpreter that is already running.
    if (runtime.pythonAlreadyRunning()) {
        qCDebug(lcApp) << "Python is already initialised; the program keeps serving the new session";
        return;
    }
    const StartupState &state = startupState();
    // The console callback checks self, so it does nothing once the host is destroyed.
    QPointer<BootHost> self(this);
    try {
        runtime.runPython(state.appDir, processArgs_, state.environment, state.consoleLogPath,
                          [self](const QString &console) {
                              if (self)
                                  processBootStatus().setValue({BootStage::startingUp, console, false});
                          });
    } catch (const std::exception &e) {
        // A failure becomes the startingUp message, with ready still false.
        processBootStatus().setValue({BootStage::startingUp, QString::fromUtf8(e.what()), false});
    }
}

void BootHost::setupDesktop()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // The window is shown only when neither the build setting nor the environment variable asks to
    // hide it; the variable's presence alone hides it, whatever its value.
    const bool hide = buildSettings().hideWindowOnStart;
    const bool envPresent = qEnvironmentVariableIsSet("MIVO_HIDE_WINDOW_ON_START");
    qCDebug(lcApp) << "hideWindowOnStart: " << hide;
    qCDebug(lcApp).noquote() << "hideWindowOnStartEnv: " + qEnvironmentVariable("MIVO_HIDE_WINDOW_ON_START");
    if (!envPresent && !hide) {
        qCDebug(lcApp) << "showWindow()";
        w->show();
        w->requestActivate();
    }
}

/*
 * Runs the real client app in an offscreen window against a peer at an address and times click
 * rounds from the window's own frame signals. open builds a MivoApp whose TimedSocketChannel
 * shares probe_, waits for the Container and the Text, then settles. click sets the expected text,
 * begins a probe round, presses and releases at the Container's centre and runs a local loop until
 * the round has a swap stamp. The direct-connected handlers in watchFrames fill the round in a
 * chain, each stamp needing the one before it: frame start, polish once the text shows, sync,
 * render, swap.
 */
#include "click_session.h"

#include "timed_socket_channel.h"

#include "render/control_widget.h"
#include "render/element_park.h"
#include "render/mivo_app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

// Returns the first ControlWidget that has both an element and a target of the given type name, or
// null when there is none.
ControlWidget *widgetOfType(QQuickWindow &window, const QString &type)
{
    for (ControlWidget *w : window.contentItem()->findChildren<ControlWidget *>())
        if (w->target() && w->target()->typeName() == type && w->element())
            return w;
    return nullptr;
}

} // namespace

ClickSession::ClickSession()
{
    window_.setColor(Qt::white);
    window_.resize(400, 300);
    watchFrames();
}

ClickSession::~ClickSession()
{
    delete app_;
    ElementPark::instance().purge();
}

bool ClickSession::textShows() const
{
    // False until open has found the Text element.
    return text_ && text_->property("text").toString() == expected_;
}

void ClickSession::watchFrames()
{
    // Direct connections: the stamps are taken where the frame is, whatever thread renders it.
    QObject::connect(
        &window_, &QQuickWindow::afterAnimating, &window_,
        [this] {
            // Overwritten on each animation step after the patch is handled and before the polish
            // is stamped, so it keeps the last one.
            if (waiting_ && probe_.round().handled >= 0 && probe_.round().polished < 0)
                probe_.round().frameStart = probe_.now(); // the last one before the polish that counts
        },
        Qt::DirectConnection);
    QObject::connect(
        &window_, &QQuickWindow::beforeSynchronizing, &window_,
        [this] {
            // Stamps the first synchronisation after the patch is handled at which the text
            // already shows the expected value.
            if (waiting_ && probe_.round().handled >= 0 && textShows())
                probe_.mark(&RoundStamps::polished);
        },
        Qt::DirectConnection);
    QObject::connect(
        &window_, &QQuickWindow::afterSynchronizing, &window_,
        [this] {
            if (waiting_ && probe_.round().polished >= 0)
                probe_.mark(&RoundStamps::synced);
        },
        Qt::DirectConnection);
    QObject::connect(
        &window_, &QQuickWindow::afterRendering, &window_,
        [this] {
            if (waiting_ && probe_.round().synced >= 0)
                probe_.mark(&RoundStamps::rendered);
        },
        Qt::DirectConnection);
    QObject::connect(
        &window_, &QQuickWindow::frameSwapped, &window_,
        [this] {
            // Tracked on every swap, even outside a round, because settle waits on it.
            lastSwap_ = probe_.now();
            if (waiting_ && probe_.round().rendered >= 0)
                probe_.mark(&RoundStamps::swapped);
        },
        Qt::DirectConnection);
}

bool ClickSession::open(const QString &address, QString *error)
{
    MivoAppOptions o;
    o.pageUrl = address;
    o.printOutput = [](const QString &) {};
    o.channelBuilder = [this, address](MivoBackendChannel::DisconnectHandler d, MivoBackendChannel::MessageHandler m) {
        // The channel gets probe_, so its stamps fall into this session's rounds.
        return new TimedSocketChannel(address, std::move(d), std::move(m), &probe_);
    };
    app_ = new MivoApp(o, window_.contentItem());
    app_->setSize(QSizeF(window_.size()));
    app_->showPage(&engine_);
    window_.show();
    // The page must first show "0".
    expected_ = QStringLiteral("0");
    const bool shown = QTest::qWaitFor(
        [this] {
            // The Text element is looked up once and kept; the Container is looked up again on
            // each poll.
            if (!text_)
                if (ControlWidget *w = widgetOfType(window_, QStringLiteral("Text")))
                    text_ = w->element();
            container_ = widgetOfType(window_, QStringLiteral("Container"));
            // A nonzero width means the Container is laid out, so the click's centre lands on it.
            return container_ && textShows() && container_->width() > 0;
        },
        10000);
    if (!shown) {
        *error = QStringLiteral("the page did not show its Container and Text");
        return false;
    }
    settle();
    return true;
}

void ClickSession::settle()
{
    // Trailing frames (state layers, the text's own relayout) end before the next press.
    const qint64 quiet = 20'000'000, limit = probe_.now() + 500'000'000;
    // Runs until 20 ms pass with no swap, or for at most 0.5 s in total.
    while (probe_.now() - lastSwap_ < quiet && probe_.now() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::optional<RoundStamps> ClickSession::click(const QString &expected)
{
    expected_ = expected;
    // Centre of the Container in scene coordinates, which is where the synthesized events go.
    const QPoint at = container_->mapToScene(QPointF(container_->width() / 2, container_->height() / 2)).toPoint();
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Queued, so the quit runs only after the direct swap handler has stamped the round.
    const QMetaObject::Connection done = QObject::connect(
        &window_, &QQuickWindow::frameSwapped, &loop,
        [this, &loop] {
            // Swaps that come before this round's stamp is set leave the loop running.
            if (probe_.round().swapped >= 0)
                loop.quit();
        },
        Qt::QueuedConnection);
    waiting_ = true;
    probe_.begin();
    QTest::mousePress(&window_, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&window_, Qt::LeftButton, Qt::NoModifier, at);
    timeout.start(5000);
    // The swap may already be stamped while the synthesized events are handled; then there is
    // nothing to wait for.
    if (probe_.round().swapped < 0)
        loop.exec();
    waiting_ = false;
    QObject::disconnect(done);
    const RoundStamps stamps = probe_.round();
    // Trailing frames end here, so they do not fall into the next round.
    settle();
    // A round that timed out (no swap) or lacks a send stamp yields nothing.
    if (stamps.swapped < 0 || stamps.sent < 0)
        return std::nullopt;
    return stamps;
}

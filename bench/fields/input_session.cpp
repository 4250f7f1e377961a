/*
 * Drives the in-process client for the fields benchmark. FieldsPeer starts fields_app.py and reads
 * the address it serves from its standard output. InputSession places a MivoApp in its own window,
 * with a TimedSocketChannel that stamps into probe_. open must succeed before click or keystroke,
 * because it finds container_ and editor_. Each round begins the probe, synthesizes the input and
 * pumps events until a write is stamped, then settles. Settling uses lastSwap_, set from the
 * window's frameSwapped signal, to wait for rendering to go quiet.
 */
#include "input_session.h"

#include "../roundtrip/timed_socket_channel.h"

#include "controls/fields/text_field_item.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "render/mivo_app.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Returns the first ControlWidget under the content item whose target has the given type name and
// which already has an element; null while none is shown.
ControlWidget *widgetOfType(QQuickWindow &window, const QString &type)
{
    for (ControlWidget *w : window.contentItem()->findChildren<ControlWidget *>())
        if (w->target() && w->target()->typeName() == type && w->element())
            return w;
    return nullptr;
}

} // namespace

// ---- the Python side --------------------------------------------------------------------------

FieldsPeer::~FieldsPeer()
{
    // Nothing to stop when the child never started or has already ended.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the app serves until its input closes
    // Allows 5 s for a clean exit, then kills the child and waits up to 2 s more.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

bool FieldsPeer::start(QString *error)
{
    const QString source = QStringLiteral(HARBOLT_SOURCE_DIR);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child finds the project's Python package on PYTHONPATH. The interpreter can be replaced
    // through HARBOLT_BENCH_PYTHON.
    env.insert(QStringLiteral("PYTHONPATH"), source + QStringLiteral("/python"));
    process_.setProcessEnvironment(env);
    const QString python = qEnvironmentVariable("HARBOLT_BENCH_PYTHON", QStringLiteral("/usr/bin/python3"));
    process_.start(python, {source + QStringLiteral("/bench/fields/fields_app.py"), transport_, directory_.path()});
    QDeadlineTimer deadline(15000);
    // Reads output lines until one starts with "app "; the rest of that line is the address.
    // Buffered lines are checked before waiting again. Fails, with the child's stderr, when no
    // line arrives within the 15 s deadline.
    while (address_.isEmpty()) {
        if (!process_.canReadLine() && !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            *error = QStringLiteral("the Python side did not start: ") +
                     QString::fromUtf8(process_.readAllStandardError()).trimmed();
            return false;
        }
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QLatin1String("app ")))
                address_ = line.mid(4);
        }
    }
    return true;
}

// ---- the client -------------------------------------------------------------------------------

InputSession::InputSession()
{
    window_.setColor(Qt::white);
    window_.resize(400, 300);
    // A direct connection stamps the swap as soon as it is signalled, on the probe's clock that
    // settle compares against.
    QObject::connect(
        &window_, &QQuickWindow::frameSwapped, &window_, [this] { lastSwap_ = probe_.now(); }, Qt::DirectConnection);
}

InputSession::~InputSession()
{
    delete app_;
    ElementPark::instance().purge();
}

bool InputSession::open(const QString &address, QString *error)
{
    MivoAppOptions o;
    o.pageUrl = address;
    o.printOutput = [](const QString &) {};
    // Every channel the app opens is a TimedSocketChannel to the same address, stamping into
    // probe_.
    o.channelBuilder = [this, address](MivoBackendChannel::DisconnectHandler d, MivoBackendChannel::MessageHandler m) {
        return new TimedSocketChannel(address, std::move(d), std::move(m), &probe_);
    };
    app_ = new MivoApp(o, window_.contentItem());
    app_->setSize(QSizeF(window_.size()));
    app_->showPage(&engine_);
    window_.show();
    window_.requestActivate();
    // Polls for up to 10 s, refreshing container_ and editor_ on every poll, until both exist, the
    // Container has a width and the window is active.
    const bool shown = QTest::qWaitFor(
        [this] {
            container_ = widgetOfType(window_, QStringLiteral("Container"));
            ControlWidget *field = widgetOfType(window_, QStringLiteral("TextField"));
            auto *item = field ? qobject_cast<TextFieldItem *>(field->element()) : nullptr;
            editor_ = item ? item->editorItem() : nullptr;
            return container_ && editor_ && container_->width() > 0 && window_.isActive();
        },
        10000);
    if (!shown) {
        *error = QStringLiteral("the page did not show its Container and TextField");
        return false;
    }
    // Synthesized keys go to the item with active focus, so the field must hold it.
    editor_->forceActiveFocus();
    if (!editor_->hasActiveFocus()) {
        *error = QStringLiteral("the field did not take the focus");
        return false;
    }
    settle();
    return true;
}

void InputSession::settle()
{
    // Trailing frames (state layers, the caret, the field's relayout) end before the next input.
    const qint64 quiet = 20'000'000, limit = probe_.now() + 500'000'000;
    while (probe_.now() - lastSwap_ < quiet && probe_.now() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <typename Input> std::optional<RoundStamps> InputSession::round(Input input)
{
    probe_.begin();
    input();
    QDeadlineTimer deadline(5000);
    // written stays negative until the socket stamps it. The stamps are read before settle runs,
    // so the trailing frames are not measured. A missing sent or written stamp returns nullopt,
    // which the caller reports.
    while (probe_.round().written < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const RoundStamps stamps = probe_.round();
    settle();
    if (stamps.sent < 0 || stamps.written < 0)
        return std::nullopt;
    return stamps;
}

std::optional<RoundStamps> InputSession::click()
{
    // Aims at the Container's centre in scene coordinates, which are the window coordinates QTest
    // uses.
    const QPoint at = container_->mapToScene(QPointF(container_->width() / 2, container_->height() / 2)).toPoint();
    auto stamps = round([&] {
        QTest::mousePress(&window_, Qt::LeftButton, Qt::NoModifier, at);
        // The click took the focus from the field: give it back outside the measured part.
        QTest::mouseRelease(&window_, Qt::LeftButton, Qt::NoModifier, at);
    });
    // The click took the focus from the field: give it back outside the measured part.
    editor_->forceActiveFocus();
    return stamps;
}

std::optional<RoundStamps> InputSession::keystroke(bool erase)
{
    return round([&] {
        if (erase) {
            QTest::keyPress(&window_, Qt::Key_Backspace);
            QTest::keyRelease(&window_, Qt::Key_Backspace);
        } else {
            // sendKeyEvent carries the text "a", so the field receives a character to insert.
            QTest::sendKeyEvent(QTest::Press, &window_, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &window_, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
        }
    });
}

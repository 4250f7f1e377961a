/*
 * Drives one Qt Quick window through the desktop window manager interface and turns the window's
 * own signals into named events. The constructor wires the visibility, focus, geometry and state
 * signals to emitEvent, which passes each name to the single listener if one is set. It also
 * installs this object as an event filter so it sees close requests. Size limits are kept in
 * members and pushed to the window together by applySizeLimits, so minimum, maximum and resizable
 * can be set in any order. Features the window cannot provide only log through unsupported, though
 * the skip-task-bar value is still stored so its getter answers what was set.
 */
#include "services/qt_window_manager.h"

#include "utils/log.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWindow>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Qt's largest window extent, which it treats as "no maximum".
constexpr int kNoSizeLimit = (1 << 24) - 1;
} // namespace

QtWindowManager::QtWindowManager(QQuickWindow *window, QObject *parent)
    : QObject(parent), window_(window), lastStates_(window->windowStates())
{
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) { emitEvent(visible ? "show" : "hide"); });
    connect(window, &QWindow::activeChanged, this, [this] { emitEvent(window_->isActive() ? "focus" : "blur"); });
    // x and y change separately, so a move along both axes emits two "move" events; width and
    // height likewise give two "resize" events.
    connect(window, &QWindow::xChanged, this, [this] { emitEvent("move"); });
    connect(window, &QWindow::yChanged, this, [this] { emitEvent("move"); });
    connect(window, &QWindow::widthChanged, this, [this] { emitEvent("resize"); });
    connect(window, &QWindow::heightChanged, this, [this] { emitEvent("resize"); });
    // windowStates holds several flags at once, so each flag is compared with the last seen set
    // instead of reading the new state alone. lastStates_ is updated before any event goes out.
    connect(window, &QWindow::windowStateChanged, this, [this] {
        const Qt::WindowStates now = window_->windowStates();
        const Qt::WindowStates was = lastStates_;
        lastStates_ = now;
        // True only when flag s now has the value on and had the other value before. Example:
        // going from maximized-only to full-screen-only emits "enter-full-screen" and then
        // "unmaximize".
        auto turned = [&](Qt::WindowState s, bool on) { return bool(now & s) == on && bool(was & s) != on; };
        if (turned(Qt::WindowFullScreen, true))
            emitEvent("enter-full-screen");
        if (turned(Qt::WindowFullScreen, false))
            emitEvent("leave-full-screen");
        if (turned(Qt::WindowMaximized, true))
            emitEvent("maximize");
        if (turned(Qt::WindowMaximized, false))
            emitEvent("unmaximize");
        if (turned(Qt::WindowMinimized, true))
            emitEvent("minimize");
        if (turned(Qt::WindowMinimized, false))
            emitEvent("restore");
    });
    // Needed so eventFilter sees the window's close events before the window acts on them.
    window->installEventFilter(this);
}

bool QtWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // A close request: kept from closing while it is intercepted, reported either way.
        if (preventClose_)
            event->ignore();
        emitEvent("close");
        // Returning true consumes the event and the window stays open. With false the event goes
        // on to the window and it closes.
        return preventClose_;
    }
    return QObject::eventFilter(watched, event);
}

void QtWindowManager::unsupported(const char *what)
{
    qCInfo(lcServices) << what << "is not supported by this desktop; the value is kept but has no effect";
}

void QtWindowManager::emitEvent(const QString &name)
{
    if (listener_)
        listener_(name);
}

void QtWindowManager::setEventListener(EventListener listener)
{
    listener_ = std::move(listener);
}

void QtWindowManager::waitUntilReadyToShow(std::function<void()> ready)
{
    // The window exists and its scene is set up by the time anyone can ask.
    QTimer::singleShot(0, this, std::move(ready));
}

QSizeF QtWindowManager::size() const
{
    return window_->size();
}

QPointF QtWindowManager::position() const
{
    return window_->position();
}

bool QtWindowManager::isMaximized() const
{
    return window_->windowStates() & Qt::WindowMaximized;
}

bool QtWindowManager::isMinimized() const
{
    return window_->windowStates() & Qt::WindowMinimized;
}

bool QtWindowManager::isFullScreen() const
{
    return window_->windowStates() & Qt::WindowFullScreen;
}

bool QtWindowManager::isAlwaysOnTop() const
{
    return window_->flags() & Qt::WindowStaysOnTopHint;
}

bool QtWindowManager::isFocused() const
{
    return window_->isActive();
}

bool QtWindowManager::isVisible() const
{
    return window_->isVisible();
}

double QtWindowManager::opacity() const
{
    return window_->opacity();
}

bool QtWindowManager::isMinimizable() const
{
    // While CustomizeWindowHint is unset the platform picks the decorations, so the button counts
    // as present. Once it is set, only the explicit minimize hint counts.
    return !(window_->flags() & Qt::CustomizeWindowHint) || (window_->flags() & Qt::WindowMinimizeButtonHint);
}

bool QtWindowManager::isMaximizable() const
{
    return !(window_->flags() & Qt::CustomizeWindowHint) || (window_->flags() & Qt::WindowMaximizeButtonHint);
}

void QtWindowManager::setFlag(Qt::WindowType flag, bool on)
{
    window_->setFlag(flag, on);
}

void QtWindowManager::setTitle(const QString &title)
{
    window_->setTitle(title);
}

void QtWindowManager::setBackgroundColor(const QColor &color)
{
    window_->setColor(color);
}

// The animate flag is ignored, and the size is rounded to whole pixels.
void QtWindowManager::setSize(QSizeF size, bool)
{
    window_->resize(size.toSize());
}

void QtWindowManager::applySizeLimits()
{
    // A negative stored maximum means no limit and becomes Qt's largest extent.
    const int maxW = maximumSize_.width() < 0 ? kNoSizeLimit : int(maximumSize_.width());
    const int maxH = maximumSize_.height() < 0 ? kNoSizeLimit : int(maximumSize_.height());
    // A window that is not resizable is pinned by setting both limits to its current size. The
    // stored limits stay untouched and come back into force when resizable is set again.
    if (resizable_) {
        window_->setMinimumSize(minimumSize_.toSize());
        window_->setMaximumSize(QSize(maxW, maxH));
    } else {
        window_->setMinimumSize(window_->size());
        window_->setMaximumSize(window_->size());
    }
}

void QtWindowManager::setMinimumSize(QSizeF size)
{
    minimumSize_ = size;
    applySizeLimits();
}

void QtWindowManager::setMaximumSize(QSizeF size)
{
    maximumSize_ = size;
    applySizeLimits();
}

void QtWindowManager::setResizable(bool on)
{
    resizable_ = on;
    applySizeLimits();
}

void QtWindowManager::setPosition(QPointF topLeft, bool)
{
    window_->setPosition(topLeft.toPoint());
}

void QtWindowManager::setOpacity(double opacity)
{
    window_->setOpacity(opacity);
}

void QtWindowManager::setAspectRatio(double)
{
    unsupported("A fixed window aspect ratio");
}

void QtWindowManager::setBrightness(const QString &)
{
    unsupported("The window's own brightness");
}

void QtWindowManager::setMinimizable(bool on)
{
    // Once CustomizeWindowHint is set, Qt uses only the listed decoration hints, so the title and
    // the close button are set explicitly to keep them.
    setFlag(Qt::CustomizeWindowHint, true);
    setFlag(Qt::WindowTitleHint, true);
    setFlag(Qt::WindowCloseButtonHint, true);
    setFlag(Qt::WindowMinimizeButtonHint, on);
}

void QtWindowManager::setMaximizable(bool on)
{
    setFlag(Qt::CustomizeWindowHint, true);
    setFlag(Qt::WindowTitleHint, true);
    setFlag(Qt::WindowCloseButtonHint, true);
    setFlag(Qt::WindowMaximizeButtonHint, on);
}

void QtWindowManager::minimize()
{
    window_->showMinimized();
}

void QtWindowManager::maximize()
{
    window_->showMaximized();
}

void QtWindowManager::unmaximize()
{
    window_->showNormal();
}

void QtWindowManager::restore()
{
    window_->showNormal();
}

void QtWindowManager::setAlignment(QPointF alignment, bool)
{
    // Falls back to the primary screen when the window has no screen yet; with neither, nothing
    // moves.
    QScreen *screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window_->frameGeometry().size();
    // alignment is mapped from the range -1..1 to 0..1 of the free space, measured with the frame
    // included. Example: an area at x 0 with width 1920 and a frame width of 800 gives 560
    // (centered) for alignment 0, 0 for -1 and 1120 for 1.
    const double x = area.x() + (area.width() - frame.width()) * (alignment.x() + 1) / 2;
    const double y = area.y() + (area.height() - frame.height()) * (alignment.y() + 1) / 2;
    window_->setFramePosition(QPoint(int(x), int(y)));
}

void QtWindowManager::center()
{
    setAlignment(QPointF(0, 0), false);
}

void QtWindowManager::setBadgeLabel(const QString &)
{
    unsupported("A window badge label");
}

void QtWindowManager::setIcon(const QString &path)
{
    window_->setIcon(QIcon(path));
}

void QtWindowManager::setHasShadow(bool on)
{
    // The hint is the inverse of the setting: no shadow sets NoDropShadowWindowHint.
    setFlag(Qt::NoDropShadowWindowHint, !on);
}

void QtWindowManager::setMovable(bool)
{
    unsupported("An unmovable window");
}

void QtWindowManager::setFullScreen(bool on)
{
    if (on)
        window_->showFullScreen();
    else
        window_->showNormal();
}

void QtWindowManager::setAlwaysOnTop(bool on)
{
    setFlag(Qt::WindowStaysOnTopHint, on);
}

void QtWindowManager::setAlwaysOnBottom(bool on)
{
    setFlag(Qt::WindowStaysOnBottomHint, on);
}

void QtWindowManager::setPreventClose(bool on)
{
    preventClose_ = on;
}

void QtWindowManager::setTitleBarStyle(bool hidden, bool buttonsVisible)
{
    // A hidden title bar removes all decorations. The combination with visible buttons only logs
    // and leaves the flags as they were.
    if (hidden && buttonsVisible)
        unsupported("A hidden title bar with visible window buttons");
    else
        setFlag(Qt::FramelessWindowHint, hidden);
}

void QtWindowManager::show()
{
    window_->show();
}

void QtWindowManager::hide()
{
    window_->hide();
}

void QtWindowManager::focus()
{
    window_->requestActivate();
}

void QtWindowManager::blur()
{
    unsupported("Giving the focus away from the window");
}

void QtWindowManager::setFrameless()
{
    setFlag(Qt::FramelessWindowHint, true);
}

void QtWindowManager::setProgressBar(double)
{
    unsupported("A task bar progress");
}

void QtWindowManager::setSkipTaskBar(bool on)
{
    // The value is kept so isSkipTaskBar reports it, even though the window itself is unaffected.
    skipTaskBar_ = on;
    unsupported("Leaving the window out of the task bar");
}

void QtWindowManager::setIgnoreMouseEvents(bool on)
{
    setFlag(Qt::WindowTransparentForInput, on);
}

void QtWindowManager::close()
{
    window_->close();
}

void QtWindowManager::startDragging()
{
    window_->startSystemMove();
}

void QtWindowManager::startResizing(const QString &edge)
{
    // Names are matched without regard to case, and an unknown name starts no resize. Corner names
    // combine two edges: "TOPLEFT" starts a resize from the top and left edges.
    static const std::pair<const char *, Qt::Edges> edges[] = {
        {"top", Qt::TopEdge},
        {"left", Qt::LeftEdge},
        {"right", Qt::RightEdge},
        {"bottom", Qt::BottomEdge},
        {"topLeft", Qt::TopEdge | Qt::LeftEdge},
        {"bottomLeft", Qt::BottomEdge | Qt::LeftEdge},
        {"topRight", Qt::TopEdge | Qt::RightEdge},
        {"bottomRight", Qt::BottomEdge | Qt::RightEdge},
    };
    for (const auto &[name, value] : edges)
        if (edge.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            window_->startSystemResize(value);
}

/*
 * Turns the application state and one window's visibility into a single lifecycle state, and
 * reports each change as a series of named steps. The application's state signal, the window's
 * visibility signal and setWindow all call refresh, which reads observed and passes the result to
 * moveTo. aboutToQuit moves straight to detached.
 */
#include "controls/page/app_lifecycle.h"

#include <QGuiApplication>
#include <QWindow>

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent), state_(observed())
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::refresh);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { moveTo(LifecycleState::Detached); });
}

void AppLifecycle::setWindow(QWindow *window)
{
    if (window == window_)
        return;
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::refresh);
    refresh();
}

LifecycleState AppLifecycle::observed() const
{
    switch (QGuiApplication::applicationState()) {
    // Suspended and hidden application states win over the window; only active and inactive go on
    // to the window check.
    case Qt::ApplicationSuspended: return LifecycleState::Paused;
    case Qt::ApplicationHidden: return LifecycleState::Hidden;
    case Qt::ApplicationInactive:
    case Qt::ApplicationActive: break;
    }
    if (window_ && (!window_->isVisible() || window_->visibility() == QWindow::Minimized))
        return LifecycleState::Hidden;
    return QGuiApplication::applicationState() == Qt::ApplicationActive ? LifecycleState::Resumed
                                                                        : LifecycleState::Inactive;
}

QStringList AppLifecycle::steps(LifecycleState from, LifecycleState to)
{
    // Positions on the line, from the top.
    static const char *const down[] = {"inactive", "hide", "pause", "detach"}; // leaving position i
    static const char *const up[] = {"resume", "show", "restart"};             // reaching position i
    QStringList names;
    // Nothing is reported once detached, so moveTo leaves the state at detached for good.
    if (from == LifecycleState::Detached)
        return names;
    int at = int(from);
    const int target = int(to);
    // Example: resumed to hidden gives "inactive", "hide"; paused to resumed gives "restart",
    // "show", "resume".
    for (; at < target; ++at)
        names << QLatin1String(down[at]);
    for (; at > target; --at)
        names << QLatin1String(up[at - 1]);
    return names;
}

void AppLifecycle::moveTo(LifecycleState state)
{
    const QStringList names = steps(state_, state);
    // An empty walk leaves state_ unchanged; this also covers a state that repeats.
    if (names.isEmpty())
        return;
    state_ = state;
    for (const QString &name : names)
        Q_EMIT stepped(name);
}

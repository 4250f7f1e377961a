#pragma once

// AppLifecycle: the application's life-cycle state as a page reports it. On this desktop host
// the state comes from the window and the application: a hidden or minimised window is
// "hidden", a shown window is "resumed" while the application is active and "inactive"
// otherwise, a suspended application is "paused", and the end of the application is "detached".
//
// The states form a line (resumed, inactive, hidden, paused, then detached at the end). A change
// walks the line one step at a time and names each step as the program hears it: down
// "inactive", "hide", "pause", "detach"; up "restart", "show", "resume". So a window minimised
// from the active state reports "inactive" then "hide", and shown again "show" then "resume".

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWindow;

enum class LifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

class AppLifecycle : public QObject {
    Q_OBJECT

public:
    explicit AppLifecycle(QObject *parent = nullptr);

    // The window whose visibility counts (none: only the application's state does).
    void setWindow(QWindow *window);
    LifecycleState state() const { return state_; }

    // The names of the steps from `from` to `to`, in order; nothing once detached.
    static QStringList steps(LifecycleState from, LifecycleState to);

Q_SIGNALS:
    // One per step, with the step's name.
    void stepped(const QString &name);

private:
    LifecycleState observed() const;
    void moveTo(LifecycleState state);
    void refresh() { moveTo(observed()); }

    QPointer<QWindow> window_;
    LifecycleState state_;
};

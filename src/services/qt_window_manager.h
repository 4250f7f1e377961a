/*
 * Declares the desktop window manager for a QQuickWindow. It is also a QObject so it can connect
 * to the window's signals and filter its events. Three getters return members that their setters
 * store; the other getters ask the window.
 */
#pragma once

// The desktop window manager on a Qt window. What this desktop (through Qt 6.4) cannot do — aspect
// ratio locks, window brightness, badges, task bar progress, unmovable windows, hidden title bars
// with visible buttons — is accepted and logged as unsupported, never faked.

#include "services/window_manager.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

class QtWindowManager : public QObject, public DesktopWindowManager {
    Q_OBJECT

public:
    explicit QtWindowManager(QQuickWindow *window, QObject *parent = nullptr);

    void setEventListener(EventListener listener) override;
    void waitUntilReadyToShow(std::function<void()> ready) override;

    QSizeF size() const override;
    QPointF position() const override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullScreen() const override;
    bool isAlwaysOnTop() const override;
    bool isFocused() const override;
    bool isVisible() const override;
    double opacity() const override;
    bool isMinimizable() const override;
    bool isMaximizable() const override;
    bool isResizable() const override { return resizable_; }
    bool isPreventClose() const override { return preventClose_; }
    bool isSkipTaskBar() const override { return skipTaskBar_; }

    void setTitle(const QString &title) override;
    void setBackgroundColor(const QColor &color) override;
    void setSize(QSizeF size, bool animate) override;
    void setMinimumSize(QSizeF size) override;
    void setMaximumSize(QSizeF size) override;
    void setPosition(QPointF topLeft, bool animate) override;
    void setOpacity(double opacity) override;
    void setAspectRatio(double ratio) override;
    void setBrightness(const QString &brightness) override;
    void setMinimizable(bool on) override;
    void setMaximizable(bool on) override;
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    void restore() override;
    void setAlignment(QPointF alignment, bool animate) override;
    void setBadgeLabel(const QString &label) override;
    void setIcon(const QString &path) override;
    void setHasShadow(bool on) override;
    void setResizable(bool on) override;
    void setMovable(bool on) override;
    void setFullScreen(bool on) override;
    void setAlwaysOnTop(bool on) override;
    void setAlwaysOnBottom(bool on) override;
    void setPreventClose(bool on) override;
    void setTitleBarStyle(bool hidden, bool buttonsVisible) override;
    void show() override;
    void hide() override;
    void focus() override;
    void blur() override;
    void setFrameless() override;
    void setProgressBar(double progress) override;
    void setSkipTaskBar(bool on) override;
    void setIgnoreMouseEvents(bool on) override;
    void center() override;
    void close() override;
    void startDragging() override;
    void startResizing(const QString &edge) override;

protected:
    // Intercepts the window's close event and consults preventClose_.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void emitEvent(const QString &name);
    void setFlag(Qt::WindowType flag, bool on);
    void applySizeLimits();
    static void unsupported(const char *what);

    // Guarded pointer that becomes null if the window is destroyed before this object.
    QPointer<QQuickWindow> window_;
    EventListener listener_;
    // The states seen at the last state change, compared against the new ones to choose which
    // events to emit.
    Qt::WindowStates lastStates_;
    // The requested minimum, applied only while resizable_ is true.
    QSizeF minimumSize_;
    // -1 in a dimension means no maximum; applySizeLimits turns it into Qt's largest extent.
    QSizeF maximumSize_{-1, -1};
    // Read by applySizeLimits: while false, the window is pinned to its current size.
    bool resizable_ = true;
    bool preventClose_ = false;
    bool skipTaskBar_ = false;
};

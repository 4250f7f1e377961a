#pragma once

// The desktop window manager as the window service sees it: queries and commands on the one host
// window, and a listener for its events ("show", "hide", "focus", "blur", "maximize",
// "unmaximize", "minimize", "restore", "enter-full-screen", "leave-full-screen", "move",
// "resize", "close").

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

class DesktopWindowManager {
public:
    virtual ~DesktopWindowManager() = default;

    using EventListener = std::function<void(const QString &event)>;
    // One listener; an empty function removes it.
    virtual void setEventListener(EventListener listener) = 0;
    // Calls `ready` once the window can be shown (at once when it already can).
    virtual void waitUntilReadyToShow(std::function<void()> ready) = 0;

    virtual QSizeF size() const = 0;
    virtual QPointF position() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual bool isAlwaysOnTop() const = 0;
    virtual bool isFocused() const = 0;
    virtual bool isVisible() const = 0;
    virtual double opacity() const = 0;
    virtual bool isMinimizable() const = 0;
    virtual bool isMaximizable() const = 0;
    virtual bool isResizable() const = 0;
    virtual bool isPreventClose() const = 0;
    virtual bool isSkipTaskBar() const = 0;

    virtual void setTitle(const QString &title) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setSize(QSizeF size, bool animate) = 0;
    virtual void setMinimumSize(QSizeF size) = 0;
    virtual void setMaximumSize(QSizeF size) = 0; // -1: no limit
    virtual void setPosition(QPointF topLeft, bool animate) = 0;
    virtual void setOpacity(double opacity) = 0;
    virtual void setAspectRatio(double ratio) = 0;
    virtual void setBrightness(const QString &brightness) = 0;
    virtual void setMinimizable(bool on) = 0;
    virtual void setMaximizable(bool on) = 0;
    virtual void minimize() = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void restore() = 0;
    // `alignment` in -1..1 on both axes, as the layout alignments.
    virtual void setAlignment(QPointF alignment, bool animate) = 0;
    virtual void setBadgeLabel(const QString &label) = 0;
    virtual void setIcon(const QString &path) = 0;
    virtual void setHasShadow(bool on) = 0;
    virtual void setResizable(bool on) = 0;
    virtual void setMovable(bool on) = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual void setAlwaysOnTop(bool on) = 0;
    virtual void setAlwaysOnBottom(bool on) = 0;
    virtual void setPreventClose(bool on) = 0;
    virtual void setTitleBarStyle(bool hidden, bool buttonsVisible) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    virtual void blur() = 0;
    virtual void setFrameless() = 0;
    virtual void setProgressBar(double progress) = 0; // -1: none
    virtual void setSkipTaskBar(bool on) = 0;
    virtual void setIgnoreMouseEvents(bool on) = 0;
    virtual void center() = 0;
    virtual void close() = 0;
    virtual void startDragging() = 0;
    // "top", "left", "right", "bottom", "topLeft", "bottomLeft", "topRight", "bottomRight".
    virtual void startResizing(const QString &edge) = 0;
};

#pragma once

// The window service: mirrors the page's "window" control (type "Window") onto the host window
// through the desktop window manager, runs the window's methods and reports its state and events.
//
// Property changes are applied by one scheduled update at a time: a burst of changes makes one
// update, which applies, in a fixed order, each property that is set and differs from the value
// last applied or read from the window.

#include "models/window_state.h"
#include "render/mivo_service.h"
#include "services/window_manager.h"

#include <QMetaObject>

#include <functional>
#include <set>
#include <string>

// What the service needs of the session: where reports go, who reads the window state, how asset
// references become paths. `makeWindowService` wires them to the control's backend.
struct WindowServiceHooks {
    std::function<void(const QString &event, const WindowState &state)> report;
    std::function<void(WindowStateReader reader)> setStateReader;
    // The local file of an asset reference; empty when it has none (nothing is set then).
    std::function<QString(const QString &asset)> resolveAsset;
};

// The window's state, asked of the window manager in a fixed order.
WindowState readWindowState(const DesktopWindowManager &manager);

class WindowService : public MivoService {
    Q_OBJECT

public:
    WindowService(Control &control, DesktopWindowManager &manager, WindowServiceHooks hooks, QObject *parent = nullptr);
    ~WindowService() override;

    void init() override;
    void update() override;
    void dispose() override;

    // Runs a scheduled update now (the "center" method waits for it this way).
    void flushPendingUpdate();

private:
    void scheduleUpdate();
    void runUpdate();
    void applyProperties();
    void rememberState(const WindowState &state);
    WindowState lastKnownState() const;
    void onWindowEvent(const QString &name);
    void report(const QString &name, const WindowState &state);
    void handleMethod(const QString &name, const Value &args, class MethodReply reply);
    // True (and records it) when `value` differs from what was last applied for `key`.
    bool changed(const char *key, const Value &value);

    DesktopWindowManager &manager_;
    WindowServiceHooks hooks_;
    ValueMap last_;                    // per property: the value last applied or read from the window
    std::set<std::string> controlSet_; // properties the program has set at least once
    bool initialized_ = false;
    bool updateScheduled_ = false;
    bool listening_ = false;
    bool closing_ = false;
    int methodHandle_ = -1;
    QMetaObject::Connection pageChanges_;
};

// The window service for `control`, reporting to the control's session backend.
WindowService *makeWindowService(Control &control, DesktopWindowManager &manager, QObject *parent = nullptr);

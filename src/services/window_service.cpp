/*
 * Mirrors the Window control's properties onto the host window through DesktopWindowManager, runs
 * the window's methods, and sends window events back through the hooks. init records the window's
 * current state in last_, registers the event, method and page-title listeners once, and schedules
 * an update. Each batch of changes runs applyProperties on the next event-loop turn. It compares
 * each property with last_ and calls the manager only where they differ. Window events refresh
 * last_ from the manager, and dispose, which the destructor also runs, detaches every listener.
 */
#include "services/window_service.h"

#include "models/control.h"
#include "models/method_call.h"
#include "utils/colors.h"
#include "utils/geometry.h"
#include "utils/log.h"
#include "utils/numbers.h"

#include <QTimer>

// Asks the manager for each value once; callers catch std::exception around it.
WindowState readWindowState(const DesktopWindowManager &m)
{
    WindowState s;
    const QSizeF size = m.size();
    const QPointF position = m.position();
    s.width = size.width();
    s.height = size.height();
    s.left = position.x();
    s.top = position.y();
    s.maximized = m.isMaximized();
    s.minimized = m.isMinimized();
    s.fullScreen = m.isFullScreen();
    s.alwaysOnTop = m.isAlwaysOnTop();
    s.focused = m.isFocused();
    s.visible = m.isVisible();
    s.opacity = m.opacity();
    s.minimizable = m.isMinimizable();
    s.maximizable = m.isMaximizable();
    s.resizable = m.isResizable();
    s.preventClose = m.isPreventClose();
    s.skipTaskBar = m.isSkipTaskBar();
    return s;
}

WindowService::WindowService(Control &control, DesktopWindowManager &manager, WindowServiceHooks hooks, QObject *parent)
    : MivoService(control, parent), manager_(manager), hooks_(std::move(hooks))
{
}

WindowService::~WindowService()
{
    dispose();
}

// The keys are the control's property names, so changed() compares the program's values against
// what the window reports. Example: the user drags the width to 800 and the program then sets 600
// again; 600 differs from 800, so it is applied.
void WindowService::rememberState(const WindowState &s)
{
    last_.insert("maximized", s.maximized);
    last_.insert("minimized", s.minimized);
    last_.insert("full_screen", s.fullScreen);
    last_.insert("always_on_top", s.alwaysOnTop);
    last_.insert("focused", s.focused);
    last_.insert("visible", s.visible);
    last_.insert("width", s.width);
    last_.insert("height", s.height);
    last_.insert("top", s.top);
    last_.insert("left", s.left);
    last_.insert("opacity", s.opacity);
    last_.insert("minimizable", s.minimizable);
    last_.insert("maximizable", s.maximizable);
    last_.insert("resizable", s.resizable);
    last_.insert("prevent_close", s.preventClose);
    last_.insert("skip_task_bar", s.skipTaskBar);
}

// Rebuilds a state from last_ without touching the window. A missing key or a wrong type gives a
// default: true for the three capability flags, 1 for opacity, and false or 0 otherwise.
WindowState WindowService::lastKnownState() const
{
    auto flag = [&](const char *key, bool absent) {
        const Value &v = last_.value(key);
        return v.isBool() ? v.toBool() : absent;
    };
    auto number = [&](const char *key, double absent) {
        const Value &v = last_.value(key);
        return v.isNumber() ? v.toDouble() : absent;
    };
    WindowState s;
    s.maximized = flag("maximized", false);
    s.minimized = flag("minimized", false);
    s.fullScreen = flag("full_screen", false);
    s.alwaysOnTop = flag("always_on_top", false);
    s.focused = flag("focused", false);
    s.visible = flag("visible", false);
    s.minimizable = flag("minimizable", true);
    s.maximizable = flag("maximizable", true);
    s.resizable = flag("resizable", true);
    s.preventClose = flag("prevent_close", false);
    s.skipTaskBar = flag("skip_task_bar", false);
    s.width = number("width", 0);
    s.height = number("height", 0);
    s.top = number("top", 0);
    s.left = number("left", 0);
    s.opacity = number("opacity", 1);
    return s;
}

void WindowService::init()
{
    Control *c = control();
    if (!c)
        return;
    qCDebug(lcServices).noquote() << QStringLiteral("WindowService(%1).init").arg(c->id());
    try {
        rememberState(readWindowState(manager_));
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "Error initializing window state: " + QString::fromUtf8(e.what());
    }
    // listening_ keeps a repeated init from registering the listeners a second time.
    if (!listening_) {
        listening_ = true;
        manager_.setEventListener([this](const QString &name) { onWindowEvent(name); });
        methodHandle_ = c->addInvokeMethodListener(
            [this](const QString &name, const Value &args, MethodReply reply) { handleMethod(name, args, reply); });
        if (Control *page = c->parent())
            pageChanges_ = QObject::connect(page, &Control::changed, this, [this, page](const QStringList &keys) {
                if ((keys.isEmpty() || keys.contains("title")) && !(page->value("title") == last_.value("title")))
                    scheduleUpdate();
            });
        if (hooks_.setStateReader)
            hooks_.setStateReader([this] { return readWindowState(manager_); });
    }
    // Set after the listeners are in place; runUpdate does nothing until then.
    initialized_ = true;
    scheduleUpdate();
}

void WindowService::update()
{
    scheduleUpdate();
}

void WindowService::dispose()
{
    if (!listening_)
        return;
    listening_ = false;
    manager_.setEventListener({});
    // The session must not call into this service once it is gone.
    if (hooks_.setStateReader)
        hooks_.setStateReader({});
    if (Control *c = control())
        c->removeInvokeMethodListener(methodHandle_);
    QObject::disconnect(pageChanges_);
}

void WindowService::scheduleUpdate()
{
    // Coalesces a burst of changes into one pending update.
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    // The timer has this object as its context, so it is dropped if the service is destroyed. The
    // flag is checked again because flushPendingUpdate may already have run the update.
    QTimer::singleShot(0, this, [this] {
        if (updateScheduled_)
            runUpdate();
    });
}

void WindowService::flushPendingUpdate()
{
    if (updateScheduled_)
        runUpdate();
}

void WindowService::runUpdate()
{
    // Cleared first, so a change made while properties are applied schedules a further update.
    updateScheduled_ = false;
    if (!initialized_)
        return;
    try {
        applyProperties();
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "Error updating window: " + QString::fromUtf8(e.what());
    }
}

bool WindowService::changed(const char *key, const Value &value)
{
    if (last_.value(key) == value)
        return false;
    last_.insert(key, value);
    return true;
}

void WindowService::applyProperties()
{
    Control *c = control();
    // Needs the parent page, which holds the title.
    if (!c || !c->parent())
        return;
    const Control &page = *c->parent();
    auto prop = [c](const char *key) -> const Value & { return c->value(key); };
    auto isSet = [&](const char *key) { return !prop(key).isNull(); };
    // Applies `key` when it is set and differs from the last value.
    auto setAndChanged = [&](const char *key) { return isSet(key) && changed(key, prop(key)); };
    auto log = [](const QString &line) { qCDebug(lcServices).noquote() << line; };

    // The title is read from the page, not from the window control.
    if (const Value &title = page.value("title"); !title.isNull() && changed("title", title)) {
        log("setWindowTitle(" + title.toQString() + ")");
        manager_.setTitle(title.toQString());
    }
    if (setAndChanged("bgcolor"))
        if (auto color = parseColor(prop("bgcolor")))
            manager_.setBackgroundColor(*color);

    // While full screen, size and position are not compared, so last_ keeps their old values and
    // they are compared again at a later update.
    const bool fullScreen = prop("full_screen").toBool();
    if (!fullScreen) {
        // The two checks are separate statements rather than ||, so both record their value in
        // last_.
        const bool w = setAndChanged("width");
        const bool h = setAndChanged("height");
        if (w || h) {
            const QSizeF current = manager_.size();
            // An unset side keeps the window's current length. Example: width 800 with no height
            // gives (800, current height).
            const QSizeF size(parseDouble(prop("width"), current.width()),
                              parseDouble(prop("height"), current.height()));
            log(QStringLiteral("setWindowSize(%1, %2)").arg(size.width()).arg(size.height()));
            manager_.setSize(size, true);
        }
    }
    // A minimum defaults to 0 per side; a maximum defaults to -1, which means no limit.
    const bool minW = setAndChanged("min_width"), minH = setAndChanged("min_height");
    if (minW || minH)
        manager_.setMinimumSize(QSizeF(parseDouble(prop("min_width"), 0), parseDouble(prop("min_height"), 0)));
    const bool maxW = setAndChanged("max_width"), maxH = setAndChanged("max_height");
    if (maxW || maxH)
        manager_.setMaximumSize(QSizeF(parseDouble(prop("max_width"), -1), parseDouble(prop("max_height"), -1)));
    if (!fullScreen) {
        const bool top = setAndChanged("top");
        const bool left = setAndChanged("left");
        if (top || left) {
            const QPointF current = manager_.position();
            const double x = parseDouble(prop("left"), current.x());
            const double y = parseDouble(prop("top"), current.y());
            log(QStringLiteral("setWindowPosition(%1, %2)").arg(y).arg(x));
            manager_.setPosition(QPointF(x, y), true);
        }
    }
    if (setAndChanged("opacity"))
        manager_.setOpacity(parseDouble(prop("opacity"), 1));
    if (setAndChanged("aspect_ratio"))
        manager_.setAspectRatio(parseDouble(prop("aspect_ratio"), 0));
    if (setAndChanged("brightness"))
        manager_.setBrightness(prop("brightness").toQString().toLower());
    if (setAndChanged("minimizable"))
        manager_.setMinimizable(prop("minimizable").toBool());
    // "minimized", "maximized" and "progress_bar" count even when they go absent, once the
    // program has set them: a window state nobody asked for is left as it is.
    auto setOrCleared = [&](const char *key) {
        // Once a key has been set, it stays in controlSet_. A later null is then compared with the
        // last value, so clearing the property acts like setting it false.
        if (isSet(key))
            controlSet_.insert(key);
        return controlSet_.count(key) && changed(key, prop(key));
    };
    if (setOrCleared("minimized")) {
        if (prop("minimized").toBool()) {
            log("minimizeWindow()");
            manager_.minimize();
        } else if (!prop("maximized").toBool()) {
            log("restoreWindow()");
            manager_.restore();
        }
    }
    if (setAndChanged("maximizable"))
        manager_.setMaximizable(prop("maximizable").toBool());
    if (setOrCleared("maximized")) {
        if (prop("maximized").toBool()) {
            log("maximizeWindow()");
            manager_.maximize();
        } else {
            log("unmaximizeWindow()");
            manager_.unmaximize();
        }
    }
    if (setAndChanged("alignment"))
        if (auto alignment = parseAlignment(prop("alignment"))) {
            log(QStringLiteral("setWindowAlignment(%1, %2, animate: true)").arg(alignment->x).arg(alignment->y));
            manager_.setAlignment(QPointF(alignment->x, alignment->y), true);
        }
    if (setAndChanged("badge_label"))
        manager_.setBadgeLabel(prop("badge_label").toQString());
    if (setAndChanged("icon")) {
        const QString icon = prop("icon").toQString();
        const QString path = hooks_.resolveAsset ? hooks_.resolveAsset(icon) : icon;
        if (!path.isEmpty())
            manager_.setIcon(path);
    }
    if (setAndChanged("shadow"))
        manager_.setHasShadow(prop("shadow").toBool());
    if (setAndChanged("resizable"))
        manager_.setResizable(prop("resizable").toBool());
    if (setAndChanged("movable"))
        manager_.setMovable(prop("movable").toBool());
    // Toggles only when the window differs from what was asked.
    if (setAndChanged("full_screen") && fullScreen != manager_.isFullScreen())
        manager_.setFullScreen(fullScreen);
    if (setAndChanged("always_on_top") && prop("always_on_top").toBool() != manager_.isAlwaysOnTop())
        manager_.setAlwaysOnTop(prop("always_on_top").toBool());
    if (setAndChanged("always_on_bottom"))
        manager_.setAlwaysOnBottom(prop("always_on_bottom").toBool());
    if (setAndChanged("prevent_close"))
        manager_.setPreventClose(prop("prevent_close").toBool());

    const Value lastHidden = last_.value("title_bar_hidden");
    // An unset "title_bar_hidden" keeps its last value, and an unset "title_bar_buttons_hidden"
    // counts as false. Both always pass through changed(), so last_ holds them.
    const bool hidden = isSet("title_bar_hidden") ? prop("title_bar_hidden").toBool() : lastHidden.toBool();
    const bool buttonsHidden = prop("title_bar_buttons_hidden").toBool();
    const bool hiddenChanged = changed("title_bar_hidden", Value(hidden));
    const bool buttonsChanged = changed("title_bar_buttons_hidden", Value(buttonsHidden));
    if (hiddenChanged || buttonsChanged)
        manager_.setTitleBarStyle(hidden, !buttonsHidden);

    if (setAndChanged("visible")) {
        if (prop("visible").toBool()) {
            if (!manager_.isVisible()) {
                // A minimized window is restored before being shown.
                if (manager_.isMinimized())
                    manager_.restore();
                log("showWindow()");
                manager_.show();
            }
        } else if (manager_.isVisible()) {
            log("hideWindow()");
            manager_.hide();
        }
    }
    if (setAndChanged("focused")) {
        if (prop("focused").toBool()) {
            // A minimized window is not focused.
            if (!manager_.isFocused() && !manager_.isMinimized()) {
                log("focusWindow()");
                manager_.focus();
            }
        } else if (manager_.isFocused()) {
            log("blurWindow()");
            manager_.blur();
        }
    }
    // Turning frameless off brings the title bar back with its current style.
    if (setAndChanged("frameless")) {
        if (prop("frameless").toBool())
            manager_.setFrameless();
        else
            manager_.setTitleBarStyle(hidden, !buttonsHidden);
    }
    // A cleared progress bar becomes -1, which means none.
    if (setOrCleared("progress_bar"))
        manager_.setProgressBar(parseDouble(prop("progress_bar"), -1));
    if (setAndChanged("skip_task_bar"))
        manager_.setSkipTaskBar(prop("skip_task_bar").toBool());
    if (setAndChanged("ignore_mouse_events"))
        manager_.setIgnoreMouseEvents(prop("ignore_mouse_events").toBool());
}

// Each method calls the manager and resolves at once, except "wait_until_ready_to_show", which
// resolves when the manager calls back.
void WindowService::handleMethod(const QString &name, const Value &args, MethodReply reply)
{
    auto log = [](const char *line) { qCDebug(lcServices) << line; };
    if (name == "wait_until_ready_to_show") {
        log("waitUntilReadyToShow()");
        manager_.waitUntilReadyToShow([reply] { reply.resolve(); });
    } else if (name == "to_front") {
        manager_.show();
        reply.resolve();
    } else if (name == "center") {
        // Applies any pending size or position first, so the window is centered with its final
        // size.
        flushPendingUpdate();
        log("centerWindow()");
        manager_.center();
        reply.resolve();
    } else if (name == "close") {
        log("closeWindow()");
        manager_.close();
        reply.resolve();
    } else if (name == "destroy") {
        // "destroy" marks the window as closing and lifts prevent-close, so the close goes
        // through.
        closing_ = true;
        log("destroyWindow()");
        if (manager_.isPreventClose())
            manager_.setPreventClose(false);
        manager_.close();
        reply.resolve();
    } else if (name == "start_dragging") {
        manager_.startDragging();
        reply.resolve();
    } else if (name == "start_resizing") {
        // Resizing is ignored in full screen, but the call still resolves.
        if (!manager_.isFullScreen())
            manager_.startResizing(args["edge"].toQString());
        reply.resolve();
    } else {
        reply.reject("Unknown method Window." + name);
    }
}

void WindowService::onWindowEvent(const QString &name)
{
    // Both the present and past names count. Only last_ changes here, and no event is reported.
    if (name == "resize" || name == "resized" || name == "move" || name == "moved") {
        // Sizes reach Python as page size updates; what the window now is counts as the last
        // known value, so that the program asking again for its earlier size or place is applied.
        try {
            rememberState(readWindowState(manager_));
        } catch (const std::exception &e) {
            qCWarning(lcServices).noquote() << "Error reading the window state: " + QString::fromUtf8(e.what());
        }
        return;
    }
    if (name == "close") {
        // With prevent_close set, the window stays open. Otherwise it is closing, and it is
        // reported as unfocused, from last_ without asking the manager.
        const Value &prevent = last_.value("prevent_close");
        closing_ = !(prevent.isBool() && prevent.toBool());
        WindowState state = lastKnownState();
        if (closing_)
            state.focused = false;
        report(name, state);
        return;
    }
    if (name == "hide") {
        // A hidden window counts as neither visible nor focused.
        last_.insert("visible", false);
        last_.insert("focused", false);
        report(name, lastKnownState());
        return;
    }
    // While closing, the manager is not asked again; the last known state is reported.
    if (closing_) {
        report(name, lastKnownState());
        return;
    }
    try {
        if (name == "show")
            last_.insert("visible", true);
        const WindowState state = readWindowState(manager_);
        rememberState(state);
        report(name, state);
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "Error handling window event " + name + ": " + QString::fromUtf8(e.what());
    }
}

void WindowService::report(const QString &name, const WindowState &state)
{
    // Does nothing when no report hook is given.
    if (hooks_.report)
        hooks_.report(name, state);
}

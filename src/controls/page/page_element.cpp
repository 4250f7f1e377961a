/*
 * Drives the element of the Page control. setHost calls initState once the host has a target; it
 * wires up the control, backend, locale watch, life cycle and method listener, runs each setup
 * step, and finally sets the initial route. onControlChanged reruns only the steps whose keys
 * changed, and an empty key list reruns all of them. dispose undoes that wiring and also runs from
 * the destructor. The window event filter passes key presses to the keyboard report, and back keys
 * or the mouse back button to handleSystemBack, for the outermost page only.
 */
#include "controls/page/page_element.h"

#include "backend/asset_source.h"
#include "backend/mivo_backend.h"
#include "controls/page/app_lifecycle.h"
#include "controls/page/page_media_reporter.h"
#include "controls/page/semantics_debugger.h"
#include "controls/page/theme_fade.h"
#include "models/target_platform.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/extension_lookup.h"
#include "render/key_labels.h"
#include "render/service_registry.h"
#include "routing/deep_linking_bootstrap.h"
#include "utils/animations.h"
#include "utils/device_info.h"
#include "utils/locales.h"
#include "utils/log.h"
#include "utils/system_locale_watch.h"
#include "utils/theme.h"
#include "utils/user_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>

PageElement::PageElement(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    connect(&routeState_, &RouteState::routeChanged, this, [this](const QString &route) {
        // The router's route goes to the session: the first one starts the registration, later
        // ones become "route_change".
        if (MivoBackend *b = backend())
            b->onRouteUpdated(route);
    });
}

PageElement::~PageElement()
{
    // dispose does nothing for a page that was never initialized.
    dispose();
}

PageElement *PageElement::of(const QQuickItem *item)
{
    // The walk starts at item itself, so the nearest page wins; initState passes parentItem() to
    // skip its own page.
    for (QQuickItem *i = const_cast<QQuickItem *>(item); i; i = i->parentItem())
        if (auto *page = qobject_cast<PageElement *>(i))
            return page;
    return nullptr;
}

Control *PageElement::control() const
{
    return control_;
}

MivoBackend *PageElement::backend() const
{
    // Without a control the backend is null, so helpers calling backend() work before initState.
    return control_ ? backendOf(*control_) : nullptr;
}

void PageElement::setHost(ControlWidget *host)
{
    if (host == host_)
        return;
    host_ = host;
    Q_EMIT hostChanged();
    // initState runs at most once; a later host does not reinitialize the page.
    if (host_ && !initialized_ && host_->target())
        initState();
}

QString PageElement::designName() const
{
    return design_ == PageDesign::Cupertino ? QStringLiteral("cupertino") : QStringLiteral("material");
}

Brightness PageElement::platformBrightness() const
{
    MivoBackend *b = backend();
    // With no backend the platform counts as light.
    return b ? b->platformBrightness() : Brightness::Light;
}

bool PageElement::isDark() const
{
    return PageThemes::effectiveDark(themeMode_, platformBrightness());
}

ThemeObject *PageElement::scopeTheme() const
{
    return effectiveTheme_;
}

QString PageElement::title() const
{
    return control_ ? getString(*control_, "title", QString()) : QString();
}

void PageElement::initState()
{
    initialized_ = true;
    control_ = host_->target();
    MivoBackend *b = backend();
    qCDebug(lcControls).noquote() << QStringLiteral("Page.initState: %1").arg(control_->id());
    // A page counts as embedded when its session was given a control id, as a nested application's
    // session is.
    embedded_ = b && b->options().controlId.has_value();

    // The initial route: a deep link that came before the router, else "/"; an embedded page
    // always starts at "/".
    RouteInformation initial{QUrl(QStringLiteral("/")), {}};
    if (!embedded_) {
        MivoDeepLinkingBootstrap &bootstrap = MivoDeepLinkingBootstrap::instance();
        if (auto captured = bootstrap.takeCaptured())
            initial = *captured;
        // Only the outermost page takes the captured deep link and marks the router ready.
        bootstrap.markRouterReady();
    }
    initial = normalizeRouteInformation(initial);

    lifecycle_ = new AppLifecycle(this);
    // itemChange may have hooked a window before initialization; the new life-cycle object picks
    // that window up here.
    lifecycle_->setWindow(hookedWindow_);
    connect(lifecycle_, &AppLifecycle::stepped, this, &PageElement::onLifecycleStep);
    connect(&SystemLocaleWatch::instance(), &SystemLocaleWatch::changed, this, &PageElement::reportLocales);
    if (b)
        connect(b, &MivoBackend::changed, this, &PageElement::onPlatformBrightnessChanged);
    connect(control_, &Control::changed, this, &PageElement::onControlChanged);
    // The listener holds only a weak pointer; once the page is gone, a call still gets an empty
    // reply.
    methodListener_ = control_->addInvokeMethodListener(
        [self = QPointer<PageElement>(this)](const QString &name, const Value &args, MethodReply reply) {
            if (self)
                self->invokeMethod(name, args, std::move(reply));
            else
                reply.resolve();
        });
    // An embedded page follows the theme mode of the page it is embedded in, and gets the back
    // navigation before it.
    if (embedded_ && parentItem())
        if ((outerPage_ = of(parentItem()))) {
            // Registered with the outer page, and the outer page's contextChanged reruns
            // updateThemes so an unset mode follows it.
            outerPage_->childPages_.append(this);
            connect(outerPage_, &PageElement::contextChanged, this, &PageElement::updateThemes);
        }
    attachKeyboardListenerIfNeeded();
    ensureServiceRegistries();
    loadFontsIfNeeded();
    applyLocaleConfiguration();
    updateThemes();
    buildNavigator();
    updateSemanticsDebugger();
    // The route is set last, after the themes and the navigator are in place.
    routeState_.setRoute(RouteParser::parseRouteInformation(initial));
}

void PageElement::dispose()
{
    if (!initialized_)
        return;
    // Cleared first, so a second dispose returns at once.
    initialized_ = false;
    if (control_) {
        qCDebug(lcControls).noquote() << QStringLiteral("Page.dispose: %1").arg(control_->id());
        disconnect(control_, nullptr, this, nullptr);
        // methodListener_ stays -1 unless initState registered a listener.
        if (methodListener_ >= 0)
            control_->removeInvokeMethodListener(methodListener_);
    }
    // exchange nulls lifecycle_, so a later installWindowHooks does not touch the deleted object.
    delete std::exchange(lifecycle_, nullptr);
    disconnect(&SystemLocaleWatch::instance(), nullptr, this, nullptr);
    if (hookedWindow_)
        hookedWindow_->removeEventFilter(this);
    if (services_)
        services_->dispose();
    services_.reset();
    windowBinding_.reset();
}

void PageElement::onControlChanged(const QStringList &keys)
{
    // An empty key list counts as touching every group.
    auto touched = [&keys](std::initializer_list<const char *> names) {
        if (keys.isEmpty())
            return true;
        for (const char *n : names)
            if (keys.contains(QLatin1String(n)))
                return true;
        return false;
    };
    qCDebug(lcControls).noquote() << QStringLiteral("Page.didUpdateWidget: %1").arg(control_->id());
    // "window" is listed because the window service binding is also made in
    // ensureServiceRegistries.
    if (touched({"_services", "window"}))
        ensureServiceRegistries();
    if (touched({"on_keyboard_event"}))
        attachKeyboardListenerIfNeeded();
    if (touched({"fonts"}))
        loadFontsIfNeeded();
    if (touched({"theme", "dark_theme", "theme_mode", "platform", "adaptive"}))
        updateThemes();
    if (touched({"title"}))
        Q_EMIT titleChanged();
    if (touched({"locale_configuration"}))
        applyLocaleConfiguration();
    if (touched({"views"}))
        buildNavigator();
    if (touched({"show_semantics_debugger"}))
        updateSemanticsDebugger();
}

void PageElement::updateSemanticsDebugger()
{
    const Value &flag = control_->value("show_semantics_debugger");
    // Any value other than true turns the debugger off.
    const bool on = flag.isBool() && flag.toBool();
    // Deleting the debugger clears the QPointer, so the next call sees it as off.
    if (on == bool(semanticsDebugger_))
        return;
    if (!on) {
        delete semanticsDebugger_;
        return;
    }
    // Over everything the page shows, the theme animation included.
    semanticsDebugger_ = new SemanticsDebugger(this);
    // Its z is well above the page's other items, including the theme fade.
    semanticsDebugger_->setZ(2e6);
    semanticsDebugger_->setSize(size());
    semanticsDebugger_->setSubject(this);
}

void PageElement::ensureServiceRegistries()
{
    if (!control_)
        return;
    MivoBackend *b = backend();
    Control *services = childControl(*control_, "_services");
    // Without a "_services" child, any registry is disposed and forgotten.
    if (!services) {
        if (services_)
            services_->dispose();
        services_.reset();
        servicesUid_.clear();
        servicesControl_ = nullptr;
    } else {
        const ValueMap internals =
            services->value("_internals").isMap() ? services->value("_internals").map() : ValueMap();
        const QString uid = internals.value("uid").toQString();
        // The registry is rebuilt when its uid or its control changes; the same control with the
        // same uid keeps it.
        if (!services_ || uid != servicesUid_ || services != servicesControl_) {
            if (services_)
                services_->dispose();
            services_ = std::make_unique<ServiceRegistry>(*services, serviceMakerFor(b));
            servicesUid_ = uid;
            servicesControl_ = services;
        }
    }

    Control *window = childControl(*control_, "window", false);
    if (!window) {
        windowBinding_.reset();
        windowControl_ = nullptr;
    } else if (window != windowControl_ && this->window()) {
        windowBinding_.reset();
        windowControl_ = window;
        // If creation throws, windowControl_ is already set, so the same control is not tried
        // again until it changes.
        try {
            // The window service finds the host window through the binding's parent, this item.
            windowBinding_ = std::make_unique<ServiceBinding>(*window, serviceMakerFor(backend()), this);
        } catch (const std::exception &e) {
            qCWarning(lcServices).noquote() << "Error creating the window service: " + QString::fromUtf8(e.what());
        }
    }
}

void PageElement::attachKeyboardListenerIfNeeded()
{
    const bool subscribed = control_ && hasEventHandler(*control_, "keyboard_event");
    // keyboardSubscribed_ starts empty, so the first call always sets both flags.
    if (keyboardSubscribed_ == subscribed)
        return;
    keyboardSubscribed_ = subscribed;
    keyboardAttached_ = subscribed;
}

void PageElement::handleKeyPress(QKeyEvent *event)
{
    // Auto-repeats and presses of a bare modifier key are not reported.
    if (!keyboardAttached_ || event->isAutoRepeat() || isModifierKey(event->key()) || !control_)
        return;
    const Qt::KeyboardModifiers m = event->modifiers();
    ValueMap data;
    data.insert("key", Value(keyLabel(*event)));
    data.insert("shift", Value(bool(m & Qt::ShiftModifier)));
    data.insert("ctrl", Value(bool(m & Qt::ControlModifier)));
    data.insert("alt", Value(bool(m & Qt::AltModifier)));
    data.insert("meta", Value(bool(m & Qt::MetaModifier)));
    if (MivoBackend *b = backend())
        b->triggerControlEventById(control_->id(), QStringLiteral("keyboard_event"), Value(std::move(data)));
}

void PageElement::onLifecycleStep(const QString &name)
{
    if (control_)
        if (MivoBackend *b = backend())
            b->triggerControlEventById(control_->id(), QStringLiteral("app_lifecycle_state_change"),
                                       Value(ValueMap{{"state", Value(name)}}));
}

void PageElement::reportLocales()
{
    QStringList tags = QLocale::system().uiLanguages();
    // The same list as the last report does nothing; the first report always passes.
    if (lastLocales_ && *lastLocales_ == tags)
        return;
    lastLocales_ = tags;
    // lastLocales_ is updated even without a handler, so a later identical list is not reported
    // either.
    if (control_ && hasEventHandler(*control_, "locale_change"))
        if (MivoBackend *b = backend())
            b->triggerControlEvent(*control_, QStringLiteral("locale_change"),
                                   Value(ValueMap{{"locales", Value(systemLocales())}}));
}

void PageElement::loadFontsIfNeeded()
{
    MivoBackend *b = backend();
    if (!control_ || !b)
        return;
    const QUrl pageUri = b->pageUri();
    const QString assetsDir = b->options().assetsDir;
    // Each font source is resolved against the page address and the assets directory, then loaded
    // from a file or a URL.
    for (const auto &[family, source] : parseFonts(control_->value("fonts"))) {
        // A failed load is only logged; an empty error means the font loaded.
        auto done = [family](const QString &error) {
            if (!error.isEmpty())
                qCWarning(lcControls).noquote() << QStringLiteral("Error loading font %1: %2").arg(family, error);
        };
        const AssetLocation location = resolveAssetSource(source, pageUri, assetsDir);
        if (location.local)
            loadFontFromFile(family, location.path, done);
        else
            loadFontFromUrl(family, location.url, done);
    }
}

void PageElement::applyLocaleConfiguration()
{
    if (!control_)
        return;
    const LocaleConfiguration config = parseLocaleConfiguration(control_->value("locale_configuration"));
    // The first supported locale is the fallback when neither the current locale nor a system
    // locale matches.
    QLocale chosen = config.supportedLocales.front().toQLocale();
    if (config.currentLocale) {
        chosen = config.currentLocale->toQLocale();
    } else {
        // The first system locale whose language the page supports, else the first supported one.
        for (const QString &tag : QLocale::system().uiLanguages()) {
            const QLocale system(tag);
            const auto match =
                std::find_if(config.supportedLocales.begin(), config.supportedLocales.end(),
                             [&](const Locale &l) { return l.toQLocale().language() == system.language(); });
            if (match != config.supportedLocales.end()) {
                chosen = system;
                break;
            }
        }
    }
    locale_ = chosen;
    // The window's application follows the locale (number and date formats, QML's Qt.locale());
    // an embedded page keeps the one of the page it is embedded in.
    if (!embedded_) {
        // Only the outermost page sets the process default and the engine's UI language.
        QLocale::setDefault(chosen);
        if (QQmlEngine *engine = qmlEngine(this))
            engine->setUiLanguage(chosen.bcp47Name());
    }
}

void PageElement::updateThemes()
{
    if (!control_)
        return;
    themes_.update(*control_, this);
    // Also runs from the page's signal handlers: a value of the wrong kind is logged and counts as
    // not set, instead of unwinding through Qt.
    bool adaptive = false;
    // An empty string gives the default platform if parsing below throws.
    TargetPlatform platform = parseTargetPlatform(QString());
    try {
        adaptive = adaptiveOf(*control_).value_or(false);
        platform = parseTargetPlatform(getString(*control_, "platform", QString()));
    } catch (const std::exception &e) {
        qCWarning(lcControls).noquote() << "Page design: " + QString::fromUtf8(e.what());
    }
    design_ = pageDesignFor(adaptive, platform);
    // An embedded page without its own mode follows the page it is embedded in.
    themeMode_ = parseThemeMode(control_->value("theme_mode"));
    // The page's own mode wins; only an unset mode takes the outer page's.
    if (!themeMode_ && outerPage_)
        themeMode_ = outerPage_->themeMode();
    ThemeObject *effective = themes_.effective(themeMode_, platformBrightness());
    const bool changed = effective != effectiveTheme_;
    // The fade runs only on a real change, from an earlier theme, while the top view shows
    // something, so the first theme appears at once.
    if (changed && effectiveTheme_ && showsContent())
        animateThemeChange();
    effectiveTheme_ = effective;
    // contextChanged is emitted even when the theme is unchanged, so embedded pages listening to
    // it update too.
    Q_EMIT contextChanged();
    if (changed)
        for (const ViewPage &page : pages_)
            page.widget->inheritedThemeChanged();
}

bool PageElement::showsContent() const
{
    // The first theme of an app usually comes with its first controls, into the empty view of the
    // registration: that appears at once. Only a page that shows something fades to a new theme.
    if (pages_.empty() || !pages_.back().widget || !pages_.back().widget->target())
        return false;
    const Control &view = *pages_.back().widget->target();
    if (!childControls(view, "controls").empty())
        return true;
    for (const char *part : {"appbar", "navigation_bar", "bottom_appbar", "floating_action_button"})
        if (childControl(view, part))
            return true;
    return false;
}

void PageElement::animateThemeChange()
{
    // 200 ms linear unless "theme_animation_style" says otherwise; a duration of 0 switches at once.
    int durationMs = 200;
    QEasingCurve curve(QEasingCurve::Linear);
    try {
        if (auto style = parseAnimationStyle(control_->value("theme_animation_style"))) {
            // The duration is truncated to whole milliseconds, for example 1500 microseconds gives
            // 1 ms.
            if (style->duration)
                durationMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(*style->duration).count());
            if (style->curve)
                curve = toEasingCurve(*style->curve);
        }
    } catch (const std::exception &e) {
        qCWarning(lcControls).noquote() << "Page theme animation: " + QString::fromUtf8(e.what());
    }
    // Any running fade is dropped before the new one starts.
    delete themeFade_;
    themeFade_ = ThemeFade::start(this, durationMs, curve);
}

void PageElement::onPlatformBrightnessChanged()
{
    // updateThemes runs only when the new brightness picks a different theme.
    if (themes_.effective(themeMode_, platformBrightness()) != effectiveTheme_)
        updateThemes();
}

void PageElement::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        // The hooks follow the window, and services are retried because the window binding needs a
        // window.
        installWindowHooks(data.window);
        if (data.window && initialized_)
            ensureServiceRegistries();
    }
}

void PageElement::installWindowHooks(QQuickWindow *window)
{
    if (hookedWindow_ == window)
        return;
    if (hookedWindow_)
        hookedWindow_->removeEventFilter(this);
    hookedWindow_ = window;
    if (window)
        window->installEventFilter(this);
    if (lifecycle_)
        lifecycle_->setWindow(window);
}

bool PageElement::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        handleKeyPress(key);
        const bool altLeft = key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
        // Alt+Left counts only with Alt alone. Back is handled only by the outermost page; the key
        // still goes to the keyboard report first.
        if ((key->key() == Qt::Key_Back || altLeft) && !key->isAutoRepeat() && !outerPage_)
            handleSystemBack();
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton && !outerPage_)
            handleSystemBack();
        break;
    default: break;
    }
    // The event is never consumed here, so the window still delivers it.
    return QQuickItem::eventFilter(watched, event);
}

void PageElement::childLayoutChanged(ControlWidget *)
{
    // A polish request leads to updatePolish, where the layout is redone.
    polish();
}

void PageElement::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size requires a new layout; a move alone does not.
    if (newGeometry.size() != oldGeometry.size())
        polish();
    if (semanticsDebugger_)
        semanticsDebugger_->setSize(newGeometry.size());
}

// ControlWidget: following the control, building the element, errors, theme and inherited values.
// Layout: control_widget_layout.cpp. What elements call: control_widget_api.cpp.

#include "render/control_widget.h"

#include "backend/mivo_backend.h"
#include "render/common_properties.h"
#include "render/control_access.h"
#include "render/element_bindings.h"
#include "render/element_factory.h"
#include "render/element_park.h"
#include "render/extension_lookup.h"
#include "render/layout_control.h"
#include "render/page_state.h"
#include "render/theme_object.h"
#include "utils/log.h"
#include "utils/theme.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

bool isThemeKey(const QString &key)
{
    // These keys make a control's own theme, so a change to any of them rebuilds that theme
    // instead of pushing one property.
    return key == u"theme" || key == u"dark_theme" || key == u"theme_mode";
}

} // namespace

ControlWidget::ControlWidget(QQuickItem *parent) : QQuickItem(parent)
{
    // The widget draws nothing itself; its element and error item are child items.
    setFlag(ItemHasContents, false);
}

ControlWidget::~ControlWidget()
{
    // The element goes first, while it can still reach this item: its bindings on `widget` do
    // not wake up to a vanished widget.
    layout_.reset();
    delete std::exchange(errorItem_, nullptr);
    delete std::exchange(element_, nullptr);
}

ControlWidget *ControlWidget::create(Control *control, QQuickItem *parent)
{
    auto *widget = new ControlWidget(parent);
    widget->setControl(control);
    return widget;
}

ControlWidget *ControlWidget::of(const QQuickItem *item)
{
    // Returns the item itself when it is a ControlWidget, else the nearest one above.
    for (QQuickItem *i = const_cast<QQuickItem *>(item); i; i = i->parentItem())
        if (auto *w = qobject_cast<ControlWidget *>(i))
            return w;
    return nullptr;
}

QString ControlWidget::typeName() const
{
    // A wrapper reports the type of the control it wraps.
    if (target_)
        return target_->typeName();
    return control_ ? control_->typeName() : QString();
}

QQmlEngine *ControlWidget::engine() const
{
    // Only items with a QML context have an engine, so the lookup climbs until one does.
    for (const QQuickItem *i = this; i; i = i->parentItem())
        if (QQmlEngine *e = qmlEngine(i))
            return e;
    return nullptr;
}

// ---- following the control -------------------------------------------------------------------

void ControlWidget::setControl(Control *control)
{
    if (control == control_.get())
        return;
    // The departing control may be on its way to another parent: its element waits there.
    parkElement();
    // The shared pointer keeps the Control alive while this widget follows it.
    control_ = control ? control->shared_from_this() : nullptr;
    Q_EMIT controlChanged();
    // parkElement has usually cleared element_; only an element that stayed, because there was no
    // target or a purge is running, is told.
    if (WidgetFollower *f = follower())
        f->widgetControlChanged();
    // Before completion, componentComplete requests the build instead.
    if (isComponentComplete())
        requestBuild();
}

void ControlWidget::componentComplete()
{
    QQuickItem::componentComplete();
    requestBuild();
}

void ControlWidget::requestBuild()
{
    // At most one build is queued at a time, and a retired widget never builds again.
    if (buildQueued_ || retired_)
        return;
    buildQueued_ = true;
    element_factory::requestBuild(this);
}

void ControlWidget::retarget()
{
    Control *t = control_ ? unwrapComponent(control_.get()) : nullptr;
    if (t == target_)
        return;
    if (target_)
        disconnect(target_, &Control::changed, this, &ControlWidget::onControlChanged);
    target_ = t;
    // Only the current target's changed signal is connected, so a retarget moves the single
    // connection.
    if (target_)
        connect(target_, &Control::changed, this, &ControlWidget::onControlChanged);
}

void ControlWidget::retire()
{
    parkElement();
    // Queued builds see the flag and return; the widget leaves the item tree at once and is
    // deleted later.
    retired_ = true;
    if (target_)
        disconnect(target_, &Control::changed, this, &ControlWidget::onControlChanged);
    setParentItem(nullptr);
    deleteLater();
}

void ControlWidget::buildNow()
{
    // Cleared first, so a change during this build can queue another one.
    buildQueued_ = false;
    if (retired_)
        return;
    retarget();
    Control *t = target_;
    try {
        // For no target or an invisible one, the element is deleted rather than parked, and the
        // error, layout wrapper and scroll key are dropped; invalidating lets the parent stop
        // giving space.
        if (!t || !::isVisible(*t)) {
            registerScrollKey(std::nullopt);
            dropElement();
            clearError();
            layout_.reset();
            setShown(false);
            invalidateLayout();
            return;
        }
        setShown(true);
        // getKey may throw; the catch below turns that into the error element.
        const ElementKey key = ElementKey::fromControlKey(getKey(*t));
        // The theme is updated before the element is found and built, so conversions use the
        // current theme.
        updateTheme();
        std::optional<ElementSpec> elementSpec = findElement(backendOf(*t), key, *t);
        if (!elementSpec) {
            dropElement();
            layout_.reset();
            // No invalidateLayout on this path: showError does it itself.
            showError(QStringLiteral("Unknown control: ") + t->typeName(), QString());
            return;
        }
        // Only scroll-kind keys are registered; any other key drops an earlier registration.
        registerScrollKey(key.kind == ElementKey::Kind::Scroll ? std::optional(key) : std::nullopt);
        buildElement(*elementSpec);
    } catch (const std::exception &e) {
        // Any exception from reading properties, lookup or creation replaces the element with the
        // error element carrying its message.
        showError(QStringLiteral("Error displaying ") + typeName(), QString::fromUtf8(e.what()));
        return;
    }
    invalidateLayout();
}

void ControlWidget::buildElement(const ElementSpec &elementSpec)
{
    if (element_ && type_ == elementSpec.type && key_ == elementSpec.key) {
        // The same type and key keep the element; all properties are pushed again instead of
        // recreating it.
        bindings_->pushAll(element_, ConvertContext{*target_, theme()});
    } else {
        dropElement();
        adoptOrCreate(elementSpec);
    }
    clearError();
    // A previous error may have hidden the element.
    element_->setVisible(true);
    // Common properties are read after the element exists, so a new layout wrapper can attach to
    // it.
    applyCommon(readCommonProperties(*target_, type_->wrapper));
    qCDebug(lcControls).noquote().nospace() << target_->typeName() << " build: " << target_->id();
}

void ControlWidget::adoptOrCreate(const ElementSpec &elementSpec)
{
    QQmlEngine *eng = engine();
    // Without an engine the build fails into the error element.
    if (!eng)
        throw std::runtime_error("no QML engine above the control's item");
    QString error;
    QQmlComponent *component = element_factory::componentFor(eng, *elementSpec.type, &error);
    if (!component)
        throw std::runtime_error(error.toStdString());
    const ConvertContext context{*target_, theme()};
    // The park holds elements of controls that left another widget; one matching control, type and
    // key is reused with its item state.
    if (QQuickItem *adopted = ElementPark::instance().take(target_, elementSpec.type, elementSpec.key)) {
        // Clears layout state left by the widget that held the element before.
        LayoutControl::clearFrom(adopted);
        adopted->setParent(this);
        adopted->setParentItem(this);
        element_ = adopted;
        type_ = elementSpec.type;
        key_ = elementSpec.key;
        bindings_ = element_factory::bindingsFor(component, adopted, elementSpec.type->className);
        bindings_->setWidget(adopted, this);
        // Properties are pushed in full because the control may have changed while its element
        // waited.
        bindings_->pushAll(adopted, context);
        // The subtree came from elsewhere: inherited values are looked up again.
        forEachDescendant([](ControlWidget *w) { w->onThemeChangedAbove(); });
    } else {
        const ElementBindings *bindings = nullptr;
        QQuickItem *item = element_factory::create(
            component,
            [&](QQuickItem *i) {
                i->setParent(this);
                i->setParentItem(this);
                bindings = element_factory::bindingsFor(component, i, elementSpec.type->className);
                // Initial values are set inside the creation callback, before the item completes.
                bindings->pushInitial(i, this, context);
                // The first measure asks the implicit width. Asked now, items that work it out
                // only on demand (wrapping text) do so in their first layout; asked after that,
                // the text would be shaped a second time.
                (void)i->implicitWidth();
            },
            &error, elementSpec.type->className);
        if (!item)
            throw std::runtime_error(error.toStdString());
        element_ = item;
        type_ = elementSpec.type;
        key_ = elementSpec.key;
        bindings_ = bindings;
    }
    // Size changes of the element now reach this widget's layout.
    watchImplicitSize(element_);
    // An existing layout wrapper moves over to the new element.
    if (layout_)
        layout_->attach(element_);
    Q_EMIT elementChanged();
    Q_EMIT built();
}

void ControlWidget::dropElement()
{
    if (!element_)
        return;
    // element_ is null before teardown, so nothing reached during it sees the old element.
    QQuickItem *old = std::exchange(element_, nullptr);
    type_ = nullptr;
    bindings_ = nullptr;
    if (layout_)
        layout_->attach(nullptr);
    // Signals the old element still sends no longer reach this widget.
    disconnect(old, nullptr, this, nullptr);
    old->setVisible(false);
    old->setParentItem(nullptr);
    // The element may be running the code that led here.
    old->deleteLater();
    Q_EMIT elementChanged();
}

void ControlWidget::parkElement()
{
    // Without element or target there is nothing to park; during a purge the element stays with
    // the widget.
    if (!element_ || !target_ || ElementPark::isPurging())
        return;
    QQuickItem *element = std::exchange(element_, nullptr);
    disconnect(element, nullptr, this, nullptr);
    if (layout_)
        layout_->attach(nullptr);
    // The park keeps the control alive with its element, under the type and key that
    // adoptOrCreate's take matches.
    ElementPark::instance().park(target_->shared_from_this(), element, type_, key_);
    type_ = nullptr;
    bindings_ = nullptr;
    Q_EMIT elementChanged();
}

WidgetFollower *ControlWidget::follower() const
{
    // Null when there is no element or it does not implement WidgetFollower.
    return dynamic_cast<WidgetFollower *>(element_);
}

void ControlWidget::onControlChanged(const QStringList &keys)
{
    // The element that follows this widget hears of the change after the widget handled it,
    // unless that made another element.
    QPointer<QQuickItem> element = element_;
    WidgetFollower *f = follower();
    handleControlChanged(keys);
    // A replaced element already got every value while it was built, so only the surviving element
    // hears the keys.
    if (f && element && element == element_)
        f->widgetPropertiesChanged(keys);
}

void ControlWidget::handleControlChanged(const QStringList &keys)
{
    // Empty keys mean a whole change; with no element or with an error shown, only a full build
    // helps.
    if (keys.isEmpty() || !element_ || hasError()) {
        requestBuild();
        return;
    }
    bool common = false, theme = false, inherited = false, rtl = false;
    for (const QString &key : keys) {
        // These keys decide whether an element exists and which one.
        if (key == u"visible" || key == u"key" || key == u"_internals") {
            requestBuild();
            return;
        }
        if (isThemeKey(key)) {
            theme = true;
            continue;
        }
        // Not an else-if chain: one key such as "disabled" can be inherited and common at once.
        if (key == u"disabled" || key == u"adaptive")
            inherited = true;
        if (key == u"rtl")
            rtl = true;
        if (isCommonProperty(key, type_->wrapper))
            common = true;
    }
    try {
        // A theme change can alter every converted value, so everything is pushed.
        if (theme) {
            updateTheme();
            bindings_->pushAll(element_, ConvertContext{*target_, this->theme()});
        } else {
            // Otherwise only the changed keys are pushed.
            bindings_->push(element_, keys, ConvertContext{*target_, this->theme()});
        }
        if (common)
            applyCommon(readCommonProperties(*target_, type_->wrapper));
    } catch (const std::exception &e) {
        showError(QStringLiteral("Error displaying ") + typeName(), QString::fromUtf8(e.what()));
        return;
    }
    // Descendants read disabled and adaptive through their ancestors, so each is told.
    if (inherited) {
        Q_EMIT disabledChanged();
        if (WidgetFollower *f = follower())
            f->widgetDisabledChanged();
        forEachDescendant([](ControlWidget *w) { w->onDisabledChangedAbove(); });
    }
    // Descendants find rtl by climbing through isRtl, so every one of them is told.
    if (rtl) {
        auto tell = [](ControlWidget *w) {
            Q_EMIT w->rtlChanged();
            if (WidgetFollower *f = w->follower())
                f->widgetRtlChanged();
        };
        tell(this);
        forEachDescendant(tell);
    }
    // Common properties can change the widget's size.
    if (common)
        invalidateLayout();
}

void ControlWidget::applyCommon(std::optional<CommonProperties> props)
{
    const WrapperKind kind = type_ ? type_->wrapper : WrapperKind::None;
    // A changed wrapper kind needs a new layout object.
    if (layout_ && layout_->kind() != kind)
        layout_.reset();
    // Without common properties no layout is made; once one exists it stays and gets empty
    // properties.
    if (!props && !layout_)
        return;
    if (!layout_) {
        // The Base kind gets BaseControl; every other kind gets a LayoutControl of that kind.
        if (kind == WrapperKind::Base)
            layout_ = std::make_unique<BaseControl>(*this);
        else
            layout_ = std::make_unique<LayoutControl>(*this, kind);
        layout_->attach(element_);
    }
    layout_->apply(props ? *props : CommonProperties{});
}

// ---- errors ----------------------------------------------------------------------------------

void ControlWidget::showError(const QString &message, const QString &details)
{
    qCDebug(lcControls).noquote() << "ErrorControl build: " + message;
    // The element is hidden, not dropped; buildElement shows it again after clearError.
    if (element_)
        element_->setVisible(false);
    if (!errorItem_) {
        QQmlEngine *eng = engine();
        QString error;
        QQmlComponent *component =
            eng ? element_factory::componentFor(eng, QUrl(QStringLiteral("qrc:/Harbolt/ErrorControl.qml")), &error)
                : nullptr;
        // Without an engine or the component, the error is only logged and nothing is shown.
        if (!component) {
            qCWarning(lcControls).noquote() << "Cannot show the error element:" << message << details << error;
            return;
        }
        errorItem_ = element_factory::create(
            component,
            [this](QQuickItem *i) {
                i->setParent(this);
                i->setParentItem(this);
            },
            &error);
        if (!errorItem_)
            return;
        watchImplicitSize(errorItem_);
    }
    // A reused error item takes the new texts.
    errorItem_->setProperty("message", message);
    errorItem_->setProperty("details", details);
    setShown(true);
    invalidateLayout();
}

void ControlWidget::clearError()
{
    if (!errorItem_)
        return;
    QQuickItem *old = std::exchange(errorItem_, nullptr);
    disconnect(old, nullptr, this, nullptr);
    old->setParentItem(nullptr);
    old->deleteLater();
}

void ControlWidget::fail(const QString &message, const QString &details)
{
    // Elements call this from their own code: replace them once that code has returned.
    QMetaObject::invokeMethod(
        this, [this, message, details] { showError(message, details); }, Qt::QueuedConnection);
}

void ControlWidget::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    setVisible(shown);
}

// ---- theme and inherited values ----------------------------------------------------------------

void ControlWidget::updateTheme()
{
    Control *t = target_;
    // An own theme exists only when theme, dark_theme or theme_mode is set, the type is not Page,
    // and the skip_inherited_notifier flag is unset.
    const bool wants =
        t && t->type() != "Page" && !internalFlag(*t, "skip_inherited_notifier") &&
        (!t->value("theme").isNull() || !t->value("dark_theme").isNull() || !t->value("theme_mode").isNull());
    ThemeObject *old = ownTheme_;
    if (!wants) {
        if (!old)
            return;
        ownTheme_ = nullptr;
    } else {
        // The enclosing theme: what the parent would give without this control's own theme.
        ownTheme_ = nullptr;
        // With both cleared, theme() climbs to the enclosing scope instead of returning this
        // widget's own or cached theme.
        theme_ = nullptr;
        const ThemeObject *enclosing = theme();
        const std::optional<ThemeMode> mode = parseThemeMode(t->value("theme_mode"));
        // Without a mode, the enclosing brightness is kept.
        Brightness brightness = enclosing->theme().brightness;
        if (mode == ThemeMode::Light) {
            brightness = Brightness::Light;
        } else if (mode == ThemeMode::Dark) {
            brightness = Brightness::Dark;
        } else if (mode == ThemeMode::System) {
            MivoBackend *backend = backendOf(*t);
            // Any platform brightness other than Dark counts as Light.
            brightness =
                backend && backend->platformBrightness() == Brightness::Dark ? Brightness::Dark : Brightness::Light;
        }
        // Dark reads "dark_theme" and Light reads "theme"; an unset value parses as an empty map.
        const Value &themeValue = t->value(brightness == Brightness::Dark ? "dark_theme" : "theme");
        // With a mode the theme is built from scratch; without one it is parsed over the enclosing
        // theme, so unset fields inherit.
        Theme theme =
            mode ? parseTheme(themeValue.isNull() ? Value(ValueMap{}) : themeValue, brightness)
                 : parseTheme(themeValue.isNull() ? Value(ValueMap{}) : themeValue, brightness, &enclosing->theme());
        // The chosen brightness overrides whatever the parsed theme says, in both places.
        theme.brightness = brightness;
        theme.colorScheme.brightness = brightness;
        ownTheme_ = new ThemeObject(std::move(theme), this);
        if (mode == ThemeMode::System)
            if (MivoBackend *backend = backendOf(*t)) {
                const Brightness used = brightness;
                // The connection belongs to ownTheme_ and ends with it; a flip of platform
                // brightness queues a build, which makes a new theme.
                connect(backend, &MivoBackend::changed, ownTheme_, [this, backend, used] {
                    const Brightness now =
                        backend->platformBrightness() == Brightness::Dark ? Brightness::Dark : Brightness::Light;
                    if (now != used)
                        requestBuild();
                });
            }
    }
    if (old)
        old->deleteLater();
    // The cache is cleared so that theme() returns the own theme or climbs again.
    theme_ = nullptr;
    Q_EMIT themeChanged();
    if (WidgetFollower *f = follower())
        f->widgetThemeChanged();
    // Descendants drop their cached themes and push their values again.
    forEachDescendant([](ControlWidget *w) { w->onThemeChangedAbove(); });
}

ThemeObject *ControlWidget::theme() const
{
    // Lookup order: own theme, cache, nearest ControlWidget above, a ThemeScope item, then the
    // fallback; the result is cached in theme_.
    if (ownTheme_)
        return ownTheme_;
    if (theme_)
        return theme_;
    for (QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        if (auto *w = qobject_cast<ControlWidget *>(p))
            return theme_ = w->theme();
        if (auto *scope = dynamic_cast<ThemeScope *>(p))
            if (ThemeObject *t = scope->scopeTheme())
                return theme_ = t;
    }
    return theme_ = ThemeObject::fallback();
}

void ControlWidget::onThemeChangedAbove()
{
    if (ownTheme_ && parseThemeMode(target_ ? target_->value("theme_mode") : Value()))
        return; // a theme with its own mode does not follow the enclosing one
    theme_ = nullptr;
    // An own theme without a mode is parsed over the enclosing one, so it must be rebuilt through
    // a build.
    if (ownTheme_) {
        requestBuild();
        return;
    }
    Q_EMIT themeChanged();
    if (WidgetFollower *f = follower())
        f->widgetThemeChanged();
    if (element_ && bindings_ && target_) {
        try {
            // The layout wrapper is reapplied with its current properties under the new theme.
            bindings_->pushAll(element_, ConvertContext{*target_, theme()});
            if (layout_)
                layout_->apply(layout_->properties());
        } catch (const std::exception &e) {
            showError(QStringLiteral("Error displaying ") + typeName(), QString::fromUtf8(e.what()));
        }
    }
}

void ControlWidget::inheritedThemeChanged()
{
    // This widget and then every widget below it.
    onThemeChangedAbove();
    forEachDescendant([](ControlWidget *w) { w->onThemeChangedAbove(); });
}

void ControlWidget::onDisabledChangedAbove()
{
    Q_EMIT disabledChanged();
    if (WidgetFollower *f = follower())
        f->widgetDisabledChanged();
    if (element_ && bindings_ && target_)
        bindings_->pushDerived(element_, ConvertContext{*target_, theme()});
}

template <typename F> void ControlWidget::forEachDescendant(F f)
{
    // The walk is depth-first over every item, element internals included, so widgets nested at
    // any depth are reached; the visiting order is not list order.
    std::vector<QQuickItem *> stack;
    for (QQuickItem *c : childItems())
        stack.push_back(c);
    while (!stack.empty()) {
        QQuickItem *item = stack.back();
        stack.pop_back();
        if (auto *w = qobject_cast<ControlWidget *>(item))
            f(w);
        for (QQuickItem *c : item->childItems())
            stack.push_back(c);
    }
}

PageState *ControlWidget::page() const
{
    // The page comes from the target's backend, else from the followed control's backend.
    return PageState::of(target_ ? backendOf(*target_) : control_ ? backendOf(*control_) : nullptr);
}

bool ControlWidget::isDisabled() const
{
    if (!target_)
        return false;
    try {
        // The strict read can throw for the own value; the fallback then reads only the own value,
        // leniently, and ignores ancestors.
        return ::isDisabled(*target_);
    } catch (const DecodeError &) {
        return parseBool(target_->value("disabled"), false);
    }
}

QVariant ControlWidget::adaptive() const
{
    if (!target_)
        return {};
    std::optional<bool> a;
    try {
        // A malformed value reads as not set.
        a = adaptiveOf(*target_);
    } catch (const DecodeError &) {
    }
    return a ? QVariant(*a) : QVariant();
}

bool ControlWidget::isRtl() const
{
    // The nearest ControlWidget at or above whose target has a parseable "rtl" decides; the
    // default is false.
    for (const QQuickItem *i = this; i; i = i->parentItem())
        if (auto *w = qobject_cast<const ControlWidget *>(i); w && w->target_)
            if (auto rtl = parseBool(w->target_->value("rtl")))
                return *rtl;
    return false;
}

void ControlWidget::registerScrollKey(const std::optional<ElementKey> &key)
{
    // No key or no target means no backend and empty text, which only unregisters.
    MivoBackend *backend = key && target_ ? backendOf(*target_) : nullptr;
    const QString text = backend ? key->text() : QString();
    auto *registered = qobject_cast<MivoBackend *>(scrollKeySession_.data());
    // The old entry is removed only if it still points to this widget or to a deleted one, so a
    // widget that took the same key keeps it.
    if (registered && !scrollKey_.isEmpty() && (registered != backend || scrollKey_ != text)) {
        auto &keys = registered->scrollKeys();
        auto it = keys.find(scrollKey_);
        if (it != keys.end() && (it->isNull() || it->data() == this))
            keys.erase(it);
    }
    scrollKeySession_ = backend;
    scrollKey_ = text;
    // insert replaces any entry already under this key.
    if (backend)
        backend->scrollKeys().insert(text, this);
}

void ControlWidget::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // A new parent can mean a different enclosing theme.
    if (change == ItemParentHasChanged)
        theme_ = nullptr;
}

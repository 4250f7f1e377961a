#pragma once

// PageElement: the element of the session's "Page" control, the root of everything the Python
// program sees of the window.
//
// It picks the design (Material, or Cupertino for an adaptive page on an Apple platform), the
// light and dark themes and the theme mode, and gives the theme in effect to every control below
// it (ThemeScope). It owns the route state, whose changes go to the session (the first one starts
// the registration), and the navigator: one page per visible "View", stacked in list order with
// the last on top, the first views shown without a transition and later pushes animated with the
// theme's page transition. System back (Escape, the Back key or the mouse's back button) pops the
// top view when it may be popped: the view disappears at once and "view_pop" is sent once per
// route; the Python program then removes it from "views".
//
// It also binds the page's services and window service, reports key presses ("keyboard_event",
// only while the page subscribes), the application's life-cycle states and locale changes, loads
// the user fonts, and answers the page methods ("take_screenshot", "take_animation",
// "push_route", "get_device_info", "set_allowed_device_orientations").

#include "controls/page/page_themes.h"
#include "models/control.h"
#include "models/method_call.h"
#include "render/box_layout.h"
#include "render/theme_object.h"
#include "routing/route_state.h"
#include "utils/theme_enums.h"

#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class ControlWidget;
class MivoBackend;
class PageMediaReporter;
class QPropertyAnimation;
class ServiceBinding;
class ServiceRegistry;

class PageElement : public QQuickItem, public LayoutHost, public ThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString design READ designName NOTIFY contextChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY contextChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    explicit PageElement(QQuickItem *parent = nullptr);
    ~PageElement() override;

    // The page element that `item` stands in, or null.
    static PageElement *of(const QQuickItem *item);

    ControlWidget *host() const { return host_; }
    void setHost(ControlWidget *host);

    Control *control() const;
    MivoBackend *backend() const;
    bool isEmbedded() const { return embedded_; }

    // ---- the page context: what adaptive controls and views read ----
    PageDesign design() const { return design_; }
    QString designName() const;
    std::optional<ThemeMode> themeMode() const { return themeMode_; }
    Brightness platformBrightness() const;
    bool isDark() const;
    ThemeObject *scopeTheme() const override;
    ThemeObject *lightTheme() const { return themes_.light(); }
    ThemeObject *darkTheme() const { return themes_.dark(); }
    QString title() const;
    // The locale the page resolved from its "locale_configuration" and the system's locales.
    QLocale locale() const { return locale_; }

    // ---- navigator ----
    RouteState &routeState() { return routeState_; }
    // The routes of the views shown, bottom to top.
    QStringList shownRoutes() const;
    ControlWidget *viewWidget(const QString &route) const;
    // Whether `view` is the top of the page's visible views.
    bool isTopView(const Control *view) const;
    // Whether `view` is the first of the page's visible views.
    bool isFirstView(const Control *view) const;
    // Hides the view of `route` at once and sends "view_pop" for it once.
    void markViewAsPopped(const QString &route);
    // The system asks to go back: true when the page handled it.
    bool handleSystemBack();
    // A view allowed its own pop (after "confirm_pop"): close its route.
    void closeView(const QString &route);
    // The route of a view: its "route", or its id in decimal.
    static QString routeOf(const Control &view);

    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void hostChanged();
    void contextChanged();
    void titleChanged();
    // The navigator's pages changed (a view pushed, popped or replaced).
    void navigatorChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ViewPage {
        QString route;
        ControlWidget *widget = nullptr;
        QPointer<QPropertyAnimation> animation;
    };

    void initState();
    void dispose();
    void onControlChanged(const QStringList &keys);
    void ensureServiceRegistries();
    void attachKeyboardListenerIfNeeded();
    void handleKeyPress(class QKeyEvent *event);
    void onLifecycleStep(const QString &name);
    void reportLocales();
    void loadFontsIfNeeded();
    void updateThemes();
    void applyLocaleConfiguration();
    void onPlatformBrightnessChanged();
    bool showsContent() const;
    void animateThemeChange();
    void updateSemanticsDebugger();
    void installWindowHooks(class QQuickWindow *window);
    void invokeMethod(const QString &name, const Value &args, MethodReply reply);

    // Navigator (page_navigator.cpp).
    void buildNavigator();
    std::vector<Control *> visibleViews() const;
    ControlWidget *makeViewWidget(Control *view);
    void animateIn(ViewPage &page);
    void animateOut(ViewPage page);
    void showBootPage(bool on);
    void restack();

    QPointer<ControlWidget> host_;
    QPointer<Control> control_;
    bool initialized_ = false;
    bool embedded_ = false;

    PageThemes themes_;
    PageDesign design_ = PageDesign::Material;
    std::optional<ThemeMode> themeMode_;
    ThemeObject *effectiveTheme_ = nullptr;
    QLocale locale_;

    RouteState routeState_;
    std::vector<ViewPage> pages_;
    std::vector<ControlWidget *> leaving_; // popped views finishing their exit transition
    QSet<QString> poppedRoutes_;
    QSet<QString> reportedPops_;
    std::optional<QString> lastViewRoutes_;
    PageMediaReporter *bootMedia_ = nullptr; // reports the size while there is no view

    std::unique_ptr<ServiceRegistry> services_;
    QString servicesUid_;
    QPointer<Control> servicesControl_;
    std::unique_ptr<ServiceBinding> windowBinding_;
    QPointer<Control> windowControl_;

    std::optional<bool> keyboardSubscribed_;
    bool keyboardAttached_ = false;
    std::optional<QStringList> lastLocales_;
    class AppLifecycle *lifecycle_ = nullptr;
    QPointer<class ThemeFade> themeFade_;                 // the running theme animation
    QPointer<class SemanticsDebugger> semanticsDebugger_; // with "show_semantics_debugger"
    int methodListener_ = -1;
    QPointer<QQuickWindow> hookedWindow_;
    // Pages of applications nested in this one: asked first on back navigation.
    QList<QPointer<PageElement>> childPages_;
    QPointer<PageElement> outerPage_;
};

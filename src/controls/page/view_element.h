#pragma once

// ViewElement: the element of a "View", one screen of the page's navigator.
//
// It lays out the view's parts (a layout host for each): the app bar across the top, the
// navigation bar (or else the bottom app bar) across the bottom, the body between them (the
// view's "controls" as a column inside "padding", scrollable when the view asks), the floating
// action button above the bottom bar's end corner, and the start and end drawers, which slide in
// over a scrim. On the top view of the page it also shows the page's overlay and dialog controls
// over everything, and the page media reporter.
//
// The same element, with `pagelet` set, is the "Pagelet": a screen-like frame anywhere in the page,
// with a single "content" as its body (no padding, no scrolling), a "bottom_sheet" above the
// bottom bar, no back navigation and no page layers. It takes the space it is given and needs a
// bounded height (or its own "height").
//
// Back navigation: the view may be left when "can_pop" (default true) allows it; otherwise a view
// that subscribes to "confirm_pop" asks the Python program, which answers with the view method
// "confirm_pop" {"should_pop"} (no answer in 300 s is a refusal).

#include "models/control.h"
#include "models/method_call.h"
#include "render/box_layout.h"
#include "render/scaffold_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class BoxPaint;
class ControlWidget;
class OverlayLayer;
class ThemeObject;
class PageElement;
class PageMediaReporter;

Q_MOC_INCLUDE("render/theme_object.h")

class ViewElement : public QQuickItem, public LayoutHost, public SizedElement, public ScaffoldFrame {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY drawersChanged)
    Q_PROPERTY(bool endDrawerOpen READ endDrawerOpen NOTIFY drawersChanged)
    Q_PROPERTY(bool topView READ isTop NOTIFY pageStackChangedSignal)
    Q_PROPERTY(double drawerProgress READ drawerProgress WRITE setDrawerProgress NOTIFY drawerProgressChanged)
    Q_PROPERTY(bool pagelet READ isPagelet WRITE setPagelet NOTIFY hostChanged)

public:
    static constexpr int kConfirmPopTimeoutMs = 300 * 1000;

    explicit ViewElement(QQuickItem *parent = nullptr);
    ~ViewElement() override;

    ControlWidget *host() const { return host_; }
    void setHost(ControlWidget *host);
    Control *control() const { return control_; }
    bool isPagelet() const { return pagelet_; }
    void setPagelet(bool pagelet) { pagelet_ = pagelet; }

    bool drawerOpen() const { return drawerOpen_; }
    bool endDrawerOpen() const { return endDrawerOpen_; }
    bool isTop() const { return top_; }
    double drawerProgress() const { return drawerProgress_; }
    void setDrawerProgress(double progress);

    // The page's views changed: whether this view is the top one may have changed.
    void pageStackChanged();
    // Back navigation reached this view (the page did not decide). `navigatorCanPop`: there is a
    // view below. Returns whether the back navigation was handled.
    bool maybePop(bool navigatorCanPop);

    // The background without "bgcolor": the theme's scaffold background (its "scaffold_bgcolor",
    // else the surface color), which the iOS-style theme shares.
    Q_INVOKABLE QColor scaffoldBackground(ThemeObject *theme) const;

    Q_INVOKABLE void showDrawer(bool end);
    // Closes the drawers; a drawer that was open gets "dismiss".
    Q_INVOKABLE void closeDrawers();

    void childLayoutChanged(ControlWidget *child) override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;
    // What the bars inside see of this screen: its drawer, back navigation and scrolled body.
    ScaffoldScope *scaffoldScope() override { return &scaffold_; }

    // The parts, for tests.
    ControlWidget *part(const char *key) const;
    QQuickItem *body() const { return body_; }
    OverlayLayer *overlayLayer() const { return overlay_; }
    OverlayLayer *dialogLayer() const { return dialogs_; }

Q_SIGNALS:
    void hostChanged();
    void drawersChanged();
    void pageStackChangedSignal();
    void drawerProgressChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void init();
    void onControlChanged(const QStringList &keys);
    void updateParts();
    void updateBody();
    void updateTopLayers();
    void setPart(ControlWidget *&slot, Control *control);
    void invokeMethod(const QString &name, const Value &args, MethodReply reply);
    void setDrawer(bool end, bool open);
    void confirmPop();
    void answerConfirmation(bool shouldPop);
    PageElement *page() const;

    QPointer<ControlWidget> host_;
    QPointer<Control> control_;
    int methodListener_ = -1;

    void updateDecorations();

    BoxPaint *decoration_ = nullptr;
    BoxPaint *foreground_ = nullptr;
    ControlWidget *appbar_ = nullptr;
    ControlWidget *content_ = nullptr;     // a pagelet's body
    ControlWidget *bottomSheet_ = nullptr; // a pagelet's bottom sheet
    ControlWidget *bottomBar_ = nullptr;
    ControlWidget *fab_ = nullptr;
    ControlWidget *drawer_ = nullptr;
    ControlWidget *endDrawer_ = nullptr;
    QQuickItem *body_ = nullptr;
    OverlayLayer *overlay_ = nullptr;
    OverlayLayer *dialogs_ = nullptr;
    PageMediaReporter *media_ = nullptr;
    ScaffoldScope scaffold_;

    bool pagelet_ = false;
    bool top_ = false;
    bool drawerOpen_ = false;
    bool endDrawerOpen_ = false;
    bool activeEnd_ = false; // which drawer the slide moves
    double drawerProgress_ = 0;

    // A pop confirmation waiting for the program's answer.
    std::optional<QString> pendingRoute_;
    QTimer confirmTimeout_;
    bool forcePop_ = false;
};

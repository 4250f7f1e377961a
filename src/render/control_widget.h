#pragma once

// ControlWidget: the item that stands for one control, whatever its type.
//
// It asks the session's extensions for the control's element type, makes the element from the
// type's QML file (compiled once per engine), writes the control's values into the element's
// declared properties, and applies the common properties around it (LayoutControl or
// BaseControl). When the control changes it updates only what the change names: the element
// properties of those keys, or the common properties; the element itself is made again only when
// the control's key, type or visibility asks for it. A control that cannot be shown shows the
// error element in its place.
//
// Hosts size and place ControlWidgets by the box model (box_layout.h): `measure` under size
// limits, then position and size. Under any other parent a ControlWidget takes its natural size
// as its implicit size.
//
// Elements reach their control through `widget` (a property every element may declare): typed
// getters, child controls and list models, events, the theme, page state, derived properties.

#include "models/control.h"
#include "models/control_list_model.h"
#include "models/control_session.h"
#include "render/box_layout.h"
#include "render/element_key.h"
#include "render/mivo_extension.h"
#include "render/page_state.h"
#include "render/theme_object.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ElementBindings;
class LayoutControl;
class QQmlEngine;
struct CommonProperties;

// An element that follows its ControlWidget (a layout host around a child control): the widget
// tells it directly, after its own handling, what its signals tell everyone else. Hundreds of
// elements listening to their widgets would cost a connection list per widget.
class WidgetFollower {
public:
    virtual ~WidgetFollower() = default;
    // The widget was handed another control.
    virtual void widgetControlChanged() = 0;
    // The theme in effect changed.
    virtual void widgetThemeChanged() = 0;
    // The control's properties named by `keys` changed (all of them when `keys` is empty).
    virtual void widgetPropertiesChanged(const QStringList &keys) = 0;
    // The effective "disabled" (the control's own or inherited) may have changed.
    virtual void widgetDisabledChanged() {}
    // The text direction changed.
    virtual void widgetRtlChanged() {}
};

// A follower that reads its control afresh on every change that can alter what it shows: the
// control's properties, the theme, "disabled" and the text direction each call `refresh()`.
class RefreshingFollower : public WidgetFollower {
public:
    void widgetThemeChanged() override { refresh(); }
    void widgetPropertiesChanged(const QStringList &) override { refresh(); }
    void widgetDisabledChanged() override { refresh(); }
    void widgetRtlChanged() override { refresh(); }

protected:
    virtual void refresh() = 0;
};

class ControlWidget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Control *control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(QString type READ typeName NOTIFY controlChanged)
    Q_PROPERTY(QQuickItem *element READ element NOTIFY elementChanged)
    Q_PROPERTY(ThemeObject *theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(PageState *page READ page NOTIFY controlChanged)
    Q_PROPERTY(bool disabled READ isDisabled NOTIFY disabledChanged)
    Q_PROPERTY(QVariant adaptive READ adaptive NOTIFY disabledChanged)
    Q_PROPERTY(bool rtl READ isRtl NOTIFY rtlChanged)

public:
    explicit ControlWidget(QQuickItem *parent = nullptr);
    ~ControlWidget() override;

    // A ControlWidget for `control` under `parent` (hosts make their children so).
    static ControlWidget *create(Control *control, QQuickItem *parent);
    // The ControlWidget that shows `item` (an element or an item inside one), or null.
    static ControlWidget *of(const QQuickItem *item);
    // For C++ element items: their size preferences changed.
    static void elementLayoutChanged(QQuickItem *element);

    // The control as given, and the one shown (a component wrapper shows what it wraps).
    Control *control() const { return control_.get(); }
    Control *target() const { return target_; }
    void setControl(Control *control);
    QString typeName() const;

    QQuickItem *element() const { return element_; }
    const ElementType *elementType() const { return type_; }
    const ElementKey &elementKey() const { return key_; }
    // The error element shown instead of the element, if any.
    QQuickItem *errorElement() const { return errorItem_; }
    bool hasError() const { return errorItem_ != nullptr; }
    LayoutControl *layoutControl() const { return layout_.get(); }

    ThemeObject *theme() const;
    PageState *page() const;
    bool isDisabled() const;
    QVariant adaptive() const;
    bool isRtl() const;

    // ---- host contract (box_layout.h) ----
    // Whether the control takes part in layout at all (an invisible control takes no space).
    bool takesSpace() const { return shown_; }
    // The size the control takes under `constraints`, its margins and common sizes included.
    QSizeF measure(const BoxConstraints &constraints);
    // The flex factor, when the parent control is marked "host_expanded" and "expand" is set.
    std::optional<FlexFactor> flex() const;
    // The edges, when the parent control is marked "host_positioned" and a position is set.
    std::optional<PositionEdges> positionEdges() const;

    // Hands the element over to the park: a ControlWidget made for the same control during this
    // event takes it over (a move between parents keeps the element and its state).
    void parkElement();
    // A host lost the control's row: park the element, stop following the control and go once
    // the current event is done (the element may be taken over meanwhile and still refer to
    // this item).
    void retire();

    // Builds now; normally through requestBuild.
    void buildNow();
    // The theme above changed (a root that gives the theme calls this on its top ControlWidget):
    // this control and everything below read it again.
    void inheritedThemeChanged();

    // ---- what elements call ----
    Q_INVOKABLE bool hasEventHandler(const QString &name) const;
    Q_INVOKABLE void triggerEvent(const QString &name, const QVariant &data = QVariant()) const;
    Q_INVOKABLE void triggerEventWithoutSubscribers(const QString &name, const QVariant &data = QVariant()) const;
    Q_INVOKABLE void updateProperties(const QVariantMap &values, bool python = true, bool notify = false);
    // The raw value (controls as objects); undefined when not set.
    Q_INVOKABLE QVariant get(const QString &name) const;
    Q_INVOKABLE QString getString(const QString &name, const QString &defaultValue = QString());
    Q_INVOKABLE double getDouble(const QString &name, double defaultValue = 0);
    Q_INVOKABLE int getInt(const QString &name, int defaultValue = 0);
    Q_INVOKABLE bool getBool(const QString &name, bool defaultValue = false);
    Q_INVOKABLE ControlListModel *childList(const QString &name);
    Q_INVOKABLE Control *child(const QString &name, bool visibleOnly = true) const;
    // A color text against the theme.
    Q_INVOKABLE QColor color(const QVariant &text, const QColor &fallback = QColor()) const;
    // An icon code through the session's extensions: {"text", "fontFamily"}, empty when unknown.
    Q_INVOKABLE QVariantMap icon(const QVariant &code) const;
    // Geometry values decoded for element files, which never parse wire values themselves. A
    // value of the wrong kind fails the control (the error element takes its place).
    // Edge insets as {"left", "top", "right", "bottom"}: zeros when not set.
    Q_INVOKABLE QVariantMap insets(const QVariant &value);
    // A border radius for a shape that rounds every corner alike (a Rectangle): its top-left
    // corner; `fallback` when not set.
    Q_INVOKABLE double cornerRadius(const QVariant &value, double fallback = 0);
    // Box constraints as {"minWidth", "maxWidth", "minHeight", "maxHeight"} (unbounded maxima are
    // Infinity); empty when not set.
    Q_INVOKABLE QVariantMap constraints(const QVariant &value);
    // Replaces the element with the error element (for faults the element finds itself).
    Q_INVOKABLE void fail(const QString &message, const QString &details = QString());

Q_SIGNALS:
    void controlChanged();
    void elementChanged();
    void themeChanged();
    void disabledChanged();
    void rtlChanged();
    // The element was made anew (not on updates).
    void built();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    friend class LayoutControl;

    void requestBuild();
    void onControlChanged(const QStringList &keys);
    void handleControlChanged(const QStringList &keys);
    WidgetFollower *follower() const;
    void retarget();
    void buildElement(const ElementSpec &elementSpec);
    void adoptOrCreate(const ElementSpec &elementSpec);
    void dropElement();
    void showError(const QString &message, const QString &details);
    void clearError();
    void setShown(bool shown);
    void applyCommon(std::optional<CommonProperties> props);
    void updateTheme();
    // Enters this widget in the session's scroll keys under `key` (a scroll key), or, with none,
    // takes out the entry it made before, so that no key leads to a widget that no longer shows
    // its control.
    void registerScrollKey(const std::optional<ElementKey> &key);
    QQmlEngine *engine() const;

    // Layout.
    void invalidateLayout();
    void placeContent();
    QSizeF resolve(const BoxConstraints &constraints, QRectF *contentRect);
    QSizeF sizedContent(const BoxConstraints &constraints, bool placing);
    QSizeF measureContent(const BoxConstraints &constraints);
    QQuickItem *shownContent() const;
    void watchImplicitSize(QQuickItem *item);
    void contentLayoutChanged();

    // Descendants that follow an inherited value (theme, disabled, text direction).
    template <typename F> void forEachDescendant(F f);
    void onThemeChangedAbove();
    void onDisabledChangedAbove();

    ControlPtr control_;
    Control *target_ = nullptr;
    QQuickItem *element_ = nullptr;
    QQuickItem *errorItem_ = nullptr;
    const ElementType *type_ = nullptr;
    const ElementBindings *bindings_ = nullptr;
    ElementKey key_;
    ThemeObject *ownTheme_ = nullptr;      // the per-control theme, when the control sets one
    mutable ThemeObject *theme_ = nullptr; // the theme in effect (own or inherited), cached
    std::unique_ptr<LayoutControl> layout_;
    BoxConstraints lastConstraints_{-1, -1, -1, -1};
    QSizeF lastSize_;
    bool shown_ = false;
    bool buildQueued_ = false;
    bool measuring_ = false;
    bool placePending_ = false; // placed again once the host has measured again
    bool retired_ = false;
    // Where this widget is registered in a session's scroll keys, and under which text.
    QPointer<ControlSession> scrollKeySession_;
    QString scrollKey_;
};

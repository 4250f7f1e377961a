#pragma once

// TileItem: what "ListTile" and "CupertinoListTile" share. The element's root item follows its
// control in C++ (again on every change of it, of the theme, of "disabled" or of the text
// direction) and keeps:
//   - the parts as kit slots (kit/content_slot.h), made when the control has them and dropped
//     when it no longer has (`updateSlot`);
//   - the interaction (kit/interaction.h), made only while the tile handles taps or long presses
//     and is enabled; its hover, press and focus feed the states the subclass resolves its look
//     for, and the surface in the element file;
//   - the tap: with "toggle_inputs" the tile's click scope (render/list_tile_clicks.h) fires, then
//     "url" opens, then "click" is sent (when subscribed);
//   - the cursor, and autofocus once the tile can take focus.
// Subclasses read their look (`readControl`), resolve what depends on the states (`applyStates`)
// and lay the parts out (`layoutTile`); the element file binds the surface to `fill`,
// `stateColor`, `rippleColor`, `shape` and the states.

#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/state_style.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/sized_item.h"
#include "utils/mouse_cursor.h"
#include "utils/url_value.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Control;
class ControlWidget;

class TileItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")
    Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
    Q_PROPERTY(QColor stateColor READ stateColor NOTIFY lookChanged)
    Q_PROPERTY(QColor rippleColor READ rippleColor NOTIFY lookChanged)
    Q_PROPERTY(QVariant shape READ shape NOTIFY lookChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY lookChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY statesChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY statesChanged)
    Q_PROPERTY(bool focusVisible READ focusVisible NOTIFY statesChanged)
    Q_PROPERTY(QPointF pressPosition READ pressPosition NOTIFY statesChanged)

public:
    ~TileItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    QColor fill() const { return fill_; }
    QColor stateColor() const { return stateColor_; }
    QColor rippleColor() const { return rippleColor_; }
    QVariant shape() const { return shape_; }
    bool selected() const { return selected_; }
    QString accessibleName() const { return accessibleName_; }
    bool hovered() const { return interaction_ && interaction_->hovered(); }
    bool pressed() const { return interaction_ && interaction_->pressed(); }
    bool focusVisible() const { return interaction_ && interaction_->focusVisible(); }
    QPointF pressPosition() const { return interaction_ ? interaction_->pressPosition() : QPointF(); }
    // The interaction while the tile handles input; null otherwise.
    Interaction *interaction() const { return interaction_; }

Q_SIGNALS:
    void widgetChanged();
    void lookChanged();
    void statesChanged();

protected:
    explicit TileItem(QQuickItem *parent = nullptr);

    // Reads the control's look and parts; throws DecodeError.
    virtual void readControl(const Control &control) = 0;
    // Resolves what depends on the states (the control's own are in `states()`).
    virtual void applyStates() = 0;
    // The tile's size under `constraints`; with `place`, the parts are placed too.
    virtual QSizeF layoutTile(const BoxConstraints &constraints, bool place) = 0;
    QSizeF layout(const BoxConstraints &constraints, bool place) final { return layoutTile(constraints, place); }
    // The events the tile's interaction sends.
    virtual Interaction::Events interactionEvents() const = 0;

    Control *control() const { return control_; }
    bool isDisabled() const;
    bool isRtl() const;
    // The states the tile is in: from its interaction, "selected" and "disabled".
    WidgetStates states() const;

    // Keeps `slot` in step with `content`: made (an IconSlot or a TextSlot) when there is
    // something to show, emptied and dropped when there is not.
    void updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon);
    // Taps, long presses, the tap's own actions and autofocus.
    void setInput(bool tappable, bool longPresses, bool toggleInputs, std::optional<UrlValue> url, bool autofocus);
    void setSurface(QColor fill, QColor stateColor, QColor rippleColor, QVariant shape);
    void setCursorShape(MouseCursor cursor);
    void setSelected(bool selected) { selected_ = selected; }
    void setAccessibleName(const QString &name) { accessibleName_ = name; }
    // The parts changed size: lay out again.
    void invalidate();

    void componentComplete() override;

private:
    void follow();
    void widgetControlChanged() override { follow(); }
    // Colors given as scheme roles, the type scale and the density read again on any change.
    void refresh() override;
    void onClicked();
    void updateCursor();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    Interaction *interaction_ = nullptr;
    bool toggleInputs_ = false;
    std::optional<UrlValue> url_;
    bool autofocus_ = false, autofocused_ = false;
    QColor fill_, stateColor_, rippleColor_;
    QVariant shape_;
    bool selected_ = false;
    QString accessibleName_;
    MouseCursor cursor_ = MouseCursor::Basic;
};

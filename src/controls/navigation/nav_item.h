#pragma once

// What the navigation elements share.
//   - NavItem: the root item of a bar's element. It follows its control in C++ (again on every
//     change of it, of the theme, of "disabled" and of the text direction), reads it in `read`
//     (a value of the wrong kind shows the error element) and lays itself out by the box model.
//   - NavButton: one tappable place of a bar: a destination, a tab, the app bar's automatic
//     button. A kit Surface (the indicator or the state layer, with the ripple), an icon slot, a
//     text slot and a kit Interaction that handles taps without a subscription of its own; the
//     owner resolves the look and places the parts.
//   - selection: what a user's choice of a destination does (the state, "selected_index" written
//     back with notification, "change").

#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/surface.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/sized_item.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class ThemeObject;
class NavButton;

namespace nav {

// Material icon codes the bars draw themselves, looked up by name once (0 when unknown).
int64_t materialIcon(const char *name);
// iOS-style icon codes, likewise.
int64_t cupertinoIcon(const char *name);

// `color` at `opacity` times its own alpha.
QColor withOpacity(QColor color, double opacity);

// A user picked destination `index` of `control`: "selected_index" is written (sent to the
// Python program, listeners told) and "change" is sent with the index.
void select(Control &control, int64_t index);

// The section `key` of the theme's component theme `section` ("navigation_bar_theme", ...).
const Value &themeValue(const ThemeObject *theme, std::string_view section, std::string_view key);

} // namespace nav

class NavItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    ~NavItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    void widgetControlChanged() override { follow(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    explicit NavItem(QQuickItem *parent = nullptr);

    // Reads the control; throws DecodeError for a value of the wrong kind.
    virtual void read(Control &control) = 0;

    Control *control() const { return control_; }
    ThemeObject *theme() const { return widget_ ? widget_->theme() : nullptr; }
    const ColorScheme *scheme() const;
    bool isDisabled() const { return widget_ && widget_->isDisabled(); }
    bool isRtl() const { return widget_ && widget_->isRtl(); }
    // Color, number and style of the control, parsed against the theme.
    std::optional<QColor> colorOf(const Control &c, std::string_view key) const;
    std::optional<TextStyle> styleOf(const Control &c, std::string_view key) const;
    // A type-scale role of the theme.
    TextStyle typeScale(std::string_view role) const;
    // The size preferences changed: lay out again.
    void invalidate();
    // Keeps `buttons` at `count`; a button's activation calls `buttonActivated(index)`.
    void syncButtons(std::vector<NavButton *> &buttons, size_t count);
    virtual void buttonActivated(size_t index) { Q_UNUSED(index) }
    // Shows the error element in place of the control.
    void fail(const QString &message, const QString &details = {});

    void componentComplete() override;
    void refresh() override;

private:
    void follow();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
};

class NavButton : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // `widget`: the element's ControlWidget (theme and icons of the slots).
    NavButton(ControlWidget *widget, QQuickItem *parent);

    // The content: an icon code or control, a text or control (either may be absent).
    void setContent(const ContentChoice &icon, const ContentChoice &label);
    // The look: the indicator's fill and shape, the state layer's color, icon and label styles.
    void setLook(QColor indicator, const OutlinedBorder &shape, QColor stateColor, QColor iconColor, double iconSize,
                 const TextStyle &labelStyle);
    // A disabled button takes no taps; a faded one also shows the disabled content opacity.
    void setDisabled(bool disabled, bool faded);
    bool isDisabled() const { return disabled_; }

    Surface *indicator() const { return indicator_; }
    IconSlot *icon() const { return icon_; }
    TextSlot *label() const { return label_; }
    Interaction *interaction() const { return interaction_; }
    bool hovered() const { return interaction_->hovered(); }

Q_SIGNALS:
    // A tap or keyboard activation while enabled.
    void activated();
    void hoveredChanged();
    // A slot's content changed size.
    void layoutChanged();

private:
    QPointer<ControlWidget> widget_;
    Surface *indicator_;
    IconSlot *icon_ = nullptr;
    TextSlot *label_ = nullptr;
    Interaction *interaction_;
    bool disabled_ = false;
};

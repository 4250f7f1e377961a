#pragma once

// ToggleStyles: what the toggle elements (checkboxes, radios, switches, sliders) resolve in C++
// and hand their element files as plain values:
//   - per-state settings in three layers (the control's value, the component theme's entry, the
//     element's Material default), resolved for the current states (kit/state_style.h);
//   - the slider's numbers: a value clamped into its range, snapped to its divisions, a keyboard
//     step, and the value label ("{value}" written with "round" decimals).
// States are passed from QML as a bit set: `ToggleStyles.states(hovered, focused, pressed,
// dragged, selected, disabled, error)`.

#include "utils/widget_state.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ControlWidget;

namespace toggles {

// The value label of a slider: `label` with every "{value}" replaced by `value` written with
// `round` decimals (negative counts as none).
QString valueLabel(const QString &label, double value, int round);

// `value` clamped into [min, max] (min when the range is empty or reversed) and, with
// `divisions` > 0, moved to the nearest division.
double snapToRange(double value, double min, double max, int divisions);

// One keyboard step of a slider over [min, max]: a division, else 1 % of the range.
double keyStep(double min, double max, int divisions);

// The bit set of states that `ToggleStyles::states` builds.
WidgetStates statesOf(int bits);

} // namespace toggles

class ToggleStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ToggleStyles(QObject *parent = nullptr) : QObject(parent) {}

    // The states as one integer for the resolvers below.
    Q_INVOKABLE int states(bool hovered, bool focused, bool pressed, bool dragged, bool selected, bool disabled,
                           bool error = false) const;

    // A per-state color: the control's `key`, the entry `themeKey` of the component theme
    // `section` (both possibly state maps), else `fallback`. A value that does not read fails the
    // control.
    Q_INVOKABLE QColor stateColor(ControlWidget *widget, const QString &key, const QString &section,
                                  const QString &themeKey, int states, const QColor &fallback) const;
    // The same for numbers (a switch's "track_outline_width").
    Q_INVOKABLE double stateNumber(ControlWidget *widget, const QString &key, const QString &section,
                                   const QString &themeKey, int states, double fallback) const;
    // The same for icons: the icon code for the states; undefined when none is given.
    Q_INVOKABLE QVariant stateIcon(ControlWidget *widget, const QString &key, const QString &section,
                                   const QString &themeKey, int states) const;
    // The color of a per-state border side ("border_side") for the states; invalid when the
    // control and its theme give none. Its width goes with it as `stateSideWidth`.
    Q_INVOKABLE QColor stateSideColor(ControlWidget *widget, const QString &key, const QString &section, int states,
                                      const QColor &fallback) const;
    Q_INVOKABLE double stateSideWidth(ControlWidget *widget, const QString &key, const QString &section, int states,
                                      double fallback) const;

    // Whether the control of `widget` has a visible child control under `name` (asked in C++: a
    // control handed to QML would be taken over by its garbage collector).
    Q_INVOKABLE bool hasVisibleChild(ControlWidget *widget, const QString &name) const;

    // The cursor shape of a "mouse_cursor" name (a per-state map resolved for `states`);
    // `fallback` when not set or unknown.
    Q_INVOKABLE int cursorShape(ControlWidget *widget, const QString &key, int states, int fallback) const;

    Q_INVOKABLE QString valueLabel(const QString &label, double value, int round) const
    {
        return toggles::valueLabel(label, value, round);
    }
    Q_INVOKABLE double snap(double value, double min, double max, int divisions) const
    {
        return toggles::snapToRange(value, min, max, divisions);
    }
    Q_INVOKABLE double keyStep(double min, double max, int divisions) const
    {
        return toggles::keyStep(min, max, divisions);
    }
};

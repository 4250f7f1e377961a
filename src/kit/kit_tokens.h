#pragma once

// The Material 3 tokens every control draws with: state-layer and disabled opacities, elevation
// levels, the shape scale, motion, and the Cupertino counterparts. KitTokens.qml exposes the
// same values to QML (through the `KitTokens` singleton below), so that C++ items and element
// files never disagree and no element writes its own literals.

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace kit {

// Opacity of the state layer (the on-color over the fill) per interaction state.
inline constexpr double kHoverStateOpacity = 0.08;
inline constexpr double kFocusStateOpacity = 0.10;
inline constexpr double kPressedStateOpacity = 0.10;
inline constexpr double kDraggedStateOpacity = 0.16;

// Disabled controls: content (text, icons) and container (fill, outline) opacities.
inline constexpr double kDisabledContentOpacity = 0.38;
inline constexpr double kDisabledContainerOpacity = 0.12;

// The scrim under modal surfaces (drawers, dialogs, sheets): the scrim color at this opacity.
inline constexpr double kScrimOpacity = 0.32;

// Elevation levels 0–5 in density-independent pixels.
inline constexpr std::array<double, 6> kElevationLevels{0, 1, 3, 6, 8, 12};
// The level of an elevation in dp: the highest level not above it.
int elevationLevel(double elevation);

// The shape scale: corner radii of the shape families (full: half the shorter side).
enum class ShapeScale { None, ExtraSmall, Small, Medium, Large, ExtraLarge, Full };
inline constexpr std::array<double, 6> kShapeRadii{0, 4, 8, 12, 16, 28};
// The radius of `scale` for a box of `size` (`Full` needs the size).
double shapeRadius(ShapeScale scale, double shorterSide = 0);

// Motion: durations in milliseconds and the easing curves.
inline constexpr int kShortDuration1 = 50, kShortDuration2 = 100, kShortDuration3 = 150, kShortDuration4 = 200;
inline constexpr int kMediumDuration1 = 250, kMediumDuration2 = 300, kMediumDuration3 = 350, kMediumDuration4 = 400;
inline constexpr int kLongDuration1 = 450, kLongDuration2 = 500, kLongDuration3 = 550, kLongDuration4 = 600;
QEasingCurve standardEasing();
QEasingCurve emphasizedDecelerateEasing();
QEasingCurve emphasizedAccelerateEasing();

// The focus ring: drawn outside the shape for keyboard focus only.
inline constexpr double kFocusRingWidth = 3;
inline constexpr double kFocusRingOffset = 2;

// Cupertino: a pressed control fades its content to this opacity; disabled content to this one.
inline constexpr double kCupertinoPressedOpacity = 0.4;
inline constexpr double kCupertinoDisabledOpacity = 0.5;
inline constexpr int kCupertinoPressDuration = 120;   // fade out on press (ms)
inline constexpr int kCupertinoReleaseDuration = 180; // fade back on release (ms)
inline constexpr double kCupertinoCornerRadius = 8;
inline constexpr double kCupertinoMinTapSize = 44;

// Cupertino: the iOS system colors the Cupertino controls draw with, light and dark.
enum class CupertinoColor {
    Label,                            // primary text
    SecondaryLabel,                   // subtitles, additional information
    TertiaryLabel,                    // disclosure chevrons, placeholders
    Separator,                        // hairlines between rows
    SystemBackground,                 // plain lists and pages
    SystemGroupedBackground,          // behind grouped lists
    SecondarySystemGroupedBackground, // the rows of grouped lists
    SystemGray4,                      // a row being pressed
    SystemBlue,                       // the tint of controls
    TertiarySystemFill,               // the fill of large shapes: disabled buttons, segment tracks
    SystemGreen,                      // a switch that is on
};
inline constexpr int kCupertinoColorCount = 11;
QColor cupertinoColor(CupertinoColor color, bool dark);

} // namespace kit

// The same tokens for QML: `KitTokens.hoverOpacity`, `KitTokens.elevation(level)`, ...
class KitTokens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double hoverOpacity MEMBER hoverOpacity_ CONSTANT)
    Q_PROPERTY(double focusOpacity MEMBER focusOpacity_ CONSTANT)
    Q_PROPERTY(double pressedOpacity MEMBER pressedOpacity_ CONSTANT)
    Q_PROPERTY(double draggedOpacity MEMBER draggedOpacity_ CONSTANT)
    Q_PROPERTY(double disabledContentOpacity MEMBER disabledContentOpacity_ CONSTANT)
    Q_PROPERTY(double disabledContainerOpacity MEMBER disabledContainerOpacity_ CONSTANT)
    Q_PROPERTY(double scrimOpacity MEMBER scrimOpacity_ CONSTANT)
    Q_PROPERTY(int shortDuration MEMBER shortDuration_ CONSTANT)
    Q_PROPERTY(int mediumDuration MEMBER mediumDuration_ CONSTANT)
    Q_PROPERTY(int longDuration MEMBER longDuration_ CONSTANT)
    Q_PROPERTY(double cupertinoPressedOpacity MEMBER cupertinoPressedOpacity_ CONSTANT)
    Q_PROPERTY(double cupertinoDisabledOpacity MEMBER cupertinoDisabledOpacity_ CONSTANT)
    Q_PROPERTY(int cupertinoPressDuration MEMBER cupertinoPressDuration_ CONSTANT)
    Q_PROPERTY(int cupertinoReleaseDuration MEMBER cupertinoReleaseDuration_ CONSTANT)

public:
    // The iOS system colors (kit::CupertinoColor): KitTokens.cupertinoColor(KitTokens.SecondaryLabel, dark).
    enum CupertinoRole {
        Label = int(kit::CupertinoColor::Label),
        SecondaryLabel = int(kit::CupertinoColor::SecondaryLabel),
        TertiaryLabel = int(kit::CupertinoColor::TertiaryLabel),
        Separator = int(kit::CupertinoColor::Separator),
        SystemBackground = int(kit::CupertinoColor::SystemBackground),
        SystemGroupedBackground = int(kit::CupertinoColor::SystemGroupedBackground),
        SecondarySystemGroupedBackground = int(kit::CupertinoColor::SecondarySystemGroupedBackground),
        SystemGray4 = int(kit::CupertinoColor::SystemGray4),
        SystemBlue = int(kit::CupertinoColor::SystemBlue),
        TertiarySystemFill = int(kit::CupertinoColor::TertiarySystemFill),
        SystemGreen = int(kit::CupertinoColor::SystemGreen),
    };
    Q_ENUM(CupertinoRole)

    explicit KitTokens(QObject *parent = nullptr) : QObject(parent) {}

    // The elevation in dp of `level` (0–5, clamped).
    Q_INVOKABLE double elevation(int level) const;
    // The corner radius of a shape-scale step (0 none … 5 extra large; 6 full needs the side).
    Q_INVOKABLE double shapeRadius(int scale, double shorterSide = 0) const;
    // `color` at `opacity` times its own alpha: disabled content and containers, state layers.
    Q_INVOKABLE QColor withOpacity(const QColor &color, double opacity) const;
    // An iOS system color in the light or the dark appearance.
    Q_INVOKABLE QColor cupertinoColor(CupertinoRole role, bool dark) const;

private:
    double hoverOpacity_ = kit::kHoverStateOpacity;
    double focusOpacity_ = kit::kFocusStateOpacity;
    double pressedOpacity_ = kit::kPressedStateOpacity;
    double draggedOpacity_ = kit::kDraggedStateOpacity;
    double disabledContentOpacity_ = kit::kDisabledContentOpacity;
    double disabledContainerOpacity_ = kit::kDisabledContainerOpacity;
    double scrimOpacity_ = kit::kScrimOpacity;
    int shortDuration_ = kit::kShortDuration4;
    int mediumDuration_ = kit::kMediumDuration2;
    int longDuration_ = kit::kLongDuration2;
    double cupertinoPressedOpacity_ = kit::kCupertinoPressedOpacity;
    double cupertinoDisabledOpacity_ = kit::kCupertinoDisabledOpacity;
    int cupertinoPressDuration_ = kit::kCupertinoPressDuration;
    int cupertinoReleaseDuration_ = kit::kCupertinoReleaseDuration;
};

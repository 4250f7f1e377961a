/*
 * Exposes a Theme to QML as a read-only object. Each color property reads one role of the scheme
 * through role(), and all properties are CONSTANT, so QML never watches them for changes. The
 * invokable methods read color texts and text styles against the same Theme. ThemeScope is the
 * interface through which an item hands a theme to the controls beneath it.
 */
#pragma once

// A theme as QML reads it: the color roles of the scheme, the brightness, the font family and the
// text styles. Immutable: a changed theme is a new object, so bindings that read it follow the
// `theme` property of the element's ControlWidget.

#include "utils/theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The object is registered for QML as MivoTheme but cannot be created there; QML only receives
// instances made in C++. Because every property is CONSTANT, a binding is evaluated again only
// when it is handed a different ThemeObject.
class ThemeObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MivoTheme)
    QML_UNCREATABLE("Themes come from ControlWidget.theme")
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor primaryFixed READ primaryFixed CONSTANT)
    Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim CONSTANT)
    Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed CONSTANT)
    Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor secondaryFixed READ secondaryFixed CONSTANT)
    Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim CONSTANT)
    Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed CONSTANT)
    Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed CONSTANT)
    Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim CONSTANT)
    Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed CONSTANT)
    Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim CONSTANT)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface CONSTANT)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT)

public:
    // The Theme is taken by value and moved in; it is never changed afterwards.
    explicit ThemeObject(Theme theme, QObject *parent = nullptr);

    // The reference stays valid only as long as this object lives.
    const Theme &theme() const { return theme_; }
    const ColorScheme &scheme() const { return theme_.colorScheme; }
    // Only Dark counts as dark; any other brightness reads as light.
    bool isDark() const { return theme_.brightness == Brightness::Dark; }
    // An empty string when the theme sets no family, so a QML binding gets text rather than
    // nothing.
    QString fontFamily() const { return theme_.fontFamily.value_or(QString()); }
    // Every color getter below goes through this lookup in the scheme, so a role the scheme does
    // not answer behaves here as it does in ColorScheme::at.
    QColor role(ColorRole r) const { return theme_.colorScheme.at(r); }
    QColor primary() const { return role(ColorRole::Primary); }
    QColor onPrimary() const { return role(ColorRole::OnPrimary); }
    QColor primaryContainer() const { return role(ColorRole::PrimaryContainer); }
    QColor onPrimaryContainer() const { return role(ColorRole::OnPrimaryContainer); }
    QColor primaryFixed() const { return role(ColorRole::PrimaryFixed); }
    QColor primaryFixedDim() const { return role(ColorRole::PrimaryFixedDim); }
    QColor onPrimaryFixed() const { return role(ColorRole::OnPrimaryFixed); }
    QColor onPrimaryFixedVariant() const { return role(ColorRole::OnPrimaryFixedVariant); }
    QColor secondary() const { return role(ColorRole::Secondary); }
    QColor onSecondary() const { return role(ColorRole::OnSecondary); }
    QColor secondaryContainer() const { return role(ColorRole::SecondaryContainer); }
    QColor onSecondaryContainer() const { return role(ColorRole::OnSecondaryContainer); }
    QColor secondaryFixed() const { return role(ColorRole::SecondaryFixed); }
    QColor secondaryFixedDim() const { return role(ColorRole::SecondaryFixedDim); }
    QColor onSecondaryFixed() const { return role(ColorRole::OnSecondaryFixed); }
    QColor onSecondaryFixedVariant() const { return role(ColorRole::OnSecondaryFixedVariant); }
    QColor tertiary() const { return role(ColorRole::Tertiary); }
    QColor onTertiary() const { return role(ColorRole::OnTertiary); }
    QColor tertiaryContainer() const { return role(ColorRole::TertiaryContainer); }
    QColor onTertiaryContainer() const { return role(ColorRole::OnTertiaryContainer); }
    QColor tertiaryFixed() const { return role(ColorRole::TertiaryFixed); }
    QColor tertiaryFixedDim() const { return role(ColorRole::TertiaryFixedDim); }
    QColor onTertiaryFixed() const { return role(ColorRole::OnTertiaryFixed); }
    QColor onTertiaryFixedVariant() const { return role(ColorRole::OnTertiaryFixedVariant); }
    QColor error() const { return role(ColorRole::Error); }
    QColor onError() const { return role(ColorRole::OnError); }
    QColor errorContainer() const { return role(ColorRole::ErrorContainer); }
    QColor onErrorContainer() const { return role(ColorRole::OnErrorContainer); }
    QColor surface() const { return role(ColorRole::Surface); }
    // Also the color textColor falls back to when a style has no color or the name is unknown.
    QColor onSurface() const { return role(ColorRole::OnSurface); }
    QColor onSurfaceVariant() const { return role(ColorRole::OnSurfaceVariant); }
    QColor surfaceDim() const { return role(ColorRole::SurfaceDim); }
    QColor surfaceBright() const { return role(ColorRole::SurfaceBright); }
    QColor surfaceContainerLowest() const { return role(ColorRole::SurfaceContainerLowest); }
    QColor surfaceContainerLow() const { return role(ColorRole::SurfaceContainerLow); }
    QColor surfaceContainer() const { return role(ColorRole::SurfaceContainer); }
    QColor surfaceContainerHigh() const { return role(ColorRole::SurfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return role(ColorRole::SurfaceContainerHighest); }
    QColor surfaceTint() const { return role(ColorRole::SurfaceTint); }
    QColor outline() const { return role(ColorRole::Outline); }
    QColor outlineVariant() const { return role(ColorRole::OutlineVariant); }
    QColor shadow() const { return role(ColorRole::Shadow); }
    QColor scrim() const { return role(ColorRole::Scrim); }
    QColor inverseSurface() const { return role(ColorRole::InverseSurface); }
    QColor onInverseSurface() const { return role(ColorRole::OnInverseSurface); }
    QColor inversePrimary() const { return role(ColorRole::InversePrimary); }

    // A color text ("primary", "#ff0000", "red,0.5") against this theme's scheme; `fallback`
    // when it does not read.
    Q_INVOKABLE QColor color(const QVariant &text, const QColor &fallback = QColor()) const;
    // A style of the text theme by name ("bodyMedium", "titlelarge"), as a font.
    Q_INVOKABLE QFont font(const QString &styleName) const;
    // The color of a style of the text theme.
    Q_INVOKABLE QColor textColor(const QString &styleName) const;

    // The theme used where no control or page gives one: light, from the default seed.
    static ThemeObject *fallback();

private:
    // Set once in the constructor and only read afterwards; every getter and invokable reads from
    // it.
    Theme theme_;
};

// Implemented by items that give the controls below them a theme (the plain root, the page).
class ThemeScope {
public:
    // The virtual destructor lets an implementing item be destroyed through a ThemeScope pointer.
    virtual ~ThemeScope() = default;
    // Each implementer answers with the theme that the controls below it should use.
    virtual ThemeObject *scopeTheme() const = 0;
};

/*
 * Holds what one session's boot screen shows in QML: the status object, the options and a resolved
 * set of colors (the look). The look is worked out from the options and the host's brightness,
 * worked out again on each application palette change, and lookChanged is emitted only when a
 * value really differs. Icon glyphs come from the Material icon table and are cached once per
 * process. showBootOverlay creates the QML overlay in stages, so the model is set as its host
 * before the component completes, and then parents the overlay over the given item.
 */
#include "render/boot_screen/boot_screen_model.h"

#include "protocol/value_variant.h"
#include "utils/colors.h"
#include "utils/device_info.h"
#include "utils/icons.h"
#include "utils/log.h"
#include "utils/theme.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

namespace {

// Searches the Material names in order. The first entry whose name matches and that has a core
// glyph gives its text; otherwise the result is an empty string.
QString materialGlyphText(const QString &name)
{
    const IconTable &table = iconTable(IconSet::Material);
    for (size_t i = 0; i < table.size(); ++i)
        if (table.names[i] == name)
            if (auto glyph = coreIconGlyph(iconCode(IconSet::Material, int64_t(i))))
                return glyph->text;
    return {};
}

} // namespace

BootScreenModel::BootScreenModel(ObservableBootStatus *status, ValueMap options, QObject *parent)
    : QObject(parent), status_(status), options_(std::move(options))
{
    // The look is resolved once here, and the application event filter keeps it current after
    // that.
    look_ = lookFor(options_, hostBrightness());
    // The desktop's brightness arrives as an application palette change.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool BootScreenModel::eventFilter(QObject *watched, QEvent *event)
{
    // Only palette changes sent to the application object trigger a new look. Every event is still
    // passed on, because the base filter returns false.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        updateLook();
    return QObject::eventFilter(watched, event);
}

void BootScreenModel::updateLook()
{
    const Look look = lookFor(options_, hostBrightness());
    // The fields are compared one by one, so a palette change that leaves every color and the dark
    // flag the same emits nothing.
    const bool same = look.dark == look_.dark && look.background == look_.background && look.spinner == look_.spinner &&
                      look.text == look_.text && look.errorContainer == look_.errorContainer &&
                      look.onErrorContainer == look_.onErrorContainer;
    look_ = look;
    if (!same)
        Q_EMIT lookChanged();
}

BootScreenModel::Look BootScreenModel::lookFor(const ValueMap &options, Brightness platform)
{
    // The comparison ignores case, so "Dark" selects dark. A non-string value, or any other text,
    // falls back to the platform's brightness.
    const QString mode =
        options.value("theme_mode").isString() ? options.value("theme_mode").toQString().toLower() : QString();
    const Brightness brightness = mode == QLatin1String("dark")    ? Brightness::Dark
                                  : mode == QLatin1String("light") ? Brightness::Light
                                                                   : platform;
    // The default theme of the chosen brightness gives the fallback colors, and its scheme is what
    // color texts in the options are resolved against.
    const Theme theme = parseTheme(Value(), brightness);
    const ColorScheme &scheme = theme.colorScheme;
    // Color options are read per brightness: in dark mode "bgcolor" is looked up as
    // "bgcolor_dark". An absent or unparsable value takes the fallback.
    const std::string suffix = brightness == Brightness::Dark ? "_dark" : "_light";
    auto option = [&](const char *name, QColor fallback) {
        return parseColor(options.value(MapKey(name + suffix)), &scheme).value_or(fallback);
    };
    Look look;
    look.dark = brightness == Brightness::Dark;
    look.background = option("bgcolor", scheme.at(ColorRole::Surface));
    look.spinner = option("spinner_color", scheme.at(ColorRole::Primary));
    look.text = option("text_color",
                       theme.textTheme[TextThemeStyle::BodySmall].color.value_or(scheme.at(ColorRole::OnSurface)));
    // The error colors have no option. When the scheme leaves the container roles unset, they fall
    // back to Error and OnError.
    look.errorContainer = scheme.color(ColorRole::ErrorContainer).value_or(scheme.at(ColorRole::Error));
    look.onErrorContainer = scheme.color(ColorRole::OnErrorContainer).value_or(scheme.at(ColorRole::OnError));
    return look;
}

QVariantMap BootScreenModel::options() const
{
    return toVariant(Value(options_)).toMap();
}

int BootScreenModel::fadeOutDurationOf(const ValueMap &options)
{
    const Value &v = options.value("fade_out_duration");
    // An integer is clamped to 0..600000 ms, so -5 gives 0 and 900000 gives 600000.
    if (v.isInt())
        return int(std::max<int64_t>(0, std::min<int64_t>(v.toInt(), 600000)));
    if (v.isString()) {
        bool ok = false;
        // A string is trimmed and parsed as a decimal integer, and a negative result becomes 0.
        // For example " 250 " gives 250, while "1.5" fails to parse and gives 0. Any other kind of
        // value gives 0.
        const int ms = v.toQString().trimmed().toInt(&ok);
        return ok ? std::max(0, ms) : 0;
    }
    return 0;
}

bool BootScreenModel::platformDark() const
{
    // The host's brightness is read anew on each call, not taken from the look, so "theme_mode"
    // has no effect on it.
    return hostBrightness() == Brightness::Dark;
}

QString BootScreenModel::errorIcon() const
{
    // The glyph is looked up once per process, on first read, and shared by every model.
    static const QString text = materialGlyphText(QStringLiteral("error_outline"));
    return text;
}

QString BootScreenModel::copyIcon() const
{
    static const QString text = materialGlyphText(QStringLiteral("content_copy"));
    return text;
}

QString BootScreenModel::iconFontFamily() const
{
    const IconTable &table = iconTable(IconSet::Material);
    // The family of the table's first font, or an empty string when the table lists no fonts.
    return table.fonts.empty() ? QString() : ::iconFontFamily(table.fonts.front());
}

void BootScreenModel::copyToClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

QQuickItem *showBootOverlay(QQmlEngine *engine, BootScreenModel *model, QQuickItem *parent)
{
    // Nothing is created unless both an engine and a parent are given.
    if (!engine || !parent)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Harbolt/BootOverlay.qml")));
    // The context has parent as its QObject parent, so it is deleted along with parent.
    auto *context = new QQmlContext(engine->rootContext(), parent);
    // beginCreate holds back completion, so "host" is already set when the overlay's completion
    // handlers run.
    QObject *object = component.beginCreate(context);
    auto *overlay = qobject_cast<QQuickItem *>(object);
    if (!overlay) {
        qCWarning(lcApp).noquote() << "Boot overlay failed:" << component.errorString();
        // An object that was created but is not an item is deleted here. The component's
        // errorString gives the reason for the failure.
        delete object;
        return nullptr;
    }
    overlay->setProperty("host", QVariant::fromValue(model));
    // Both the QObject parent and the visual parent are set, so the overlay is owned by parent and
    // drawn inside it.
    overlay->setParent(parent);
    overlay->setParentItem(parent);
    overlay->setZ(1);
    component.completeCreate();
    QObject::connect(overlay, &QQuickItem::visibleChanged, overlay, [overlay] {
        qCDebug(lcApp) << (overlay->isVisible() ? "Boot overlay: shown" : "Boot overlay: hidden");
    });
    return overlay;
}

#include "render/boot_screen/boot_screen_model.h"

#include "protocol/value_variant.h"
#include "utils/device_info.h"
#include "utils/icons.h"
#include "utils/log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

namespace {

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
}

QVariantMap BootScreenModel::options() const
{
    return toVariant(Value(options_)).toMap();
}

int BootScreenModel::fadeOutDurationOf(const ValueMap &options)
{
    const Value &v = options.value("fade_out_duration");
    if (v.isInt())
        return int(std::max<int64_t>(0, std::min<int64_t>(v.toInt(), 600000)));
    if (v.isString()) {
        bool ok = false;
        const int ms = v.toQString().trimmed().toInt(&ok);
        return ok ? std::max(0, ms) : 0;
    }
    return 0;
}

bool BootScreenModel::platformDark() const
{
    return hostBrightness() == Brightness::Dark;
}

QString BootScreenModel::errorIcon() const
{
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
    return table.fonts.empty() ? QString() : ::iconFontFamily(table.fonts.front());
}

void BootScreenModel::copyToClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

QQuickItem *showBootOverlay(QQmlEngine *engine, BootScreenModel *model, QQuickItem *parent)
{
    if (!engine || !parent)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Harbolt/BootOverlay.qml")));
    auto *context = new QQmlContext(engine->rootContext(), parent);
    QObject *object = component.beginCreate(context);
    auto *overlay = qobject_cast<QQuickItem *>(object);
    if (!overlay) {
        qCWarning(lcApp).noquote() << "Boot overlay failed:" << component.errorString();
        delete object;
        return nullptr;
    }
    overlay->setProperty("host", QVariant::fromValue(model));
    overlay->setParent(parent);
    overlay->setParentItem(parent);
    overlay->setZ(1);
    component.completeCreate();
    QObject::connect(overlay, &QQuickItem::visibleChanged, overlay, [overlay] {
        qCDebug(lcApp) << (overlay->isVisible() ? "Boot overlay: shown" : "Boot overlay: hidden");
    });
    return overlay;
}

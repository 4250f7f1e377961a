/*
 * Keeps a part's tooltip in step with its message. An empty message or no owner deletes the
 * tooltip; otherwise it is made once from the ControlTooltip component under the owner, and its
 * settings are rewritten on every call, with the caller's QPointer holding it between calls.
 */
#include "controls/buttons/button_tooltip.h"

#include "render/element_factory.h"
#include "render/theme_object.h"

#include <QQmlEngine>

namespace buttons {

void updateTooltip(QPointer<QQuickItem> &tooltip, QQuickItem *owner, const QString &message, const ThemeObject &theme)
{
    if (message.isEmpty() || !owner) {
        delete tooltip.data();
        return;
    }
    if (!tooltip) {
        // Parts made in C++ have no engine of their own: the element above them has.
        QQmlEngine *engine = nullptr;
        // The nearest item up the parent chain that has a QML engine lends it; without one no
        // tooltip is made, and a later call tries again.
        for (QQuickItem *item = owner; item && !engine; item = item->parentItem())
            engine = qmlEngine(item);
        QQmlComponent *component =
            engine ? element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/ControlTooltip.qml")))
                   : nullptr;
        if (!component)
            return;
        QString error;
        tooltip = element_factory::create(
            component,
            [owner](QQuickItem *item) {
                // The owner holds the tooltip both as its QObject parent and as its visual parent,
                // so the tooltip goes when the owner does.
                item->setParent(owner);
                item->setParentItem(owner);
            },
            &error);
        if (!tooltip)
            return;
    }
    QVariantMap settings;
    settings.insert(QStringLiteral("message"), message);
    settings.insert(QStringLiteral("waitMs"), 500);
    settings.insert(QStringLiteral("showMs"), 1500);
    settings.insert(QStringLiteral("bgcolor"), theme.role(ColorRole::InverseSurface));
    settings.insert(QStringLiteral("textColor"), theme.role(ColorRole::OnInverseSurface));
    settings.insert(QStringLiteral("fontSize"), 12);
    tooltip->setProperty("settings", settings);
}

} // namespace buttons

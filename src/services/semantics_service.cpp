/*
 * Answers the semantics service's methods. Announcements go through one invisible QML item,
 * created on demand in the host window and reused. Its text and assertiveness are set, then an
 * accessibility Alert event is raised for it. Feature queries read the desktop portal's settings
 * over the session bus asynchronously and resolve the reply from the watcher's callback. Defaults
 * are sent when there is no bus or the call fails.
 */
#include "services/semantics_service.h"

#include "services/host_window.h"
#include "services/service_args.h"
#include "utils/log.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

using SettingsTable = QMap<QString, QVariantMap>;

// Sits 1x1 outside the view, so it is present in the accessibility tree without showing. The
// description carries the politeness level.
const char *const kAlertItem = R"(
import QtQuick
Item {
    property string text
    property bool assertive: false
    visible: true
    width: 1; height: 1; x: -10; y: -10
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
    Accessible.description: assertive ? "assertive" : "polite"
}
)";

// A missing group or key yields an invalid QVariant and thus the fallback.
bool settingBool(const SettingsTable &table, const QString &group, const QString &key, bool fallback)
{
    const QVariant v = table.value(group).value(key);
    return v.isValid() ? v.toBool() : fallback;
}

} // namespace

SemanticsService::SemanticsService(Control &control, QObject *parent)
    : MethodService(control, QStringLiteral("SemanticsService"), parent)
{
}

SemanticsService::~SemanticsService()
{
    // If the item is already destroyed, the QPointer gives null and the delete does nothing.
    delete alert_.data();
}

ValueMap SemanticsService::features(bool assistiveTechnology, const DesktopA11ySettings &settings)
{
    ValueMap out;
    out.insert("accessible_navigation", Value(assistiveTechnology));
    out.insert("bold_text", Value(false));
    // Both animation flags follow the one desktop setting. Bold text, inverted colors and switch
    // labels are always false here.
    out.insert("disable_animations", Value(!settings.animationsEnabled));
    out.insert("high_contrast", Value(settings.highContrast));
    out.insert("invert_colors", Value(false));
    out.insert("reduce_motion", Value(!settings.animationsEnabled));
    out.insert("on_off_switch_labels", Value(false));
    out.insert("supports_announcements", Value(true));
    return out;
}

void SemanticsService::announce(const QString &text, bool assertive, bool rtl)
{
    QQuickWindow *window = hostWindowOf(parent());
    if (!window)
        return; // no main view: nothing to announce to
    // The item is rebuilt when the host window has changed, since it must live in that window's
    // scene.
    if (!alert_ || alert_->window() != window) {
        delete alert_.data();
        QQmlEngine *engine = qmlEngine(hostItemOf(parent()));
        if (!engine)
            return;
        QQmlComponent component(engine);
        component.setData(kAlertItem, QUrl(QStringLiteral("harbolt:///SemanticsAlert.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qCWarning(lcServices).noquote() << "SemanticsService: " + component.errorString();
            return;
        }
        // The visual parent places the item in the window's accessibility tree. The QObject parent
        // ties its lifetime to this service.
        item->setParentItem(window->contentItem());
        item->setParent(this);
        alert_ = item;
    }
    alert_->setProperty("text", text);
    alert_->setProperty("assertive", assertive);
    // The screen reader finds the text's direction itself; the flag only matters to hosts that
    // must be told.
    Q_UNUSED(rtl);
    QAccessibleEvent event(alert_.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void SemanticsService::handle(const QString &method, const Value &args, MethodReply reply)
{
    if (method == QLatin1String("announce_message")) {
        const QString message = stringForm(argument(args, "message"));
        const bool rtl = requiredBool(args, "rtl");
        const QString assertiveness = requiredString(args, "assertiveness");
        announce(message, assertiveness == QLatin1String("assertive"), rtl);
        reply.resolve();
    } else if (method == QLatin1String("announce_tooltip")) {
        announce(stringForm(argument(args, "message")), false, false);
        reply.resolve();
    } else if (method == QLatin1String("get_accessibility_features")) {
        const bool active = QAccessible::isActive();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            reply.resolve(Value(features(active, {})));
            return;
        }
        // Registers the nested map type so the portal's dictionary reply can be demarshalled.
        qDBusRegisterMetaType<SettingsTable>();
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadAll"));
        call << QStringList{QStringLiteral("org.gnome.desktop.interface"),
                            QStringLiteral("org.gnome.desktop.a11y.interface"),
                            QStringLiteral("org.freedesktop.appearance")};
        // The call times out after 2000 ms. A timeout or an error leaves the answer invalid, so
        // the default settings are sent.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), this);
        // reply is captured by value so it can be resolved after handle has returned.
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [reply, active](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            QDBusPendingReply<SettingsTable> answer = *w;
            DesktopA11ySettings settings;
            if (answer.isValid()) {
                const SettingsTable table = answer.value();
                settings.animationsEnabled =
                    settingBool(table, "org.gnome.desktop.interface", "enable-animations", true);
                // High contrast holds when either the GNOME key is true or the appearance contrast
                // value equals 1.
                settings.highContrast =
                    settingBool(table, "org.gnome.desktop.a11y.interface", "high-contrast", false) ||
                    table.value("org.freedesktop.appearance").value("contrast").toUInt() == 1;
            }
            reply.resolve(Value(features(active, settings)));
        });
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeSemanticsService(Control &control, QObject *parent)
{
    return new SemanticsService(control, parent);
}

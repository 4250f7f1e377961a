/*
 * Shows a file or folder dialog and hands the chosen paths back through a FileDialogDone callback.
 * runDesktopFileDialog first asks the XDG desktop portal's FileChooser over the session bus, and
 * PortalRequest waits for the Response signal on the request's object path. If the bus is down or
 * the call returns an error, it falls back to runQuickFileDialog. That function builds
 * QtQuick.Dialogs objects from inline QML under the window's content item, and QuickDialogWatcher
 * answers from their accepted and rejected signals. The PortalFilter types and their QDBusArgument
 * operators marshal the portal's filter list as a(sa(us)).
 */
#include "services/file_dialogs.h"

#include "services/dbus_call.h"
#include "utils/log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QUrl>

// ---- portal -------------------------------------------------------------------------------------

struct PortalFilterRule {
    uint kind = 0; // 0: glob pattern, 1: MIME type
    QString pattern;
};
// One named filter of the portal's "filters" option: the filter's name and its list of (kind,
// pattern) rules.
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};
// These declarations and the streaming operators let QVariant::fromValue carry QList<PortalFilter>
// and let QtDBus marshal it. runPortal registers the D-Bus signatures with qDBusRegisterMetaType.
Q_DECLARE_METATYPE(PortalFilterRule)
Q_DECLARE_METATYPE(PortalFilter)

QDBusArgument &operator<<(QDBusArgument &arg, const PortalFilterRule &rule)
{
    // Each rule is written as a D-Bus struct (us). Reading mirrors writing field by field, so both
    // operators must keep the same order.
    arg.beginStructure();
    arg << rule.kind << rule.pattern;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFilterRule &rule)
{
    arg.beginStructure();
    arg >> rule.kind >> rule.pattern;
    arg.endStructure();
    return arg;
}
// The nested rules are marshalled as an array through the rule operators, giving (sa(us)) per
// filter.
QDBusArgument &operator<<(QDBusArgument &arg, const PortalFilter &filter)
{
    arg.beginStructure();
    arg << filter.name << filter.rules;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFilter &filter)
{
    arg.beginStructure();
    arg >> filter.name >> filter.rules;
    arg.endStructure();
    return arg;
}

namespace {

// Waits for the portal's Response signal of one request.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    // Subscribes by object path with an empty service, so a Response emitted on this path from any
    // sender reaches onResponse. The SLOT signature has to match the signal's (u a{sv}) arguments.
    PortalRequest(QDBusConnection bus, QString path, FileDialogDone done)
        : bus_(std::move(bus)), path_(std::move(path)), done_(std::move(done))
    {
        bus_.connect(QString(), path_, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                     this, SLOT(onResponse(uint, QVariantMap)));
    }
    // Drops the subscription so that a Response arriving later cannot reach a deleted object.
    ~PortalRequest() override
    {
        bus_.disconnect(QString(), path_, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                        this, SLOT(onResponse(uint, QVariantMap)));
    }
    // done_ is swapped out before the call, so a second finish does not call it again; the request
    // then schedules its own deletion.
    void finish(const QStringList &paths)
    {
        if (done_)
            std::exchange(done_, nullptr)(paths);
        deleteLater();
    }

public Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results)
    {
        QStringList paths;
        if (response == 0)
            for (const QString &uri : results.value(QStringLiteral("uris")).toStringList())
                paths.append(QUrl(uri).isLocalFile() ? QUrl(uri).toLocalFile() : uri);
        finish(paths);
    }

private:
    QDBusConnection bus_;
    QString path_;
    FileDialogDone done_;
};

// The portal takes current_folder as a NUL-terminated byte string; encodeName gives the local
// 8-bit file name encoding.
QByteArray nulTerminated(const QString &path)
{
    QByteArray bytes = QFile::encodeName(path);
    bytes.append('\0');
    return bytes;
}

// Sends the request to the portal; `fallback` runs when the portal is not there.
void runPortal(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done, std::function<void()> fallback)
{
    // Without a session bus, the fallback runs at once and synchronously, and answering done is
    // left to it.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    qDBusRegisterMetaType<PortalFilterRule>();
    qDBusRegisterMetaType<QList<PortalFilterRule>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();

    // The request path is built from the unique bus name and handle_token, so the portal's
    // Response lands where PortalRequest listens. For example, the unique name ":1.42" becomes
    // "1_42", giving .../request/1_42/harbolt<number>.
    const QString token = QStringLiteral("harbolt%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // Listen before asking, so that a quick answer is not missed.
    auto *pending = new PortalRequest(bus, path, std::move(done));

    // Options follow the FileChooser call: "multiple" and "directory" are set only for those
    // modes, and "current_name" only when saving with a name.
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    if (request.mode == FileDialogRequest::Mode::OpenMultiple)
        options.insert(QStringLiteral("multiple"), true);
    if (request.mode == FileDialogRequest::Mode::Directory)
        options.insert(QStringLiteral("directory"), true);
    if (!request.initialDirectory.isEmpty())
        options.insert(QStringLiteral("current_folder"), nulTerminated(request.initialDirectory));
    if (save && !request.fileName.isEmpty())
        options.insert(QStringLiteral("current_name"), request.fileName);
    // Every pattern becomes a glob rule (kind 0). For example, ("Images", {"*.png", "*.jpg"})
    // gives ("Images", [(0, "*.png"), (0, "*.jpg")]).
    if (!request.filters.isEmpty()) {
        QList<PortalFilter> filters;
        for (const auto &[name, patterns] : request.filters) {
            PortalFilter f{name, {}};
            for (const QString &p : patterns)
                f.rules.append({0, p});
            filters.append(f);
        }
        options.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
    }
    // The parent handle takes the x11 form with the window id in hex; without a window the string
    // stays empty.
    QString parentWindow;
    if (QQuickWindow *w = host ? host->window() : nullptr)
        parentWindow = QStringLiteral("x11:%1").arg(w->winId(), 0, 16);

    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.FileChooser"),
                                                       save ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentWindow << request.title << options;
    // The call's reply carries only the request handle, and the paths come later through Response,
    // so a success needs nothing here. On an error, the pending request is deleted without calling
    // done and the fallback takes over. guard skips both when the request is already gone, and
    // because pending is also the context, a deleted request drops the reply.
    QPointer<PortalRequest> guard(pending);
    callDBus(bus, call, pending, [guard, fallback = std::move(fallback)](const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ErrorMessage) {
            qCDebug(lcServices).noquote() << "FilePicker: no desktop portal (" + dbusErrorText(reply) + ")";
            if (guard) {
                guard->deleteLater();
                fallback();
            }
        }
    });
}

// ---- Quick dialog --------------------------------------------------------------------------------

const char *const kQuickDialogs = R"(
import QtQuick
import QtQuick.Dialogs
Item {
    property alias fileDialog: files
    property alias folderDialog: folder
    FileDialog { id: files; objectName: "harboltFileDialog" }
    FolderDialog { id: folder; objectName: "harboltFileDialog" }
}
)";

// Turns a list of QUrl into strings: local files as paths, other URLs as their text.
QStringList localPaths(const QVariant &urls)
{
    QStringList out;
    for (const QUrl &url : urls.value<QList<QUrl>>())
        out.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return out;
}

// Answers once when the Quick dialog is accepted or rejected (or goes away), then removes it.
class QuickDialogWatcher : public QObject {
    Q_OBJECT

public:
    // dialog_ is a QPointer, so onAccepted reads no properties once the dialog is deleted. The
    // parent is the holder item, which is removed after the answer.
    QuickDialogWatcher(QObject *dialog, bool directory, FileDialogDone done, QObject *parent)
        : QObject(parent), dialog_(dialog), directory_(directory), done_(std::move(done))
    {
    }
    // Destruction answers with an empty list when no answer was given yet, so the caller still
    // hears back if the dialog is torn down unanswered.
    ~QuickDialogWatcher() override { answer({}); }

public Q_SLOTS:
    // A FolderDialog has a single selectedFolder URL while a FileDialog has selectedFiles, so the
    // folder case is wrapped in a one-element list.
    void onAccepted()
    {
        QStringList paths;
        if (dialog_)
            paths = directory_
                        ? localPaths(QVariant::fromValue(QList<QUrl>{dialog_->property("selectedFolder").toUrl()}))
                        : localPaths(dialog_->property("selectedFiles"));
        answer(paths);
    }
    void onRejected() { answer({}); }

private:
    // Swapping done_ out turns every later answer, the destructor's included, into a no-op.
    // Deleting the holder then removes the dialog and, as its child, this watcher.
    void answer(const QStringList &paths)
    {
        if (!done_)
            return;
        std::exchange(done_, nullptr)(paths);
        if (parent())
            parent()->deleteLater();
    }

    QPointer<QObject> dialog_;
    bool directory_;
    FileDialogDone done_;
};

} // namespace

void runQuickFileDialog(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done)
{
    // Without a QML engine or a window there is nowhere to show a dialog, so done gets an empty
    // list at once, the same as a cancel.
    QQmlEngine *engine = host ? qmlEngine(host) : nullptr;
    QQuickWindow *window = host ? host->window() : nullptr;
    if (!engine || !window) {
        qCWarning(lcServices) << "FilePicker: no window to show a file dialog in";
        done({});
        return;
    }
    // The inline QML gets a URL so that component errors name a source. If QtQuick.Dialogs cannot
    // be imported, create fails and done gets an empty list.
    QQmlComponent component(engine);
    component.setData(kQuickDialogs, QUrl(QStringLiteral("harbolt:///FileDialogs.qml")));
    auto *holder = qobject_cast<QQuickItem *>(component.create());
    if (!holder) {
        qCWarning(lcServices).noquote() << "FilePicker: the file dialog cannot be made: " + component.errorString();
        done({});
        return;
    }
    // setParentItem places the holder in the visual scene, and setParent makes the content item
    // its QObject owner.
    holder->setParentItem(window->contentItem());
    holder->setParent(window->contentItem());
    const bool directory = request.mode == FileDialogRequest::Mode::Directory;
    // Only the dialog for this mode is kept; deleting the other leaves a single object named
    // harboltFileDialog.
    QObject *dialog = holder->property(directory ? "folderDialog" : "fileDialog").value<QObject *>();
    QObject *other = holder->property(directory ? "fileDialog" : "folderDialog").value<QObject *>();
    delete other;
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(window));
    if (!request.title.isEmpty())
        dialog->setProperty("title", request.title);
    if (!request.initialDirectory.isEmpty())
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(request.initialDirectory));
    if (!directory) {
        // FileDialog.OpenFile, OpenFiles, SaveFile
        const int mode = request.mode == FileDialogRequest::Mode::OpenMultiple ? 1
                         : request.mode == FileDialogRequest::Mode::Save       ? 2
                                                                               : 0;
        dialog->setProperty("fileMode", mode);
        // Each filter group becomes a Qt name filter such as "Images (*.png *.jpg)".
        QStringList filters;
        for (const auto &[name, patterns] : request.filters)
            filters.append(QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' '))));
        if (!filters.isEmpty())
            dialog->setProperty("nameFilters", filters);
        // A proposed save name is joined to the initial directory, or to the home directory when
        // none is given: "out.txt" with no directory selects <home>/out.txt.
        if (request.mode == FileDialogRequest::Mode::Save && !request.fileName.isEmpty()) {
            const QString dir = request.initialDirectory.isEmpty() ? QDir::homePath() : request.initialDirectory;
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(dir).filePath(request.fileName)));
        }
    }
    // The watcher lives in the holder: both end with the answer.
    auto *watcher = new QuickDialogWatcher(dialog, directory, std::move(done), holder);
    // String-based connects and invokeMethod reach the QML dialog's signals and open method at run
    // time, without its C++ type.
    QObject::connect(dialog, SIGNAL(accepted()), watcher, SLOT(onAccepted()));
    QObject::connect(dialog, SIGNAL(rejected()), watcher, SLOT(onRejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

// done is shared because the portal path or the Quick fallback may end up calling it. hostGuard
// turns into null if the host item is gone before the fallback runs, and runQuickFileDialog then
// answers with an empty list. The request is copied into the fallback because the fallback can run
// after this call returns.
void runDesktopFileDialog(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done)
{
    QPointer<QQuickItem> hostGuard(host);
    auto shared = std::make_shared<FileDialogDone>(std::move(done));
    runPortal(
        request, host, [shared](const QStringList &paths) { (*shared)(paths); },
        [request, hostGuard, shared] { runQuickFileDialog(request, hostGuard, *shared); });
}

#include "file_dialogs.moc"

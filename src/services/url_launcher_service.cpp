/*
 * Answers "UrlLauncher" method calls by checking their arguments and opening URLs through an
 * Opener, which is QDesktopServices::openUrl unless the constructor is given another. launch_url
 * checks the url, the mode and the two configuration maps, and turns a "_blank" target under the
 * default mode into externalApplication. It then parses the URL strictly and calls the opener,
 * resolving even when the mode is not served or the opening fails. can_launch_url answers from
 * file existence for local files and from the XDG mimeapps association files for other schemes.
 * Bad arguments are reported by throwing ArgumentError.
 */
#include "services/url_launcher_service.h"

#include "services/service_args.h"
#include "utils/log.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QStringList &launchModes()
{
    // isLaunchMode accepts all five names, even though supportedMode serves only two of them.
    static const QStringList modes{QStringLiteral("platformDefault"), QStringLiteral("inAppWebView"),
                                   QStringLiteral("inAppBrowserView"), QStringLiteral("externalApplication"),
                                   QStringLiteral("externalNonBrowserApplication")};
    return modes;
}

QString modeArgument(const Value &args)
{
    // A missing mode means platformDefault; any name outside launchModes throws.
    const QString mode = optionalString(args, "mode").value_or(QStringLiteral("platformDefault"));
    if (!isLaunchMode(mode))
        throw ArgumentError("mode", QStringLiteral("unknown launch mode %1").arg(mode));
    return mode;
}

// The modes a desktop serves: its default handler, which is an external application.
bool supportedMode(const QString &mode)
{
    return mode == QLatin1String("platformDefault") || mode == QLatin1String("externalApplication");
}

struct UrlArgument {
    QString url;
    std::optional<QString> target;
};

UrlArgument urlArgument(const Value &args)
{
    const Value &v = argument(args, "url");
    if (v.isMap()) {
        UrlArgument out{requiredString(v, "url"), std::nullopt};
        const Value &target = v.map().value("target");
        if (target.isString())
            out.target = target.toQString();
        else if (!target.isNull())
            throw ArgumentError("target", QStringLiteral("must be a string"));
        return out;
    }
    return {requiredString(args, "url"), std::nullopt};
}

QUrl parsedUrl(const QString &text)
{
    // StrictMode plus the scheme check rejects relative text such as a bare path, which has no
    // scheme.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        throw ArgumentError("url", QStringLiteral("not an absolute URL: %1").arg(text));
    return url;
}

// The directories that hold XDG MIME association files, most important first.
QStringList associationFiles()
{
    // Configuration locations come before data locations; each data location adds both
    // mimeapps.list and mimeinfo.cache.
    QStringList files;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files.append(QDir(dir).filePath(QStringLiteral("mimeapps.list")));
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        files.append(QDir(dir).filePath(QStringLiteral("applications/mimeapps.list")));
        files.append(QDir(dir).filePath(QStringLiteral("applications/mimeinfo.cache")));
    }
    return files;
}

bool hasSchemeHandler(const QString &scheme)
{
    // For "MAILTO" this is "x-scheme-handler/mailto=", matched without regard to case; a line with
    // nothing after "=" names no handler.
    const QString wanted = QStringLiteral("x-scheme-handler/") + scheme.toLower() + QLatin1Char('=');
    for (const QString &path : associationFiles()) {
        QFile file(path);
        // Unreadable or missing files are skipped.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        QString section;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                continue;
            }
            // Removed associations name handlers that must not be used.
            if (section == QLatin1String("[Removed Associations]"))
                continue;
            // The first match in any file wins; a removal listed in a different file does not
            // cancel it.
            if (line.startsWith(wanted, Qt::CaseInsensitive) && !line.mid(wanted.size()).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

bool isLaunchMode(const QString &mode)
{
    return launchModes().contains(mode);
}

UrlLauncherService::UrlLauncherService(Control &control, Opener open, QObject *parent)
    : MethodService(control, QStringLiteral("UrlLauncher"), parent),
      open_(open ? std::move(open) : Opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }))
{
}

bool UrlLauncherService::canOpen(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    // File URLs can be opened only if the file exists; every other scheme, web schemes included,
    // needs a registered handler.
    if (url.isLocalFile())
        return QFileInfo::exists(url.toLocalFile());
    return hasSchemeHandler(url.scheme());
}

void UrlLauncherService::handle(const QString &method, const Value &args, MethodReply reply)
{
    if (method == QLatin1String("launch_url")) {
        const UrlArgument url = urlArgument(args);
        QString mode = modeArgument(args);
        // The configurations are checked but change nothing here: the desktop's browser shows its
        // own title and runs its own scripts.
        const Value &webView = argument(args, "web_view_configuration");
        if (!webView.isNull() && !webView.isMap())
            throw ArgumentError("web_view_configuration", QStringLiteral("must be a map"));
        const Value &browser = argument(args, "browser_configuration");
        if (!browser.isNull() && !browser.isMap())
            throw ArgumentError("browser_configuration", QStringLiteral("must be a map"));
        // A target given in the url map wins over "web_only_window_name"; with neither, the target
        // is empty.
        const QString target = url.target.value_or(optionalString(args, "web_only_window_name").value_or(QString()));
        if (target == QLatin1String("_blank") && mode == QLatin1String("platformDefault"))
            mode = QStringLiteral("externalApplication");
        const QUrl parsed = parsedUrl(url.url);
        // Modes that are not served are only logged, and the URL still goes to the opener.
        if (!supportedMode(mode))
            qCDebug(lcServices).noquote() << "UrlLauncher: " + mode + " is not available here; opening in the browser";
        // A failed opening is logged and the reply still resolves.
        if (!open_(parsed))
            qCWarning(lcServices).noquote() << "UrlLauncher: the desktop could not open " + parsed.toDisplayString();
        reply.resolve();
    } else if (method == QLatin1String("can_launch_url")) {
        // parsedUrl is not used here, so an invalid URL answers false instead of failing.
        const QUrl url(urlArgument(args).url, QUrl::StrictMode);
        reply.resolve(Value(canOpen(url)));
    } else if (method == QLatin1String("close_in_app_web_view") || method == QLatin1String("open_window")) {
        reply.resolve();
    } else if (method == QLatin1String("supports_launch_mode") ||
               method == QLatin1String("supports_close_for_launch_mode")) {
        // Both questions get the same answer, true only for the two modes that are served.
        reply.resolve(Value(supportedMode(modeArgument(args))));
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeUrlLauncherService(Control &control, QObject *parent)
{
    return new UrlLauncherService(control, nullptr, parent);
}

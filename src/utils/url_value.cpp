/*
 * Reads URL values from text or maps and opens them through a replaceable opener. By default that
 * opener hands the address to QDesktopServices.
 */
#include "utils/url_value.h"

#include "utils/log.h"

#include <QDesktopServices>

std::optional<UrlValue> parseUrl(const Value &value)
{
    if (value.isString())
        return UrlValue{value.toQString(), std::nullopt};
    if (value.isMap() && value["url"].isString()) {
        UrlValue url{value["url"].toQString(), std::nullopt};
        if (value["target"].isString())
            url.target = value["target"].toQString();
        return url;
    }
    return std::nullopt;
}

UrlLaunchMode launchModeFor(const UrlValue &url)
{
    // Only the exact target "_blank" selects an external application. Any other target, or none,
    // leaves the choice to the platform.
    return url.target == QStringLiteral("_blank") ? UrlLaunchMode::ExternalApplication : UrlLaunchMode::PlatformDefault;
}

static UrlOpener &opener()
{
    // The default is built on first use, and setUrlOpener replaces this same object for every
    // later openUrl call.
    static UrlOpener o = [](const QUrl &url, UrlLaunchMode) { return QDesktopServices::openUrl(url); };
    return o;
}

void setUrlOpener(UrlOpener o)
{
    opener() = std::move(o);
}

bool openUrl(const UrlValue &url)
{
    QUrl parsed(url.url);
    // An address that is empty or unparseable returns false without calling the opener.
    if (!parsed.isValid() || url.url.isEmpty())
        return false;
    qCDebug(lcControls) << "openUrl(" << url.url << ")";
    return opener()(parsed, launchModeFor(url));
}

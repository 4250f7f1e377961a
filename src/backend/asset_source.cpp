/*
 * Rules are tried in order, and the first that applies returns.
 */
#include "backend/asset_source.h"

#include <QDir>
#include <QFileInfo>

AssetLocation resolveAssetSource(const QString &source, const QUrl &pageUri, const QString &assetsDir)
{
    AssetLocation out;
    const QUrl url(source);
    // A one-letter scheme, as in "C:/x.png", fails this test and falls through.
    if (url.isValid() && url.scheme().size() >= 2) {
        out.url = url;
        return out;
    }
    if (!source.isEmpty() && QFileInfo::exists(source)) {
        out.local = true;
        out.path = source;
        return out;
    }
    // A page path "/p" becomes "/p/", so "img/a.png" gives "/p/img/a.png"; the page's query and
    // fragment are cleared.
    if (assetsDir.isEmpty() && url.authority().isEmpty()) {
        out.url = pageUri;
        QString path = pageUri.path();
        if (!path.endsWith(u'/'))
            path += u'/';
        QString relative = source;
        while (relative.startsWith(u'/'))
            relative.remove(0, 1);
        out.url.setPath(path + relative);
        out.url.setQuery(QString());
        out.url.setFragment(QString());
        return out;
    }
    // A text with an authority but no assets directory is used as parsed.
    if (assetsDir.isEmpty()) {
        out.url = url;
        return out;
    }
    // Backslashes become "/" and leading separators are removed, so "\img\a.png" lands at
    // img/a.png inside the assets directory.
    QString relative = QDir::fromNativeSeparators(QString(source).replace(u'\\', u'/'));
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    out.local = true;
    out.path = QDir(QString(assetsDir).replace(u'\\', u'/')).filePath(relative);
    return out;
}

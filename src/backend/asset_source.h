#pragma once

// Where an asset reference given by the program points: a URL to fetch or a local file. The
// session resolves references against its page address and its assets directory.

#include <QString>
#include <QUrl>

struct AssetLocation {
    QUrl url;     // remote: the URL to fetch
    QString path; // local: the file
    bool local = false;
};

// 1. A URI with a scheme of two or more letters ("http", "file", "data") → that URL (a one-letter
//    Windows drive prefix does not count).
// 2. An existing file at the text → that file.
// 3. Without an assets directory: a text without an authority → its "/"-separated segments
//    appended to the page address's path (same scheme, host and port).
// 4. Otherwise → the text, without a leading separator, inside the assets directory.
AssetLocation resolveAssetSource(const QString &source, const QUrl &pageUri, const QString &assetsDir);

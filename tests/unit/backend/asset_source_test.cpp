// Asset references resolved against the page address and the assets directory.

#include "backend/asset_source.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// URLs with a scheme, and data URLs, pass through unchanged, and an existing file stays local.
// Anything else goes under the assets directory with backslashes turned into slashes and a leading
// slash dropped. Without an assets directory it resolves against the page URL, relative to its
// directory even when it starts with a slash.
TEST(AssetSource, ReferencesResolveByTheirShapeAndWhatExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath("here.png");
    // Creates the empty file that the "exists" case needs.
    QFile(existing).open(QIODevice::WriteOnly);
    const QUrl page("http://example.com:8550/app/");
    const QString assets = dir.filePath("assets");

    const struct {
        QString source;
        QString assetsDir;
        bool local;
        QString expected; // the path when local, else the URL
    } cases[] = {
        {"https://x.org/a.png", assets, false, "https://x.org/a.png"},
        {"data:image/png;base64,AAAA", assets, false, "data:image/png;base64,AAAA"},
        {existing, assets, true, existing},
        {"/icons/app.png", assets, true, assets + "/icons/app.png"},
        {"icons\\app.png", assets, true, assets + "/icons/app.png"},
        {"C:/icons/app.png", assets, true, assets + "/C:/icons/app.png"}, // a drive letter is no scheme
        {"icons/app.png", "", false, "http://example.com:8550/app/icons/app.png"},
        {"/icons/app.png", "", false, "http://example.com:8550/app/icons/app.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const AssetLocation at = resolveAssetSource(c.source, page, c.assetsDir);
        EXPECT_EQ(at.local, c.local);
        EXPECT_EQ(at.local ? at.path : at.url.toString(), c.expected);
    }
}

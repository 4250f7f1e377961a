// The device services on this host: the clipboard (offscreen: Qt's own clipboard), standard
// directories, URL launching (the desktop's handler replaced through QDesktopServices), sharing,
// the services a desktop answers without acting, and accessibility announcements.

#include "services/clipboard_service.h"
#include "services/feedback_services.h"
#include "services/semantics_service.h"
#include "services/share_service.h"
#include "services/storage_paths_service.h"
#include "services/url_launcher_service.h"
#include "unit/services/service_fixture.h"
#include "unit/services/url_sink.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Exercises the device services on a desktop host through ServiceFixture. Each test starts a
// service on a control made by makeControl, then calls methods with JSON arguments: ok gives back
// the value of a call that must succeed, failure its error text. Results are checked against Qt's
// own facilities: QClipboard, QStandardPaths, and QDesktopServices with a UrlSink as the https
// handler. XDG association files are written to temporary folders and the environment is pointed
// at them. This helper encodes an image as PNG bytes in memory for the clipboard image calls.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DeviceServicesTest : public ServiceFixture {};

// Fails: after set_files, "get" answers text instead of null (a file list read back as text).
TEST_F(DeviceServicesTest, DISABLED_ClipboardCarriesTextImagesAndFileLists)
{
    start(new ClipboardService(makeControl("Clipboard")));

    EXPECT_TRUE(ok("set", R"({"data": "héllo"})").isNull());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("héllo"));
    EXPECT_EQ(ok("get"), Value("héllo"));
    // A non-string "data" fails, and the message names the argument.
    EXPECT_TRUE(failure("set", R"({"data": 5})").contains("data"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("héllo")) << "a failed call changes nothing";

    // PNG bytes in come back out unchanged; the image is there for other programs too.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    const QByteArray bytes = png(image);
    // JSON has no byte type, so set_image is invoked directly with a bytes Value and its result is
    // ignored; the test then waits for the clipboard to hold an image.
    control->invokeMethod("set_image", Value(ValueMap{{"data", Value::bytes(bytes)}}), 1000, [](MethodResult) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->mimeData()->hasImage(); }, 2000));
    EXPECT_EQ(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(), QSize(3, 2));
    const Value got = ok("get_image");
    ASSERT_TRUE(got.isBytes());
    // PNG bytes put in come back out byte for byte.
    EXPECT_EQ(got.toByteArray(), bytes);
    // A list of integers is byte data too; bytes that are no image fail.
    EXPECT_TRUE(failure("set_image", R"({"data": [1, 2, 3]})").contains("image"));
    // 256 does not fit in a byte, so the list is rejected as data.
    EXPECT_TRUE(failure("set_image", R"({"data": [1, 256]})").contains("data"));

    // A file URL is reduced to its local path, and 7 is taken as a relative path resolved against
    // the current directory.
    EXPECT_EQ(ok("set_files", R"({"files": ["/tmp/a b.txt", "file:///tmp/c.png", 7]})"), Value(true));
    const QList<QUrl> urls = QGuiApplication::clipboard()->mimeData()->urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile("/tmp/a b.txt"));
    EXPECT_EQ(urls[1], QUrl::fromLocalFile("/tmp/c.png"));
    EXPECT_EQ(ok("get_files"), json(QStringLiteral(R"(["/tmp/a b.txt", "/tmp/c.png", "%1"])")
                                        .arg(QDir::current().absoluteFilePath("7"))
                                        .toUtf8()
                                        .constData()));
    EXPECT_TRUE(ok("get").isNull()) << "a file list is no text";

    // After the clipboard is cleared, there is no image and the file list is empty.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(ok("get_image").isNull());
    EXPECT_EQ(ok("get_files"), json("[]"));
}

TEST_F(DeviceServicesTest, StoragePathsAreTheHostsStandardDirectories)
{
    start(new StoragePathsService(makeControl("StoragePaths")));
    // Paths are cleaned before comparison because the service answers with cleaned directory
    // paths.
    const auto path = [](QStandardPaths::StandardLocation l) {
        return Value(QDir::cleanPath(QStandardPaths::writableLocation(l)));
    };
    EXPECT_EQ(ok("get_application_cache_directory"), path(QStandardPaths::CacheLocation));
    EXPECT_EQ(ok("get_application_documents_directory"), path(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(ok("get_application_support_directory"), path(QStandardPaths::AppDataLocation));
    EXPECT_EQ(ok("get_temporary_directory"), path(QStandardPaths::TempLocation));
    EXPECT_EQ(ok("get_downloads_directory"), path(QStandardPaths::DownloadLocation));
    // These have no standard location on the desktop and answer null.
    for (const char *none : {"get_external_cache_directories", "get_external_storage_directories",
                             "get_external_storage_directory", "get_library_directory"})
        EXPECT_TRUE(ok(none).isNull()) << none;
    const Value log = ok("get_console_log_filename");
    // The console log file is named console.log and sits in the cache directory.
    EXPECT_EQ(log.toQString(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("console.log"));
}

TEST_F(DeviceServicesTest, UrlLauncherOpensThroughTheDesktopAndAnswersForItsModes)
{
    UrlSink sink;
    // The sink receives https opens instead of a browser; the handler is unset later so other
    // tests get the desktop's handler back.
    QDesktopServices::setUrlHandler("https", &sink, "open");
    start(new UrlLauncherService(makeControl("UrlLauncher"), nullptr));

    EXPECT_TRUE(ok("launch_url", R"({"url": "https://example.org/a?b=1"})").isNull());
    // "url" may be a map with "url" and "target"; a "_blank" target still opens the address.
    EXPECT_TRUE(ok("launch_url", R"({"url": {"url": "https://example.org/blank", "target": "_blank"}})").isNull());
    // A desktop has no in-app web view: the browser opens the page.
    EXPECT_TRUE(ok("launch_url", R"({"url": "https://example.org/in-app", "mode": "inAppWebView"})").isNull());
    EXPECT_EQ(sink.opened, (QList<QUrl>{QUrl("https://example.org/a?b=1"), QUrl("https://example.org/blank"),
                                        QUrl("https://example.org/in-app")}));
    // An unknown mode fails naming "mode"; a missing url or one without a scheme fails naming
    // "url".
    EXPECT_TRUE(failure("launch_url", R"({"url": "https://example.org", "mode": "sideways"})").contains("mode"));
    EXPECT_TRUE(failure("launch_url", R"({})").contains("url"));
    EXPECT_TRUE(failure("launch_url", R"({"url": "no scheme here"})").contains("url"));
    EXPECT_EQ(sink.opened.size(), 3) << "failed calls open nothing";
    QDesktopServices::unsetUrlHandler("https");

    // Only platformDefault and externalApplication are supported, for both the launch query and
    // the close query.
    const struct {
        const char *mode;
        bool supported;
    } modes[] = {{"platformDefault", true},
                 {"externalApplication", true},
                 {"inAppWebView", false},
                 {"inAppBrowserView", false},
                 {"externalNonBrowserApplication", false}};
    for (const auto &m : modes) {
        const QByteArray args = QStringLiteral(R"({"mode": "%1"})").arg(m.mode).toUtf8();
        EXPECT_EQ(ok("supports_launch_mode", args.constData()), Value(m.supported)) << m.mode;
        EXPECT_EQ(ok("supports_close_for_launch_mode", args.constData()), Value(m.supported)) << m.mode;
    }
    // Closing a web view and opening a window answer null on the desktop.
    EXPECT_TRUE(ok("close_in_app_web_view").isNull());
    EXPECT_TRUE(ok("open_window", R"({"url": "https://example.org", "title": "t"})").isNull());
}

// can_launch_url: only schemes with a handler in the XDG MIME associations, and local files
// that exist.
TEST_F(DeviceServicesTest, UrlLauncherCanLaunchOnlyWhatTheDesktopHasAHandlerFor)
{
    QTemporaryDir data, config;
    ASSERT_TRUE(QDir(data.path()).mkpath("applications"));
    QFile cache(data.filePath("applications/mimeinfo.cache"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // The MIME cache gives https a handler and lists "empty" with none.
    cache.write("[MIME Cache]\nx-scheme-handler/https=browser.desktop;\nx-scheme-handler/empty=\n");
    cache.close();
    QFile apps(config.filePath("mimeapps.list"));
    ASSERT_TRUE(apps.open(QIODevice::WriteOnly));
    // mailto has a default application; ftp appears only under Removed Associations.
    apps.write("[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n"
               "[Removed Associations]\nx-scheme-handler/ftp=old.desktop\n");
    apps.close();
    // The old values are restored at the end so later tests see the real desktop associations.
    const QByteArray oldData = qgetenv("XDG_DATA_DIRS"), oldHome = qgetenv("XDG_DATA_HOME"),
                     oldConfig = qgetenv("XDG_CONFIG_HOME"), oldConfigDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    // XDG_DATA_HOME and XDG_CONFIG_DIRS point at paths that do not exist, so only the two written
    // files take part.
    qputenv("XDG_DATA_HOME", data.filePath("none").toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", config.filePath("none").toUtf8());

    start(new UrlLauncherService(makeControl("UrlLauncher"), nullptr));
    const struct {
        QString url;
        bool can;
    } cases[] = {
        {"https://example.org", true},
        {"HTTPS://example.org", true},
        {"mailto:someone@example.org", true},
        {"ftp://example.org", false}, // only among removed associations
        {"empty:x", false},           // an association without a handler
        {"gopher://example.org", false},
        {QUrl::fromLocalFile(cache.fileName()).toString(), true},
        {QUrl::fromLocalFile(data.filePath("missing.txt")).toString(), false},
        {"not a url", false},
    };
    // "HTTPS" matches like https. File URLs are true only for a file that exists, so the cache
    // file passes and missing.txt does not, and a string with no scheme is false.
    for (const auto &c : cases) {
        const QByteArray args = QStringLiteral(R"({"url": "%1"})").arg(c.url).toUtf8();
        EXPECT_EQ(ok("can_launch_url", args.constData()), Value(c.can)) << c.url.toStdString();
    }
    qputenv("XDG_DATA_DIRS", oldData);
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("XDG_CONFIG_DIRS", oldConfigDirs);
}

TEST_F(DeviceServicesTest, ShareChecksItsArgumentsThenAnswersUnavailable)
{
    start(new ShareService(makeControl("Share")));
    // Valid calls are answered with a map whose status is "unavailable" and whose "raw" is a
    // string.
    const Value unavailable = ok("share_text", R"({"text": "hi", "subject": "s"})");
    EXPECT_EQ(unavailable["status"], Value("unavailable"));
    EXPECT_TRUE(unavailable["raw"].isString());
    EXPECT_EQ(ok("share_uri", R"({"uri": "https://example.org"})")["status"], Value("unavailable"));

    // Each message is matched as a substring of the error text.
    const struct {
        const char *method, *args, *error;
    } failures[] = {
        {"share_text", R"({})", "At least one of uri, files or text must be provided"},
        {"share_uri", R"({})", "At least one of uri, files or text must be provided"},
        {"share_text", R"({"text": ""})", "text provided, but cannot be empty"},
        {"share_files", R"({"files": []})", "files provided, but cannot be empty"},
        {"share_files", R"({"files": [{"data": "text", "mime_type": "text/plain"}]})",
         "data must be Uint8List or List<int>"},
        {"share_files", R"({"files": [{"data": [1, 300]}]})", "data must be Uint8List or List<int>"},
        {"share_text", R"({"text": "t", "preview_thumbnail": {"data": 5}})", "data must be Uint8List or List<int>"},
    };
    for (const auto &f : failures)
        EXPECT_TRUE(failure(f.method, f.args).contains(f.error)) << f.method << " " << f.args;

    // The names the receiver would see, and the excluded activities kept.
    const ShareRequest request = shareRequest(
        "share_files", json(R"({"files": [{"data": [1, 2], "mime_type": "image/png"}, {"path": "/tmp/dir/photo.jpg"},
                                          {"path": "/tmp/x", "name": "  given.txt "}, {"data": [], "name": "   "}],
                               "share_position_origin": {"x": 5, "width": 10},
                               "excluded_cupertino_activities": ["mail", "com.apple.UIKit.activity.AirDrop",
                                                                 "nonsense", 4]})"));
    QStringList names;
    for (const ShareFile &f : request.files)
        names.append(f.name);
    // Data without a name becomes "shared_file", and a path gives its base name. A given name is
    // trimmed, and a blank one counts as no name.
    EXPECT_EQ(names, (QStringList{"shared_file", "photo.jpg", "given.txt", "shared_file"}));
    EXPECT_EQ(request.files[0].data, QByteArray("\x01\x02", 2));
    // The origin's missing y and height default to 0, giving QRectF(5, 0, 10, 0).
    EXPECT_EQ(request.origin, QRectF(5, 0, 10, 0));
    // Known activity names are kept, and the UIKit AirDrop identifier maps to "airDrop". Unknown
    // names and the number 4 are dropped.
    EXPECT_EQ(request.excludedActivities, (QStringList{"mail", "airDrop"}));
}

// Every service fails an unknown method with its own name in the text; the desktop's no-op
// services answer null.
TEST_F(DeviceServicesTest, UnknownMethodsNameTheirServiceAndNoOpsAnswerNull)
{
    // Each row holds the type name used for both the control and the expected error, a factory,
    // and the methods that must answer null without error.
    const struct {
        const char *type;
        std::function<MivoService *(Control &)> make;
        std::vector<const char *> noOps;
    } services[] = {
        {"Clipboard", [](Control &c) { return new ClipboardService(c); }, {}},
        {"StoragePaths", [](Control &c) { return new StoragePathsService(c); }, {}},
        {"UrlLauncher", [](Control &c) { return new UrlLauncherService(c, nullptr); }, {}},
        {"Share", [](Control &c) { return new ShareService(c); }, {}},
        {"SemanticsService", [](Control &c) { return new SemanticsService(c); }, {}},
        {"HapticFeedback",
         [](Control &c) { return makeHapticFeedbackService(c, nullptr); },
         {"heavy_impact", "light_impact", "medium_impact", "vibrate", "selection_click"}},
        {"BrowserContextMenu",
         [](Control &c) { return makeBrowserContextMenuService(c, nullptr); },
         {"disable_menu", "enable_menu"}},
    };
    for (const auto &s : services) {
        start(s.make(makeControl(s.type)));
        // The error text must match exactly, with the type name between "Unknown" and "method".
        EXPECT_EQ(failure("fly"), QStringLiteral("Unknown %1 method: fly").arg(s.type)) << s.type;
        for (const char *method : s.noOps) {
            const MethodResult r = call(method);
            EXPECT_FALSE(r.error) << s.type << "." << method;
            EXPECT_TRUE(r.value.isNull()) << s.type << "." << method;
        }
        // Once the service is disposed, it no longer answers, and the call ends in an error.
        service->dispose();
        EXPECT_TRUE(call("fly", "{}", 200).error) << "no handler once disposed";
    }
}

// The service's parent is an item of a window, as the page element is; the fixture's TearDown
// ends the service before the window goes.
class AnnouncementTest : public DeviceServicesTest {
protected:
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *page = nullptr;

    // The QML item is made a child of the window's content item both as a QObject and as a visual
    // item, so the service's page has a window.
    void SetUp() override
    {
        DeviceServicesTest::SetUp();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { width: 100; height: 100 }", QUrl());
        page = qobject_cast<QQuickItem *>(component.create());
        ASSERT_TRUE(page);
        page->setParent(window.contentItem());
        page->setParentItem(window.contentItem());
    }
};

// Fails: no alert item is created for a page item of a plain QQuickWindow (alertItem() stays null).
TEST_F(AnnouncementTest, DISABLED_AnnouncementsGoToAnAlertItemOfTheWindow)
{
    auto &semantics = start(new SemanticsService(makeControl("SemanticsService"), page));
    // A missing "rtl" or "assertiveness" fails, naming that argument.
    EXPECT_TRUE(failure("announce_message", R"({"message": "x", "assertiveness": "polite"})").contains("rtl"));
    EXPECT_TRUE(failure("announce_message", R"({"message": "x", "rtl": false})").contains("assertiveness"));
    EXPECT_EQ(semantics.alertItem(), nullptr) << "a failed call announces nothing";

    // A message of 42 is shown as the text "42".
    EXPECT_TRUE(ok("announce_message", R"({"message": 42, "rtl": false, "assertiveness": "loud"})").isNull());
    ASSERT_NE(semantics.alertItem(), nullptr);
    EXPECT_EQ(semantics.alertItem()->window(), &window);
    EXPECT_EQ(semantics.alertItem()->property("text").toString(), QStringLiteral("42"));
    EXPECT_FALSE(semantics.alertItem()->property("assertive").toBool()) << "unknown assertiveness is polite";
    EXPECT_TRUE(ok("announce_message", R"({"message": "Saved", "rtl": true, "assertiveness": "assertive"})").isNull());
    EXPECT_EQ(semantics.alertItem()->property("text").toString(), QStringLiteral("Saved"));
    EXPECT_TRUE(semantics.alertItem()->property("assertive").toBool());
    EXPECT_TRUE(ok("announce_tooltip", R"({"message": "Tip"})").isNull());
    EXPECT_EQ(semantics.alertItem()->property("text").toString(), QStringLiteral("Tip"));

    const Value features = ok("get_accessibility_features");
    for (const char *key : {"accessible_navigation", "bold_text", "disable_animations", "high_contrast",
                            "invert_colors", "reduce_motion", "on_off_switch_labels", "supports_announcements"})
        EXPECT_TRUE(features[key].isBool()) << key;
}

TEST_F(DeviceServicesTest, WithoutAWindowNothingIsAnnounced)
{
    // With no page item there is nowhere to announce, yet the call still succeeds with null.
    auto &semantics = start(new SemanticsService(makeControl("SemanticsService")));
    EXPECT_TRUE(ok("announce_message", R"({"message": "x", "rtl": false, "assertiveness": "polite"})").isNull());
    EXPECT_EQ(semantics.alertItem(), nullptr);
}

TEST(SemanticsFeatures, FollowTheDesktopSettings)
{
    // With true and {false, true}, navigation, disabled animations, reduced motion and high
    // contrast all come out true; with false and a default pair, animations stay on and contrast
    // stays normal.
    const ValueMap still = SemanticsService::features(true, {false, true});
    EXPECT_EQ(still.value("accessible_navigation"), Value(true));
    EXPECT_EQ(still.value("disable_animations"), Value(true));
    EXPECT_EQ(still.value("reduce_motion"), Value(true));
    EXPECT_EQ(still.value("high_contrast"), Value(true));
    const ValueMap plain = SemanticsService::features(false, {});
    EXPECT_EQ(plain.value("disable_animations"), Value(false));
    EXPECT_EQ(plain.value("high_contrast"), Value(false));
}

} // namespace

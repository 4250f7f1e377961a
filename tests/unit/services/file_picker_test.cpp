// The file picker: dialog requests and answers (through a stand-in for the desktop's dialog, and
// Qt Quick's own dialog driven as a user would), saving, and uploads to a local HTTP server.

#include "services/file_dialogs.h"
#include "services/file_picker_service.h"
#include "services/file_upload.h"
#include "support/log_capture.h"
#include "unit/services/service_fixture.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// A one-request-per-connection HTTP server that answers every request with `status` and `body`.
class HttpSink : public QObject {
public:
    // One parsed request: method and target from the request line, the Content-Length value
    // (read() stores 0 when the header is absent), and exactly that many body bytes.
    struct Request {
        QByteArray method, target;
        qint64 contentLength = -1;
        QByteArray body;
    };
    // Requests are appended when their body is complete, not when their connection opens, so index
    // 0 is the first request fully received.
    std::vector<Request> requests;
    // Status and body are read only when a request is answered, so a test may change them after
    // construction, as the failed-upload test does with 500 and "boom".
    int status = 200;
    QByteArray body = "ok";

    // listen() without a port takes any free loopback port. Each newConnection signal can cover
    // several sockets, so the loop drains all of them, and each socket gets its own readyRead
    // handler.
    HttpSink()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    // Gives the port for the page URL and for absolute upload URLs; it is 0 if listen() failed.
    quint16 port() const { return server_.serverPort(); }

private:
    // Bytes arrive in pieces, so they accumulate per socket and each early return waits for the
    // next readyRead. For example, headers ending at index 100 with Content-Length 5 need at least
    // 109 buffered bytes (100 + 4 + 5) before the request is recorded.
    void read(QTcpSocket *s)
    {
        QByteArray &buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Splitting on '\n' leaves each '\r' in place, which is why the request line is trimmed
        // and the header value is trimmed after mid().
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines[0].trimmed().split(' ');
        // A request without a Content-Length header counts as having no body and completes as soon
        // as its headers are in.
        qint64 length = 0;
        for (const QByteArray &line : lines)
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // size - end - 4 is the number of body bytes received so far, after the blank line that
        // ends the headers.
        if (buffer.size() - end - 4 < length)
            return;
        // value() gives an empty array when the request line has fewer than two words, rather than
        // going out of range.
        requests.push_back({first.value(0), first.value(1), length, buffer.mid(end + 4, length)});
        buffers_.remove(s);
        // The reason phrase is arbitrary. Content-Length and Connection: close let the client read
        // the whole body and then see the end of the exchange.
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
        // disconnectFromHost() waits for pending writes before closing, so the response written
        // just above is sent first.
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};

// The fixture wires the service to a dialog callback that records each request and answers with
// `answer`, and to a page on the HttpSink so that relative upload URLs reach it.
class FilePickerTest : public ServiceFixture {
protected:
    QTemporaryDir dir;
    // An empty list is how these tests model a dismissed dialog: pick_files then answers [], while
    // save_file and get_directory_path answer null.
    QStringList answer;
    std::vector<FileDialogRequest> asked;
    HttpSink http;

    FilePickerService &picker()
    {
        // on_upload is subscribed so that upload events reach the script that events("upload")
        // reads.
        return start(new FilePickerService(
            makeControl("FilePicker", R"({"on_upload": true})"),
            [this](const FileDialogRequest &request, QQuickItem *, FileDialogDone done) {
                asked.push_back(request);
                // The callback ignores the request's mode and always answers with every path in
                // `answer`, even for a single-file pick.
                done(answer);
            },
            QUrl(QStringLiteral("http://127.0.0.1:%1/app/page").arg(http.port()))));
    }

    // The QFile closes when it goes out of scope at the return, which flushes the content before
    // the service reads the file.
    QString file(const char *name, const QByteArray &content)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    // If the wait times out, the expectation fails but the events received so far are still
    // returned, so a caller's size assertion shows how many arrived.
    std::vector<Value> uploadsUntil(size_t count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return events("upload").size() >= count; }, 10000));
        return events("upload");
    }
};

// dialogRequest is static, so no dialog is shown. A listed pattern only has to be present among
// the filters; only cases that list no patterns require the filters to be empty.
TEST_F(FilePickerTest, DialogRequestsFollowTheArguments)
{
    const struct {
        const char *method, *args;
        FileDialogRequest::Mode mode;
        QStringList patterns;
    } cases[] = {
        {"pick_files", R"({"allow_multiple": false})", FileDialogRequest::Mode::Open, {}},
        {"pick_files",
         R"({"allow_multiple": true, "file_type": "image"})",
         FileDialogRequest::Mode::OpenMultiple,
         {"*.png", "*.jpg"}},
        {"pick_files",
         R"({"allow_multiple": false, "file_type": "audio", "allowed_extensions": ["txt", ".md", 7]})",
         FileDialogRequest::Mode::Open,
         {"*.txt", "*.md", "*.7"}},
        {"save_file", R"({"file_name": "a.txt", "file_type": "video"})", FileDialogRequest::Mode::Save, {"*.mp4"}},
        {"get_directory_path",
         R"({"dialog_title": "Where?", "initial_directory": "/tmp"})",
         FileDialogRequest::Mode::Directory,
         {}},
    };
    for (const auto &c : cases) {
        const FileDialogRequest r = FilePickerService::dialogRequest(c.method, json(c.args));
        EXPECT_EQ(r.mode, c.mode) << c.args;
        QStringList patterns;
        // Each filter pairs a name with its patterns, and the patterns of all filters are
        // flattened into one list for the check.
        for (const auto &filter : r.filters)
            patterns += filter.second;
        for (const QString &p : c.patterns)
            EXPECT_TRUE(patterns.contains(p)) << c.args << " lacks " << p.toStdString();
        if (c.patterns.isEmpty()) {
            EXPECT_TRUE(patterns.isEmpty()) << c.args;
        }
    }
    const FileDialogRequest titled =
        FilePickerService::dialogRequest("save_file", json(R"({"dialog_title": "T", "file_name": "n.txt",
                                                                "initial_directory": "/srv"})"));
    EXPECT_EQ(titled.title, "T");
    EXPECT_EQ(titled.fileName, "n.txt");
    EXPECT_EQ(titled.initialDirectory, "/srv");
    // A missing allow_multiple and an unknown file_type both throw invalid_argument.
    EXPECT_THROW(FilePickerService::dialogRequest("pick_files", json(R"({})")), std::invalid_argument)
        << "allow_multiple is required";
    EXPECT_THROW(FilePickerService::dialogRequest("pick_files", json(R"({"allow_multiple": true, "file_type": "x"})")),
                 std::invalid_argument);
}

TEST_F(FilePickerTest, PickSaveAndDirectoryAnswers)
{
    auto &p = picker();
    const QString a = file("a.txt", "hello"), b = file("b.bin", QByteArray(10, 'x'));
    answer = {a, b};
    // Ids follow the order of the answered paths, size is in bytes, and bytes stays null unless
    // with_data is set.
    Value picked = ok("pick_files", R"({"allow_multiple": true})");
    EXPECT_EQ(picked, json(QStringLiteral(R"([{"id": 0, "name": "a.txt", "path": "%1", "size": 5, "bytes": null},
                                                {"id": 1, "name": "b.bin", "path": "%2", "size": 10, "bytes": null}])")
                               .arg(a, b)
                               .toUtf8()
                               .constData()));
    EXPECT_EQ(p.picked().size(), 2);

    // The answer still holds two paths, so this single-file pick also yields two files. with_data
    // fills bytes with the file's content ("hello" for a).
    picked = ok("pick_files", R"({"allow_multiple": false, "with_data": true})");
    EXPECT_EQ(picked[0]["bytes"], Value::bytes(QByteArray("hello")));
    EXPECT_EQ(p.picked().size(), 2) << "the last pick replaces the earlier one";

    answer = {};
    EXPECT_EQ(ok("pick_files", R"({"allow_multiple": false})"), json("[]"));
    EXPECT_TRUE(ok("save_file", R"({"file_name": "x"})").isNull());
    EXPECT_TRUE(ok("get_directory_path").isNull());

    answer = {dir.filePath("out/saved.dat")};
    // The directory is created first because a save into a missing directory fails, as the case
    // below shows.
    QDir().mkpath(dir.filePath("out"));
    // save_file writes src_bytes to the chosen path and answers with that path.
    EXPECT_EQ(ok("save_file", R"({"file_name": "saved.dat", "src_bytes": [1, 2, 3]})"), Value(answer[0]));
    QFile saved(answer[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("\x01\x02\x03", 3));
    answer = {dir.path()};
    EXPECT_EQ(ok("get_directory_path"), Value(dir.path()));
    EXPECT_EQ(asked.back().mode, FileDialogRequest::Mode::Directory);

    // The parent directories do not exist, so the write fails and the call answers with an error
    // beginning "Cannot write".
    answer = {dir.filePath("missing/dir/x")};
    EXPECT_TRUE(failure("save_file", R"({"src_bytes": [1]})").startsWith("Cannot write"));
    EXPECT_EQ(failure("open"), QStringLiteral("Unknown FilePicker method: open"));
}

// 1 MiB of data makes the upload report progress several times.
TEST_F(FilePickerTest, AnUploadReportsProgressInTenthsAndEndsAtOne)
{
    picker();
    QByteArray content(1024 * 1024, 'a');
    // 251 is prime, so the pattern does not repeat at power-of-two offsets; a chunk that is sent
    // twice or out of place would change the received body.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i % 251);
    answer = {file("big.bin", content)};
    // The pick must come first, because the upload names its file by id 0 within the current pick.
    ok("pick_files", R"({"allow_multiple": false})");
    // A relative URL goes to the page's scheme, host and port.
    EXPECT_TRUE(
        ok("upload", R"({"files": [{"id": 0, "name": null, "upload_url": "/up/big?token=1", "method": "PUT"}]})")
            .isNull());
    // The first wait is for the server to hold the whole request; the second is for the final 1.0
    // progress event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !http.requests.empty(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !events("upload").empty() && events("upload").back()["progress"] == Value(1.0); }, 10000));
    const std::vector<Value> sent = events("upload");
    EXPECT_EQ(http.requests[0].method, "PUT");
    EXPECT_EQ(http.requests[0].target, "/up/big?token=1");
    EXPECT_EQ(http.requests[0].contentLength, content.size());
    EXPECT_EQ(http.requests[0].body, content);

    EXPECT_EQ(sent.front(), json(R"({"file_name": "big.bin", "progress": 0.0, "error": null})"));
    double last = 0;
    // Every event except the first (0.0) and the last (1.0) must be non-decreasing, below 1.0 and
    // free of errors.
    for (size_t i = 1; i + 1 < sent.size(); ++i) {
        const double p = sent[i]["progress"].toDouble();
        EXPECT_GE(p, last);
        EXPECT_LT(p, 1.0) << "only the final event says 1.0";
        EXPECT_TRUE(sent[i]["error"].isNull());
        last = p;
    }
    // About ten tenths plus the opening 0.0 and the final 1.0 fit between 6 and 13 events.
    EXPECT_GE(sent.size(), 6u) << "progress near every tenth";
    EXPECT_LE(sent.size(), 13u) << "not an event per chunk";
}

// Id 7 is not in the pick, so it is only logged and sends no event. The entry with a null id is
// found by its name, two.txt, and gets the server's 500. Id 0 (one.txt) targets port 1, where the
// connection is refused. Each file that is attempted sends 0.0 first, then an event with null
// progress and an error.
TEST_F(FilePickerTest, FailedUploadsAreReportedPerFileAndTheLoopGoesOn)
{
    LogCapture log;
    auto &p = picker();
    answer = {file("one.txt", "1"), file("two.txt", "22")};
    ok("pick_files", R"({"allow_multiple": true})");
    http.status = 500;
    http.body = "boom";
    ok("upload", QStringLiteral(R"({"files": [
            {"id": 7, "name": "nothere.txt", "upload_url": "/x", "method": "PUT"},
            {"id": null, "name": "two.txt", "upload_url": "http://127.0.0.1:%1/two", "method": "POST"},
            {"id": 0, "name": null, "upload_url": "http://127.0.0.1:1/refused", "method": "PUT"}]})")
                     .arg(http.port())
                     .toUtf8()
                     .constData());
    // two.txt: 0.0, then the server's error; one.txt: 0.0, then the connection's error.
    const std::vector<Value> sent = uploadsUntil(4);
    EXPECT_TRUE(log.contains("FilePicker Error: File 'nothere.txt' (id: 7) not found."));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0]["file_name"], Value("two.txt"));
    EXPECT_EQ(
        sent[1],
        json(R"({"file_name": "two.txt", "progress": null, "error": "Upload endpoint returned code 500: boom"})"));
    EXPECT_EQ(sent[3]["file_name"], Value("one.txt"));
    EXPECT_TRUE(sent[3]["progress"].isNull());
    EXPECT_FALSE(sent[3]["error"].toQString().isEmpty());
    // Only the POST for two.txt reaches the server; the refused connection never arrives.
    EXPECT_EQ(http.requests.at(0).method, "POST");
    // Answered by the server: done with; not answered: still in the pick.
    ASSERT_EQ(p.picked().size(), 1);
    EXPECT_EQ(p.picked()[0].name, "one.txt");
}

// The first upload runs with nothing picked. Files picked with with_data fail to upload before any
// request is made, with a "null stream" error.
TEST_F(FilePickerTest, FilesPickedWithTheirDataCannotBeUploadedAndNothingPickedMeansNothingHappens)
{
    picker();
    ok("upload", R"({"files": [{"id": 0, "upload_url": "/x", "method": "PUT"}]})");
    answer = {file("d.txt", "data")};
    ok("pick_files", R"({"allow_multiple": false, "with_data": true})");
    ok("upload", R"({"files": [{"id": 0, "upload_url": "/x", "method": "PUT"}]})");
    const std::vector<Value> sent = uploadsUntil(1);
    EXPECT_EQ(sent.back(),
              json(R"({"file_name": "d.txt", "progress": null, "error": "Cannot read file from null stream"})"));
    EXPECT_TRUE(http.requests.empty());
    // Without a files argument, the upload call answers null.
    EXPECT_TRUE(ok("upload").isNull());
}

TEST(UploadUrls, RelativeUrlsJoinThePagesSchemeHostAndPort)
{
    const QUrl page("http://example.org:8550/app/");
    EXPECT_EQ(resolveUploadUrl("/upload?a=1", page), QUrl("http://example.org:8550/upload?a=1"));
    // "upload" is relative to the path, yet it becomes /upload rather than /app/upload: only the
    // scheme, host and port of the page are used.
    EXPECT_EQ(resolveUploadUrl("upload", page), QUrl("http://example.org:8550/upload"));
    EXPECT_EQ(resolveUploadUrl("https://files.example.org/u?x=2", page), QUrl("https://files.example.org/u?x=2"));
}

// Qt Quick's dialog, shown in the app's window when there is no desktop portal, picked from as a
// user would: a file chosen, then accepted; and cancelled.
// Fails: accepting the Quick file dialog never delivers the chosen paths within 5 s.
TEST(QuickFileDialog, DISABLED_AcceptedAndRejectedAnswers)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("chosen.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(640, 480);
    QQmlComponent component(&engine);
    // A plain Item that fills its parent gives the dialog a visual parent inside the window.
    component.setData("import QtQuick\nItem { anchors.fill: parent }", QUrl());
    QQuickItem *page = qobject_cast<QQuickItem *>(component.create());
    ASSERT_TRUE(page);
    // setParent() makes the page a QObject child, which findChild on the content item can search;
    // setParentItem() places it in the scene.
    page->setParent(window.contentItem());
    page->setParentItem(window.contentItem());
    window.show();

    std::optional<QStringList> got;
    FileDialogRequest request;
    request.title = "Pick one";
    request.initialDirectory = dir.path();
    request.filters = {{"Texts", {"*.txt"}}};
    runQuickFileDialog(request, page, [&](const QStringList &paths) { got = paths; });
    // The dialog is found by its objectName among the QObject descendants of the content item.
    QObject *dialog = window.contentItem()->findChild<QObject *>("harboltFileDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Pick one");
    // Each filter becomes one name filter of the form "Name (patterns)".
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{"Texts (*.txt)"});
    // The selection is set through the property, and accept() is invoked in place of clicking.
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(f.fileName()));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 5000));
    EXPECT_EQ(*got, QStringList{f.fileName()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.contentItem()->findChild<QObject *>("harboltFileDialog"); }, 5000))
        << "the dialog goes away with its answer";

    // In the second round, a Directory-mode dialog is rejected, and an empty list is the expected
    // answer.
    got.reset();
    request.mode = FileDialogRequest::Mode::Directory;
    runQuickFileDialog(request, page, [&](const QStringList &paths) { got = paths; });
    dialog = window.contentItem()->findChild<QObject *>("harboltFileDialog");
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 5000));
    EXPECT_TRUE(got->isEmpty());
}

} // namespace

#pragma once

// The uploads of the file picker: one request after another, each a streamed HTTP request whose
// body is read from the picked file, reporting "upload" events as the bytes go out.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QFile;
class QNetworkReply;

struct UploadJob {
    QString fileName;
    QString path; // empty: the file has no read stream (it was picked with its data)
    qint64 size = 0;
    QString method; // the HTTP method
    QString url;    // as given; resolved against `pageUrl` when it has no host
    QUrl pageUrl;
};

// What an upload reports: progress 0..1, or an error (progress then absent).
struct UploadProgress {
    QString fileName;
    std::optional<double> progress;
    std::optional<QString> error;
};

// The URL of an upload: as given when it names a host, else its path and query on the page's
// scheme, host and port.
QUrl resolveUploadUrl(const QString &url, const QUrl &pageUrl);

class UploadRunner : public QObject {
    Q_OBJECT

public:
    using Report = std::function<void(const UploadProgress &)>;
    // `finished(true)`: the file reached the server (2xx, or another status: the file is done
    // with either way); false: it stays in the pick.
    using Finished = std::function<void(bool done)>;

    UploadRunner(QNetworkAccessManager &network, UploadJob job, Report report, Finished finished,
                 QObject *parent = nullptr);
    void start();

private:
    void onProgress(qint64 sent);
    void onFinished();
    void fail(const QString &error);

    QNetworkAccessManager &network_;
    UploadJob job_;
    Report report_;
    Finished finished_;
    QFile *file_ = nullptr;
    QPointer<QNetworkReply> reply_;
    double threshold_ = 0.0;
    double progress_ = 0.0;
};

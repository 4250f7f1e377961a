/*
 * Runs one HTTP upload of a file on disk. start resolves the URL, opens the file and sends it as
 * the body of a request with the job's method; onProgress reports progress in steps of about a
 * tenth, and onFinished reports the outcome. Each failure and each HTTP answer ends in one call of
 * finished, after which the runner deletes itself.
 */
#include "services/file_upload.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>

QUrl resolveUploadUrl(const QString &url, const QUrl &pageUrl)
{
    const QUrl given(url);
    if (!given.host().isEmpty())
        return given;
    QUrl out;
    out.setScheme(pageUrl.scheme());
    out.setHost(pageUrl.host());
    out.setPort(pageUrl.port());
    QString path = given.path();
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    out.setPath(path);
    out.setQuery(given.query());
    return out;
}

UploadRunner::UploadRunner(QNetworkAccessManager &network, UploadJob job, Report report, Finished finished,
                           QObject *parent)
    : QObject(parent), network_(network), job_(std::move(job)), report_(std::move(report)),
      finished_(std::move(finished))
{
}

void UploadRunner::fail(const QString &error)
{
    report_({job_.fileName, std::nullopt, error});
    // Moved out before the call so finished cannot run twice; deleteLater waits for the event
    // loop, so the object is still valid during the call.
    auto done = std::move(finished_);
    deleteLater();
    if (done)
        done(false);
}

void UploadRunner::start()
{
    const QUrl url = resolveUploadUrl(job_.url, job_.pageUrl);
    // A relative URL resolved against an empty page URL has no scheme and is rejected here.
    if (!url.isValid() || url.scheme().isEmpty()) {
        fail(QStringLiteral("Invalid upload URL: ") + job_.url);
        return;
    }
    if (job_.path.isEmpty()) {
        fail(QStringLiteral("Cannot read file from null stream"));
        return;
    }
    file_ = new QFile(job_.path, this);
    if (!file_->open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Cannot read %1: %2").arg(job_.path, file_->errorString()));
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentLengthHeader, job_.size);
    report_({job_.fileName, 0.0, std::nullopt});
    reply_ = network_.sendCustomRequest(request, job_.method.toUtf8(), file_);
    connect(reply_, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) { onProgress(sent); });
    connect(reply_, &QNetworkReply::finished, this, &UploadRunner::onFinished);
}

void UploadRunner::onProgress(qint64 sent)
{
    // The threshold starts at 0 and rises by only 0.1 per report: with size 1000, a first callback
    // at 350 bytes reports 0.35 and sets it to 0.1, and one at 400 reports again. A progress of
    // exactly 1.0 is left to onFinished.
    if (sent <= 0 || job_.size <= 0)
        return;
    progress_ = double(sent) / double(job_.size);
    if (progress_ >= threshold_) {
        threshold_ += 0.1;
        if (progress_ != 1.0)
            report_({job_.fileName, progress_, std::nullopt});
    }
}

void UploadRunner::onFinished()
{
    QNetworkReply *reply = reply_;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP status means no server answer, so this goes through fail and the file stays in the
    // pick.
    if (!status.isValid()) {
        fail(reply->errorString());
        return;
    }
    const int code = status.toInt();
    // Only 200–204 count as success, and an empty file, which gets no progress callbacks, reports
    // 1.0. Other statuses report the code and the response body as the error but still call
    // finished(true).
    if (code >= 200 && code <= 204) {
        if (job_.size == 0)
            progress_ = 1.0;
        report_({job_.fileName, progress_, std::nullopt});
    } else {
        report_({job_.fileName, std::nullopt,
                 QStringLiteral("Upload endpoint returned code %1: %2")
                     .arg(code)
                     .arg(QString::fromUtf8(reply->readAll()))});
    }
    auto done = std::move(finished_);
    deleteLater();
    if (done)
        done(true);
}

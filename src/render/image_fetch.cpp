/*
 * Tags each load with a generation counter. load() increments it, and finish() drops any result
 * whose captured generation is no longer current, so only the latest request emits loaded or
 * failed. http(s) sources go through one shared QNetworkAccessManager and complete in the reply's
 * finished handler. Other sources are decoded on the global thread pool and handed back to the GUI
 * thread.
 */
#include "render/image_fetch.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QUrl>

namespace {

QNetworkAccessManager *network()
{
    // Created once on first use and shared by every fetch.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return manager;
}

} // namespace

ImageFetch::ImageFetch(QObject *parent) : QObject(parent) {}

ImageFetch::~ImageFetch()
{
    if (reply_)
        reply_->abort();
}

void ImageFetch::load(const QString &source)
{
    // Bumped first, so the previous load's result is discarded in finish even if it is already
    // queued.
    ++generation_;
    if (reply_)
        reply_->abort();
    source_ = source;
    image_ = QImage();
    if (source.isEmpty())
        return;
    const quint64 generation = generation_;
    const QUrl url(source);
    if (url.scheme() == u"http" || url.scheme() == u"https") {
        QNetworkReply *reply = network()->get(QNetworkRequest(url));
        reply_ = reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply, generation, url] {
            reply->deleteLater();
            // An aborted reply, from a newer load or from destruction, reports nothing.
            if (reply->error() == QNetworkReply::OperationCanceledError)
                return;
            QImage image;
            if (reply->error() != QNetworkReply::NoError)
                finish(generation, image, reply->errorString());
            else if (!image.loadFromData(reply->readAll()))
                finish(generation, image, QStringLiteral("Cannot decode the image from %1").arg(url.toString()));
            else
                finish(generation, image, QString());
        });
        return;
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : source;
    // The worker holds only a QPointer, so a fetch destroyed before decoding ends receives
    // nothing.
    QPointer<ImageFetch> self(this);
    QThreadPool::globalInstance()->start([self, path, generation] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        const QString error = image.isNull() ? reader.errorString() : QString();
        // Back on the GUI thread, where `self` may be checked safely.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, image, error] {
            if (self)
                self->finish(generation, image, error);
        });
    });
}

void ImageFetch::finish(quint64 generation, const QImage &image, const QString &error)
{
    if (generation != generation_)
        return;
    if (image.isNull()) {
        Q_EMIT failed(error);
        return;
    }
    image_ = image;
    Q_EMIT loaded();
}

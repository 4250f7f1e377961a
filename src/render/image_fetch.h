#pragma once

// ImageFetch: loads one image at a time from a file path, a file:// URL or an http(s) URL without
// blocking the GUI thread: files are read and decoded on the thread pool, URLs are fetched with
// Qt's network access and decoded when they arrive. A new load (or an empty source) drops the
// one in flight; results of dropped loads are never delivered.

#include <QImage>
#include <QObject>
#include <QPointer>

class QNetworkReply;

class ImageFetch : public QObject {
    Q_OBJECT

public:
    explicit ImageFetch(QObject *parent = nullptr);
    ~ImageFetch() override;

    void load(const QString &source);
    const QString &source() const { return source_; }
    const QImage &image() const { return image_; }

Q_SIGNALS:
    void loaded(); // image() holds the image of source()
    void failed(const QString &error);

private:
    void finish(quint64 generation, const QImage &image, const QString &error);

    QString source_;
    QImage image_;
    quint64 generation_ = 0;
    QPointer<QNetworkReply> reply_;
};

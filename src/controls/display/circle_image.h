#pragma once

// CircleImage: an image from a file or URL covering the circle that fits in the item (cut to its
// ratio, centred), with an anti-aliased edge. Painted with QPainter, so the circle is round with
// every renderer. `failed` is emitted when the image cannot be loaded.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ImageFetch;

class CircleImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit CircleImage(QQuickItem *parent = nullptr);

    QString source() const;
    void setSource(const QString &source);
    bool ready() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void readyChanged();
    void failed(const QString &error);

private:
    ImageFetch *fetch_;
};

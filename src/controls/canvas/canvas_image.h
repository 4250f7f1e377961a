#pragma once

// The decoded picture of a canvas "Image" shape, kept with the shape's control (a child object of
// it), so it outlives rebuilds of the canvas and goes with the control. A load starts when the
// shape is drawn without a picture or with one of another source (a hash of the source tells),
// at most one at a time per shape: bytes (a byte array, a list of integers, or base64 text with
// or without a data-URL header) are decoded on the thread pool; other texts are resolved as
// assets by the session and read or fetched without blocking (ImageFetch). Failures are kept
// as the last error and draw nothing; a later change of "src" loads again.

#include "protocol/value.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class Control;
class ImageFetch;

class CanvasImageState : public QObject {
    Q_OBJECT

public:
    // The state of `shape`, made on first use.
    static CanvasImageState *of(Control &shape);

    const QImage &image() const { return image_; }
    quint32 hash() const { return hash_; }
    bool loading() const { return loading_; }
    const QString &error() const { return error_; }

    // Starts loading the shape's "src" when there is no picture or it is of another source and
    // no load is running. Returns whether a load is running afterwards.
    bool refresh();

    // The hash of a source: a non-empty text's text hash, else the 32-bit FNV-1a hash of
    // non-empty bytes, else 0.
    static quint32 sourceHash(const Value &src);

Q_SIGNALS:
    // A load ended (with a picture or an error).
    void settled();

private:
    explicit CanvasImageState(Control &shape);
    void finish(quint64 generation, quint32 hash, const QImage &image, const QString &error);

    Control &shape_;
    QImage image_;
    quint32 hash_ = 0;
    bool loading_ = false;
    QString error_;
    quint64 generation_ = 0;
    ImageFetch *fetch_ = nullptr;
    quint32 fetchHash_ = 0; // the source the fetch in flight loads
};

/*
 * Turns a canvas image shape's "src" into a decoded QImage held in a CanvasImageState. resolve
 * sorts the source into bytes, text or an error. refresh uses the source hash to decide whether a
 * load is needed, then either decodes bytes on the thread pool or hands text to ImageFetch. Every
 * outcome reaches finish through the event loop; finish accepts only the newest generation,
 * records the hash and the image or error, and emits settled.
 */
#include "controls/canvas/canvas_image.h"

#include "backend/asset_source.h"
#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/image_fetch.h"

#include <QCoreApplication>
#include <QHash>
#include <QThreadPool>

namespace {

// A source turned into bytes to decode, a text to resolve, or an error.
struct Resolved {
    QByteArray bytes;
    QString text;
    QString error;
};

bool looksLikeUrl(const QString &text)
{
    // Only an http or https scheme, or text that starts with www and contains a dot, counts as a
    // URL.
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive) ||
           (text.startsWith(u"www") && text.contains(u'.'));
}

Resolved resolve(const Value &src)
{
    Resolved r;
    if (src.isBytes()) {
        r.bytes = src.toByteArray();
    } else if (src.isList() && !src.list().empty() &&
               std::all_of(src.list().begin(), src.list().end(), [](const Value &v) { return v.isInt(); })) {
        for (const Value &v : src.list())
            r.bytes.append(char(v.toInt() & 0xff));
    } else if (src.isString()) {
        const QString text = src.toQString().trimmed();
        // URLs, empty text and text containing a dot are never tried as base64; only the remaining
        // text is.
        if (!looksLikeUrl(text) && !text.contains(u'.') && !text.isEmpty()) {
            QString data = text;
            // A data URL loses everything up to its first comma, leaving the base64 payload.
            if (data.startsWith(u"data:") && data.contains(u','))
                data = data.mid(data.indexOf(u',') + 1);
            auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // Text that fails base64 decoding, or decodes to nothing, is kept as text and resolved
            // as an asset.
            if (decoded && !decoded.decoded.isEmpty())
                r.bytes = *decoded;
            else
                r.text = text;
        } else {
            r.text = text;
        }
    } else if (!src.isNull() && !src.isList()) {
        r.error =
            QStringLiteral("Error decoding src: %1 is not a supported source type.").arg(QLatin1String(src.typeName()));
    }
    if (r.bytes.isEmpty() && r.text.isEmpty() && r.error.isEmpty())
        r.error = QStringLiteral("Missing image source: 'src'");
    return r;
}

} // namespace

CanvasImageState::CanvasImageState(Control &shape) : QObject(&shape), shape_(shape) {}

CanvasImageState *CanvasImageState::of(Control &shape)
{
    // Only direct children are searched, so one state per shape control is made and then reused.
    if (auto *state = shape.findChild<CanvasImageState *>(QString(), Qt::FindDirectChildrenOnly))
        return state;
    return new CanvasImageState(shape);
}

quint32 CanvasImageState::sourceHash(const Value &src)
{
    // An empty string falls through to the byte path and hashes to 0, the same as a missing
    // source.
    if (src.isString() && !src.stringView().empty())
        return quint32(qHash(src.toQString()));
    QByteArray bytes;
    if (src.isBytes())
        bytes = src.toByteArray();
    else if (src.isList())
        for (const Value &v : src.list())
            bytes.append(char(v.isInt() ? v.toInt() & 0xff : 0));
    if (bytes.isEmpty())
        return 0;
    quint32 h = 2166136261u;
    for (char ch : bytes) {
        h ^= quint8(ch);
        h *= 16777619u;
    }
    return h;
}

bool CanvasImageState::refresh()
{
    const Value &src = plainValue(shape_, "src");
    const quint32 hash = sourceHash(src);
    // This is checked before the hashes: while a load runs, a new source waits until refresh is
    // called again after the load settles.
    if (loading_)
        return true;
    if (!image_.isNull() && hash == hash_)
        return false;
    // Example: a fresh state has hash_ 0, so a missing src (hash 0) still loads once, fails and
    // sets error_, and is not tried again.
    if (image_.isNull() && hash == hash_ && !error_.isEmpty())
        return false; // this source failed already; a new one loads again
    loading_ = true;
    // Each attempt gets a new generation, and finish drops results from older ones.
    const quint64 generation = ++generation_;
    const Resolved r = resolve(src);
    if (!r.error.isEmpty()) {
        // Answered on the next turn of the event loop, as every load is.
        QMetaObject::invokeMethod(
            this, [this, generation, hash, e = r.error] { finish(generation, hash, QImage(), e); },
            Qt::QueuedConnection);
        return true;
    }
    if (!r.bytes.isEmpty()) {
        QPointer<CanvasImageState> self(this);
        // Decoding runs off the main thread. The result is posted through the application object,
        // and self guards against the state having been deleted in the meantime.
        QThreadPool::globalInstance()->start([self, generation, hash, bytes = r.bytes] {
            QImage image = QImage::fromData(bytes);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, hash, image] {
                    if (self)
                        self->finish(generation, hash, image,
                                     image.isNull() ? QStringLiteral("Error decoding src: not an image") : QString());
                },
                Qt::QueuedConnection);
        });
        return true;
    }
    // A text: an asset of the session, a file or a URL.
    QString location = r.text;
    if (MivoBackend *backend = backendOf(shape_)) {
        // Without a backend, the text is loaded as it stands.
        const AssetLocation asset = resolveAssetSource(r.text, backend->pageUri(), backend->options().assetsDir);
        location = asset.local ? asset.path : asset.url.toString();
    }
    // One ImageFetch is made per state and reused. Its handlers pass the current generation_ and
    // fetchHash_, so each fetch result is taken as the result of the latest fetch.
    if (!fetch_) {
        fetch_ = new ImageFetch(this);
        connect(fetch_, &ImageFetch::loaded, this, [this] { finish(generation_, fetchHash_, fetch_->image(), {}); });
        connect(fetch_, &ImageFetch::failed, this,
                [this](const QString &e) { finish(generation_, fetchHash_, QImage(), e); });
    }
    fetchHash_ = hash;
    fetch_->load(location);
    return true;
}

void CanvasImageState::finish(quint64 generation, quint32 hash, const QImage &image, const QString &error)
{
    if (generation != generation_)
        return;
    loading_ = false;
    hash_ = hash;
    if (!image.isNull()) {
        // The picture is stored premultiplied, whatever format it was decoded in.
        image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        error_.clear();
    } else {
        error_ = error;
        image_ = QImage(); // the shape draws nothing
    }
    // Emitted for both outcomes; listeners repaint and may start waiting captures.
    Q_EMIT settled();
}

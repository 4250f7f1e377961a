/*
 * Answers the Clipboard service's calls on the application's clipboard: text, images and file
 * lists. Each call fetches the clipboard through clipboard(), which throws when there is none.
 * Every setter hands a new QMimeData to the clipboard, which takes ownership of it.
 */
#include "services/clipboard_service.h"

#include "services/service_args.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

QClipboard &clipboard()
{
    QClipboard *c = QGuiApplication::clipboard();
    if (!c)
        throw std::runtime_error("There is no clipboard");
    return *c;
}

QByteArray pngOf(const QImage &image)
{
    // Encodes the image as PNG in memory; a failed encoding leaves the array empty.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QUrl fileUrl(const QString &entry)
{
    const QUrl url(entry);
    if (url.isValid() && url.isLocalFile())
        return url;
    return QUrl::fromLocalFile(QFileInfo(entry).absoluteFilePath());
}

} // namespace

ClipboardService::ClipboardService(Control &control, QObject *parent)
    : MethodService(control, QStringLiteral("Clipboard"), parent)
{
}

void ClipboardService::handle(const QString &method, const Value &args, MethodReply reply)
{
    if (method == QLatin1String("set")) {
        clipboard().setText(requiredString(args, "data"));
        reply.resolve();
    } else if (method == QLatin1String("get")) {
        const QMimeData *data = clipboard().mimeData();
        // Null when the clipboard holds no text.
        reply.resolve(data && data->hasText() ? Value(data->text()) : Value());
    } else if (method == QLatin1String("set_image")) {
        const QByteArray bytes =
            byteData(argument(args, "data"), "data", QStringLiteral("must be bytes or a list of integers 0-255"));
        QImage image;
        // loadFromData detects the format from the bytes; data that Qt cannot decode is rejected.
        if (!image.loadFromData(bytes))
            throw ArgumentError("data", QStringLiteral("not an image this host can read"));
        auto *mime = new QMimeData;
        mime->setImageData(image);
        // PNG bytes are kept as given, so that a reader gets them back unchanged.
        if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
            mime->setData(QStringLiteral("image/png"), bytes);
        clipboard().setMimeData(mime);
        reply.resolve();
    } else if (method == QLatin1String("get_image")) {
        const QMimeData *data = clipboard().mimeData();
        // Stored PNG bytes are returned first, unchanged; otherwise the image is encoded anew.
        if (data && data->hasFormat(QStringLiteral("image/png"))) {
            reply.resolve(Value::bytes(data->data(QStringLiteral("image/png"))));
            return;
        }
        const QImage image = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
        // No image, or one that cannot be read, gives null.
        reply.resolve(image.isNull() ? Value() : Value::bytes(pngOf(image)));
    } else if (method == QLatin1String("set_files")) {
        const Value &files = argument(args, "files");
        if (!files.isList())
            throw ArgumentError("files", QStringLiteral("must be a list"));
        QList<QUrl> urls;
        // Each entry is turned into a string first and then into a file URL.
        for (const Value &file : files.list())
            urls.append(fileUrl(stringForm(file)));
        auto *mime = new QMimeData;
        mime->setUrls(urls);
        clipboard().setMimeData(mime);
        reply.resolve(Value(true));
    } else if (method == QLatin1String("get_files")) {
        ValueList paths;
        if (const QMimeData *data = clipboard().mimeData(); data && data->hasUrls())
            for (const QUrl &url : data->urls())
                paths.append(Value(url.isLocalFile() ? url.toLocalFile() : url.toString()));
        reply.resolve(Value(std::move(paths)));
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeClipboardService(Control &control, QObject *parent)
{
    return new ClipboardService(control, parent);
}

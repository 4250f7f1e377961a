/*
 * Serves the "FilePicker" method calls. pick_files, save_file and get_directory_path turn the
 * call's arguments into a FileDialogRequest and pass it to the dialog runner, whose callback
 * answers the reply; upload queues transfers of files from the last pick. The pick is kept in
 * picked_, where each upload looks up its file by index id or else by name. Uploads run one at a
 * time: nextUpload starts one UploadRunner and returns, and that runner's finished callback clears
 * uploading_ and queues the next nextUpload on the event loop. A file whose upload got an HTTP
 * answer is removed from picked_.
 */
#include "services/file_picker_service.h"

#include "backend/mivo_backend.h"
#include "render/control_access.h"
#include "services/file_upload.h"
#include "services/host_window.h"
#include "services/service_args.h"
#include "utils/log.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace {

// Glob patterns of the built-in file types; "media" joins the image and video lists but not the
// audio one.
const QStringList kImage{"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.webp", "*.svg", "*.tif", "*.tiff", "*.heic"};
const QStringList kVideo{"*.mp4", "*.mkv", "*.webm", "*.avi", "*.mov", "*.m4v", "*.mpeg", "*.mpg", "*.ogv"};
const QStringList kAudio{"*.mp3", "*.wav", "*.ogg", "*.oga", "*.flac", "*.m4a", "*.aac", "*.opus", "*.wma"};

// Explicit extensions win over the type and are normalised, so "png", ".png", "*.png" and "..png"
// all become "*.png", and blank entries are dropped. An empty result means no filter at all, which
// is what "any", "custom" without extensions, and a list of only blank extensions give.
QList<QPair<QString, QStringList>> filtersFor(const QString &type, const QStringList &extensions)
{
    if (!extensions.isEmpty()) {
        QStringList patterns;
        for (QString ext : extensions) {
            ext = ext.trimmed();
            // Strips any mix of leading dots and stars, e.g. "*.jpg" becomes "jpg".
            while (ext.startsWith(QLatin1Char('.')) || ext.startsWith(QLatin1Char('*')))
                ext.remove(0, 1);
            if (!ext.isEmpty())
                patterns.append(QStringLiteral("*.") + ext);
        }
        if (!patterns.isEmpty())
            return {{QStringLiteral("Files"), patterns}};
        return {};
    }
    if (type == QLatin1String("image"))
        return {{QStringLiteral("Images"), kImage}};
    if (type == QLatin1String("video"))
        return {{QStringLiteral("Videos"), kVideo}};
    if (type == QLatin1String("audio"))
        return {{QStringLiteral("Audio"), kAudio}};
    if (type == QLatin1String("media"))
        return {{QStringLiteral("Media"), kImage + kVideo}};
    return {};
}

// A missing progress or error becomes a null value rather than an absent key, so every event
// carries all three keys.
Value uploadEvent(const UploadProgress &p)
{
    ValueMap out;
    out.insert("file_name", Value(p.fileName));
    out.insert("progress", p.progress ? Value(*p.progress) : Value());
    out.insert("error", p.error ? Value(*p.error) : Value());
    return Value(std::move(out));
}

} // namespace

// A null runner falls back to runDesktopFileDialog; an empty pageUrl defers to the backend's page
// URL, looked up when an upload starts (see pageUrl()).
FilePickerService::FilePickerService(Control &control, FileDialogRunner dialogs, QUrl pageUrl, QObject *parent)
    : MethodService(control, QStringLiteral("FilePicker"), parent),
      dialogs_(dialogs ? std::move(dialogs) : FileDialogRunner(runDesktopFileDialog)), pageUrl_(std::move(pageUrl))
{
}

// file_type is checked against the six known names first, so an unknown name throws ArgumentError
// even when allowed_extensions would override it. Any non-empty extension list forces "custom".
// pick_files requires allow_multiple, save_file adds the suggested file name, and every other
// method is treated as a directory pick.
FileDialogRequest FilePickerService::dialogRequest(const QString &method, const Value &args)
{
    FileDialogRequest request;
    request.title = optionalString(args, "dialog_title").value_or(QString());
    QString type = optionalString(args, "file_type").value_or(QStringLiteral("any"));
    static const QStringList types{"any", "media", "image", "video", "audio", "custom"};
    if (!types.contains(type))
        throw ArgumentError("file_type", QStringLiteral("unknown file type %1").arg(type));
    request.initialDirectory = optionalString(args, "initial_directory").value_or(QString());
    const QStringList extensions = stringFormList(args, "allowed_extensions");
    if (!extensions.isEmpty())
        type = QStringLiteral("custom");
    request.filters = filtersFor(type, extensions);
    if (method == QLatin1String("pick_files")) {
        request.mode = requiredBool(args, "allow_multiple") ? FileDialogRequest::Mode::OpenMultiple
                                                            : FileDialogRequest::Mode::Open;
    } else if (method == QLatin1String("save_file")) {
        request.mode = FileDialogRequest::Mode::Save;
        request.fileName = optionalString(args, "file_name").value_or(QString());
    } else {
        request.mode = FileDialogRequest::Mode::Directory;
    }
    return request;
}

// The constructor's URL wins; otherwise the page URI of the backend owning the control, or an
// empty URL when there is no control or backend.
QUrl FilePickerService::pageUrl() const
{
    if (!pageUrl_.isEmpty())
        return pageUrl_;
    const Control *c = control();
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    return backend ? backend->pageUri() : QUrl();
}

// upload answers at once and lets the transfers report through events; the dialog methods answer
// only from the runner's callback. Argument errors thrown here, before the dialog opens, reach
// MethodService, which turns them into the call's error.
void FilePickerService::handle(const QString &method, const Value &args, MethodReply reply)
{
    const bool pick = method == QLatin1String("pick_files");
    const bool save = method == QLatin1String("save_file");
    if (method == QLatin1String("upload")) {
        startUploads(argument(args, "files"));
        reply.resolve();
        return;
    }
    if (!pick && !save && method != QLatin1String("get_directory_path")) {
        rejectUnknown(method, reply);
        return;
    }
    const FileDialogRequest request = dialogRequest(method, args);
    const bool withData = optionalBool(args, "with_data", false);
    optionalInt(args, "compression_quality");
    std::optional<QByteArray> srcBytes;
    // A null src_bytes leaves srcBytes empty, and save_file then only returns the chosen path
    // without writing anything.
    if (!argument(args, "src_bytes").isNull())
        srcBytes = byteData(argument(args, "src_bytes"), "src_bytes", QStringLiteral("must be bytes"));

    // The dialog can answer after the service is gone, so the callback holds a guarded pointer and
    // touches picked_ only while it is alive; the reply and flags are captured by value.
    QPointer<FilePickerService> self(this);
    dialogs_(request, hostItemOf(parent()), [self, reply, pick, save, withData, srcBytes](const QStringList &paths) {
        if (pick) {
            QList<PickedFile> files;
            ValueList out;
            // Each file's id is its position in this pick (0, 1, 2…), which is the index
            // nextUpload accepts.
            for (const QString &path : paths) {
                const QFileInfo info(path);
                // A file read with its data gets hasStream false, so a later upload of it fails
                // with "Cannot read file from null stream" instead of reading the disk.
                PickedFile file{info.fileName(), info.absoluteFilePath(), info.size(), !withData};
                ValueMap entry;
                entry.insert("id", Value(static_cast<long long>(files.size())));
                entry.insert("name", Value(file.name));
                entry.insert("path", Value(file.path));
                entry.insert("size", Value(static_cast<long long>(file.size)));
                Value bytes;
                if (withData) {
                    QFile f(path);
                    if (!f.open(QIODevice::ReadOnly)) {
                        // One unreadable file rejects the whole call and leaves the previous pick
                        // in picked_ untouched.
                        reply.reject(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
                        return;
                    }
                    bytes = Value::bytes(f.readAll());
                }
                entry.insert("bytes", std::move(bytes));
                files.append(file);
                out.append(Value(std::move(entry)));
            }
            // A cancelled dialog (no paths) still replaces the pick with an empty one and resolves
            // with an empty list.
            if (self)
                self->picked_ = files;
            reply.resolve(Value(std::move(out)));
            return;
        }
        // save_file and get_directory_path resolve null when cancelled.
        if (paths.isEmpty()) {
            reply.resolve();
            return;
        }
        const QString path = paths.constFirst();
        if (save && srcBytes) {
            QSaveFile file(path);
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // short write or a failed commit leaves an existing file as it was.
            if (!file.open(QIODevice::WriteOnly) || file.write(*srcBytes) != srcBytes->size() || !file.commit()) {
                reply.reject(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
                return;
            }
        }
        reply.resolve(Value(path));
    });
}

// Queues one PendingUpload per map in files and skips other entries; nothing is queued when files
// is not a list or no pick is stored. A missing name defaults to empty and a missing method to
// PUT; a non-integer id stays unset so the lookup falls back to the name. The queue is started
// only when no upload is running, because otherwise the running one's finished callback continues
// it.
void FilePickerService::startUploads(const Value &files)
{
    if (!files.isList() || picked_.isEmpty())
        return; // nothing to upload, or nothing picked
    for (const Value &f : files.list()) {
        if (!f.isMap())
            continue;
        PendingUpload u;
        const Value &id = f.map().value("id");
        if (id.isInt())
            u.id = id.toInt();
        u.name = f.map().value("name").isString() ? f.map().value("name").toQString() : QString();
        u.url = f.map().value("upload_url").toQString();
        u.method = f.map().value("method").isString() ? f.map().value("method").toQString() : QStringLiteral("PUT");
        uploads_.push_back(u);
    }
    if (!uploading_)
        nextUpload();
}

// Takes queue entries until one starts: an entry whose file is not found is logged and dropped. An
// in-range id selects by index, e.g. id 1 with three picked files is the second; otherwise the
// first file with the same name is used. After starting one it returns, and the rest wait for its
// finished callback.
void FilePickerService::nextUpload()
{
    while (!uploads_.empty()) {
        const PendingUpload u = uploads_.front();
        uploads_.pop_front();
        qsizetype index = -1;
        if (u.id && *u.id >= 0 && *u.id < picked_.size())
            index = qsizetype(*u.id);
        else
            for (qsizetype i = 0; i < picked_.size(); ++i)
                if (picked_.at(i).name == u.name) {
                    index = i;
                    break;
                }
        if (index < 0) {
            qCWarning(lcServices).noquote() << QStringLiteral("FilePicker Error: File '%1' (id: %2) not found.")
                                                   .arg(u.name, u.id ? QString::number(*u.id) : QStringLiteral("null"));
            continue;
        }
        // A copy, because the finished callback may remove this entry from picked_.
        const PickedFile file = picked_.at(index);
        // A file picked with its data gets an empty path, which UploadRunner rejects.
        UploadJob job{file.name, file.hasStream ? file.path : QString(), file.size, u.method, u.url, pageUrl()};
        uploading_ = true;
        QPointer<FilePickerService> self(this);
        // Parented to the service, so a runner still pending is destroyed along with it; otherwise
        // it deletes itself after reporting the end.
        auto *runner = new UploadRunner(
            network_, job,
            [self](const UploadProgress &p) {
                if (self && self->control())
                    triggerEvent(*self->control(), QStringLiteral("upload"), uploadEvent(p));
            },
            [self, path = file.path](bool done) {
                if (!self)
                    return;
                // Only an upload that got an HTTP answer, of any status, drops its file, matched
                // by path because indexes shift as files are removed; a failure before any answer
                // keeps the file for another try.
                if (done)
                    for (qsizetype i = 0; i < self->picked_.size(); ++i)
                        if (self->picked_.at(i).path == path) {
                            self->picked_.removeAt(i);
                            break;
                        }
                self->uploading_ = false;
                // The next one starts from the event loop, not inside the network reply's signal.
                QMetaObject::invokeMethod(self, &FilePickerService::nextUpload, Qt::QueuedConnection);
            },
            this);
        runner->start();
        return;
    }
}

// Uses the desktop dialogs and the backend's page URL.
MivoService *makeFilePickerService(Control &control, QObject *parent)
{
    return new FilePickerService(control, nullptr, QUrl(), parent);
}

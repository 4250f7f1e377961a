#pragma once

// The "FilePicker" service: the desktop's file dialogs (file_dialogs.h) and uploads of picked
// files (file_upload.h).
//
// Methods (common arguments "dialog_title", "file_type", "initial_directory",
// "allowed_extensions", "with_data", "compression_quality", "src_bytes"):
//   "pick_files" ("allow_multiple") → [{"id", "name", "path", "size", "bytes"}], empty when cancelled
//   "save_file" ("file_name") → the chosen path or null; "src_bytes" are written to it
//   "get_directory_path" → the chosen directory or null
//   "upload" ("files": [{"id", "name", "upload_url", "method"}]) → null; the uploads run one after
//       another in the background and report "upload" events {"file_name", "progress", "error"}.
// The service keeps the last pick; a file leaves it once its upload got an HTTP answer.

#include "services/file_dialogs.h"
#include "services/method_service.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <deque>

struct PickedFile {
    QString name, path;
    qint64 size = 0;
    bool hasStream = true; // false when picked with its data
};

class FilePickerService : public MethodService {
    Q_OBJECT

public:
    // `dialogs`: shows the dialogs (null: the desktop's); `pageUrl`: the base of relative upload
    // URLs (empty: the session's page URL).
    FilePickerService(Control &control, FileDialogRunner dialogs, QUrl pageUrl = {}, QObject *parent = nullptr);

    const QList<PickedFile> &picked() const { return picked_; }

    // The dialog request of a method's arguments (the filters from "file_type" and
    // "allowed_extensions").
    static FileDialogRequest dialogRequest(const QString &method, const Value &args);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    struct PendingUpload {
        std::optional<int64_t> id;
        QString name, url, method;
    };
    void startUploads(const Value &files);
    void nextUpload();
    QUrl pageUrl() const;

    FileDialogRunner dialogs_;
    QUrl pageUrl_;
    QList<PickedFile> picked_;
    std::deque<PendingUpload> uploads_;
    bool uploading_ = false;
    QNetworkAccessManager network_;
};

MivoService *makeFilePickerService(Control &control, QObject *parent);

/*
 * Checks the arguments of the three Share methods and answers each valid request with status
 * unavailable, since this host shows no share sheet. shareRequest reads text, title, subject and
 * files only for share_text and share_files, and reads uri only for share_uri. It reads the origin
 * and the excluded activities for all three, then requires at least one of uri, files or text. An
 * exception thrown while checking leaves handle before it replies, and the request's files are
 * used only to log their names.
 */
#include "services/share_service.h"

#include "services/service_args.h"
#include "utils/log.h"

#include <QFileInfo>

namespace {

// The activity names accepted in excluded_cupertino_activities; a name outside this list is
// dropped, not rejected.
const QStringList &activityNames()
{
    static const QStringList names{"postToFacebook",
                                   "postToTwitter",
                                   "postToWeibo",
                                   "message",
                                   "mail",
                                   "print",
                                   "copyToPasteboard",
                                   "assignToContact",
                                   "saveToCameraRoll",
                                   "addToReadingList",
                                   "postToFlickr",
                                   "postToVimeo",
                                   "postToTencentWeibo",
                                   "airDrop",
                                   "openInIBooks",
                                   "markupAsPDF",
                                   "sharePlay",
                                   "collaborationInviteWithLink",
                                   "collaborationCopyLink",
                                   "addToHomeScreen"};
    return names;
}

// The system identifiers iOS gives the same activities.
QString activityOfIdentifier(const QString &id)
{
    // An identifier is mapped by dropping this prefix and lower-casing the first letter, e.g.
    // com.apple.UIKit.activity.Mail gives mail. TencentWeibo is the one suffix that is renamed, to
    // postToTencentWeibo.
    static const QString prefix = QStringLiteral("com.apple.UIKit.activity.");
    if (!id.startsWith(prefix))
        return {};
    QString name = id.mid(prefix.size());
    if (name.isEmpty())
        return {};
    name[0] = name[0].toLower();
    if (name == QLatin1String("tencentWeibo"))
        name = QStringLiteral("postToTencentWeibo");
    // The mapped name must still be a known activity; otherwise the result is empty.
    return activityNames().contains(name) ? name : QString();
}

// Any key that is missing or not a number reads as 0, so {"x": 10} gives the rect (10, 0, 0, 0). A
// non-map gives no origin.
std::optional<QRectF> originOf(const Value &v)
{
    if (!v.isMap())
        return std::nullopt;
    auto number = [&](const char *key) {
        const Value &n = v.map().value(key);
        return n.isNumber() ? n.toDouble() : 0.0;
    };
    return QRectF(number("x"), number("y"), number("width"), number("height"));
}

// A non-empty string path wins, and data and mime_type are then ignored. Otherwise data must be
// bytes or a byte list, and a missing or non-string mime_type becomes application/octet-stream.
ShareFile fileOf(const Value &v, const char *name)
{
    if (!v.isMap())
        throw ArgumentError(name, QStringLiteral("each file must be a map with \"path\" or \"data\""));
    ShareFile file;
    const Value &path = v.map().value("path");
    if (path.isString() && !path.toQString().isEmpty()) {
        file.path = path.toQString();
    } else {
        file.data = byteData(v.map().value("data"), name, QStringLiteral("data must be Uint8List or List<int>"));
        const Value &mime = v.map().value("mime_type");
        file.mimeType = mime.isString() ? mime.toQString() : QStringLiteral("application/octet-stream");
    }
    // The name falls back from the trimmed given name to the path's file name, then to
    // shared_file. For example, path /tmp/a.png with no name gives a.png.
    const Value &given = v.map().value("name");
    const QString trimmed = given.isString() ? given.toQString().trimmed() : QString();
    if (!trimmed.isEmpty())
        file.name = trimmed;
    else if (!file.path.isEmpty() && !QFileInfo(file.path).fileName().isEmpty())
        file.name = QFileInfo(file.path).fileName();
    else
        file.name = QStringLiteral("shared_file");
    return file;
}

Value statusMap(const QString &status, const QString &raw)
{
    ValueMap out;
    out.insert("status", Value(status));
    out.insert("raw", Value(raw));
    return Value(std::move(out));
}

} // namespace

ShareRequest shareRequest(const QString &method, const Value &args)
{
    ShareRequest request;
    const bool withText = method == QLatin1String("share_text");
    const bool withFiles = method == QLatin1String("share_files");
    if (withText || withFiles) {
        request.text = optionalString(args, "text");
        request.title = optionalString(args, "title");
        request.subject = optionalString(args, "subject");
        // The thumbnail and the two fallback flags are only checked: a bad value throws, but
        // nothing from them is stored in the request.
        const Value &thumbnail = argument(args, "preview_thumbnail");
        if (!thumbnail.isNull())
            fileOf(thumbnail, "preview_thumbnail");
        optionalBool(args, "download_fallback_enabled", true);
        optionalBool(args, "mail_to_fallback_enabled", true);
    }
    // Only share_uri reads uri, so a uri passed to share_text does not make that request
    // non-empty.
    if (method == QLatin1String("share_uri"))
        request.uri = optionalString(args, "uri");
    if (withFiles) {
        const Value &files = argument(args, "files");
        if (!files.isNull()) {
            if (!files.isList())
                throw ArgumentError("files", QStringLiteral("must be a list of file maps"));
            // A present but empty list fails, while a missing files argument is allowed when text
            // or uri is given.
            if (files.list().empty())
                throw std::invalid_argument("files provided, but cannot be empty");
            for (const Value &file : files.list())
                request.files.append(fileOf(file, "files"));
        }
    }
    request.origin = originOf(argument(args, "share_position_origin"));
    const Value &excluded = argument(args, "excluded_cupertino_activities");
    // Non-string entries and unknown names are skipped. Each kept entry is a known name, either as
    // given or derived from its system identifier.
    if (excluded.isList()) {
        for (const Value &entry : excluded.list()) {
            if (!entry.isString())
                continue;
            const QString name = entry.toQString();
            const QString known = activityNames().contains(name) ? name : activityOfIdentifier(name);
            if (!known.isEmpty())
                request.excludedActivities.append(known);
        }
    }
    // Checked after every argument has been read, so a type error is reported before an empty
    // request. An empty text counts as present, passes this check and then fails the next one.
    if (!request.uri && request.files.isEmpty() && !request.text)
        throw std::invalid_argument("At least one of uri, files or text must be provided");
    if (request.text && request.text->isEmpty())
        throw std::invalid_argument("text provided, but cannot be empty");
    return request;
}

ShareService::ShareService(Control &control, QObject *parent) : MethodService(control, QStringLiteral("Share"), parent)
{
}

void ShareService::handle(const QString &method, const Value &args, MethodReply reply)
{
    // Any other method is rejected before any argument is checked.
    if (method != QLatin1String("share_text") && method != QLatin1String("share_uri") &&
        method != QLatin1String("share_files")) {
        rejectUnknown(method, reply);
        return;
    }
    const ShareRequest request = shareRequest(method, args);
    QStringList names;
    for (const ShareFile &file : request.files)
        names.append(file.name);
    qCDebug(lcServices).noquote() << "Share." + method + ": no share sheet on this desktop (files: " +
                                         names.join(QStringLiteral(", ")) + ")";
    // A checked request always resolves as unavailable with this text as raw; this host never
    // answers success or dismissed.
    reply.resolve(statusMap(QStringLiteral("unavailable"), QStringLiteral("Sharing is not available on this desktop")));
}

MivoService *makeShareService(Control &control, QObject *parent)
{
    return new ShareService(control, parent);
}

/*
 * Builds the text shown for a fatal session error and derives the page name sent at registration.
 * formatFatalError splits the error into its first line and the remaining details and fills both
 * into a template. pageNameOf reduces a URL path to at most its first two segments.
 */
#include "backend/session_texts.h"

#include <QRegularExpression>

QString formatFatalError(const QString &text, const std::optional<QString> &appErrorMessage)
{
    // An empty error yields an empty text.
    if (text.isEmpty())
        return QString();
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    const QStringList lines = text.split(lineEnd);
    const QString message = lines.value(0);
    const QString details = lines.size() < 2 ? QString() : lines.mid(1).join(QLatin1Char('\n'));

    QString tmpl = appErrorMessage.value_or(
        QStringLiteral("The application encountered an error: {message}\n\n{details}"));
    // With no details, the placeholder and the line breaks before it are removed, so the default
    // template ends right after the message.
    if (details.isEmpty()) {
        static const QRegularExpression detailsWithBreaks(QStringLiteral("(\\r?\\n)*\\{details\\}"));
        tmpl.remove(detailsWithBreaks);
    }
    // One pass, so that a message that itself contains a placeholder stays as it is.
    static const QRegularExpression placeholder(QStringLiteral("\\{message\\}|\\{details\\}"));
    QString out;
    qsizetype pos = 0;
    for (auto it = placeholder.globalMatch(tmpl); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(tmpl).mid(pos, m.capturedStart() - pos);
        out += m.captured() == QLatin1String("{message}") ? message : details;
        pos = m.capturedEnd();
    }
    out += QStringView(tmpl).mid(pos);
    // Trailing whitespace is trimmed, for example when the details ended with a newline.
    qsizetype end = out.size();
    while (end > 0 && out.at(end - 1).isSpace())
        --end;
    out.truncate(end);
    return out;
}

QString pageNameOf(const QUrl &pageUri)
{
    // "/a/b/c/" becomes "a/b" and "/a/" becomes "a"; an empty path stays empty.
    QString path = pageUri.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.size() > 1)
        return segments[0] + QLatin1Char('/') + segments[1];
    return path;
}

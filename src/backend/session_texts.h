#pragma once

// Texts the session derives from its inputs.

#include <QString>
#include <QUrl>

#include <optional>

// The boot screen's text for a fatal error `text`: the first line is the message, the rest the
// details, filled into `appErrorMessage` or the default template
// "The application encountered an error: {message}\n\n{details}". Without details, "{details}"
// goes together with the line ends right before it. Trailing white space is trimmed; an empty
// `text` gives "".
QString formatFatalError(const QString &text, const std::optional<QString> &appErrorMessage);

// The page name sent at registration: the path without a leading and a trailing "/", and of a
// longer path only its first two segments.
QString pageNameOf(const QUrl &pageUri);

/*
 * Reads the settings file beside the executable on top of given defaults. readBuildSettingsFile
 * returns the defaults untouched when the path is empty, the file is absent, cannot be opened or
 * does not hold a JSON object. Otherwise each known key whose kind fits overrides its default, and
 * the others keep theirs. objectFrom lets the boot screen options be an inline object or the
 * Base64 text of one.
 */
#include "app/build_settings_file.h"

#include "protocol/value_variant.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Any other kind, or text that does not decode to a JSON object, gives nullopt and keeps the
// default options.
std::optional<QJsonObject> objectFrom(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    if (value.isString()) {
        const QByteArray json = QByteArray::fromBase64(value.toString().toLatin1());
        const QJsonDocument doc = QJsonDocument::fromJson(json);
        if (doc.isObject())
            return doc.object();
    }
    return std::nullopt;
}

} // namespace

QString buildSettingsFilePath()
{
    // Without an application object the executable's directory cannot be asked; the empty path
    // makes the reader return its defaults.
    if (!QCoreApplication::instance())
        return {};
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kBuildSettingsFileName));
}

BuildSettings readBuildSettingsFile(const QString &path, BuildSettings defaults)
{
    // Absence is silent, unlike read or parse failures, which log a warning.
    if (path.isEmpty() || !QFile::exists(path))
        return defaults;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp).noquote() << "Cannot read the settings file" << path + ":" << file.errorString();
        return defaults;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) {
        qCWarning(lcApp).noquote() << "Ignoring the settings file" << path + ":"
                                   << (error.error != QJsonParseError::NoError ? error.errorString()
                                                                               : QStringLiteral("not a JSON object"));
        return defaults;
    }
    const QJsonObject root = doc.object();
    BuildSettings settings = std::move(defaults);
    const QJsonValue hide = root.value(QStringLiteral("hide_window_on_start"));
    // Text goes through settingFlag; any other kind keeps the default.
    if (hide.isBool())
        settings.hideWindowOnStart = hide.toBool();
    else if (hide.isString())
        settings.hideWindowOnStart = settingFlag(hide.toString());
    if (const QJsonValue name = root.value(QStringLiteral("app_name")); name.isString())
        settings.appName = name.toString();
    if (const auto options = objectFrom(root.value(QStringLiteral("boot_screen_options")))) {
        // The options replace the default map whole; keys are not merged.
        const Value value = fromVariant(options->toVariantMap());
        if (value.isMap())
            settings.bootScreenOptions = value.map();
    }
    qCDebug(lcApp).noquote() << "Settings file read:" << path;
    return settings;
}

/*
 * Gathers host facts into the device-info map and the locale list. Values come from QSysInfo, the
 * thread count, sysconf memory, the USER/LOGNAME environment, a regex over the kernel version, the
 * machine-id file and the application palette. The text helper turns empty strings into null, so a
 * fact the host lacks reads as null. Keys that have no counterpart on this host are inserted as
 * explicit nulls, which keeps the key set the same on every call.
 */
#include "utils/device_info.h"

#include "utils/locales.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>

#include <QSysInfo>
#include <QThread>
#include <array>

#include <unistd.h>

namespace {

Value text(const QString &s)
{
    // An empty string is stored as null rather than "".
    return s.isEmpty() ? Value() : Value(s);
}

QString readFirstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first line is read, with whitespace trimmed. A file that cannot be opened gives an
    // empty string, which later becomes null.
    return QString::fromUtf8(f.readLine()).trimmed();
}

int64_t systemMemoryMegabytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as −1, which becomes 0 here. For example, 4,194,304 pages of 4096
    // bytes give 16384 megabytes.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return int64_t(pages) * int64_t(pageSize) / (1024 * 1024);
}

QString userName()
{
    const QByteArray user = qgetenv("USER");
    if (!user.isEmpty())
        return QString::fromLocal8Bit(user);
    // USER is tried first and LOGNAME second. If both are empty, the result is empty and is stored
    // as null.
    return QString::fromLocal8Bit(qgetenv("LOGNAME"));
}

// "6.1.0-18-amd64" → 6, 1, 0.
std::array<Value, 3> kernelVersionNumbers()
{
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const auto m = re.match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return {Value(), Value(), Value()};
    // The patch number is optional. For example, "5.15-foo" gives 5, 15 and null, because the
    // third capture is empty.
    auto number = [&](int i) { return m.captured(i).isEmpty() ? Value() : Value(int64_t(m.captured(i).toLongLong())); };
    return {number(1), number(2), number(3)};
}

// When the operating system was installed: the birth (or else modification) time of the root
// file system's machine id, which the installer writes.
Value installDate()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QFileInfo info(QString::fromLatin1(path));
        if (!info.exists())
            continue;
        // Not every file system records a birth time. When it is invalid, the last-modified time
        // is used instead.
        QDateTime t = info.birthTime();
        if (!t.isValid())
            t = info.lastModified();
        if (t.isValid())
            return Value(DateTimeValue{t.toMSecsSinceEpoch() * 1000});
    }
    return Value();
}

} // namespace

Brightness hostBrightness()
{
    // QColor lightness runs from 0 to 255, so a window color below the midpoint of 128 counts as
    // dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::Dark : Brightness::Light;
}

ValueList systemLocales()
{
    ValueList out;
    for (const QString &tag : QLocale::system().uiLanguages()) {
        Locale l;
        // Underscores are normalised first, so "en_US" splits into "en" and "US". A four-letter
        // part is taken as the script; a two- or three-letter part is uppercased as the country,
        // so "zh-Hant-TW" gives zh, Hant and TW. Parts of any other length are ignored.
        const QStringList parts = QString(tag).replace(u'_', u'-').split(u'-');
        // A tag with an empty first part gets the language "und".
        l.languageCode = parts.value(0).isEmpty() ? QStringLiteral("und") : parts.value(0);
        for (int i = 1; i < parts.size(); ++i) {
            if (parts[i].size() == 4)
                l.scriptCode = parts[i];
            else if (parts[i].size() == 2 || parts[i].size() == 3)
                l.countryCode = parts[i].toUpper();
        }
        out.append(localeToValue(l));
    }
    return out;
}

ValueMap deviceInfo()
{
    const auto version = kernelVersionNumbers();
    // The machine id is read once and stored as device_id. installDate only looks at the file's
    // times, not its contents.
    const QString machineId = readFirstLine(QStringLiteral("/etc/machine-id"));
    ValueMap m;
    m.insert("computer_name", text(QSysInfo::machineHostName()));
    m.insert("number_of_cores", Value(int64_t(QThread::idealThreadCount())));
    m.insert("system_memory", Value(systemMemoryMegabytes()));
    m.insert("user_name", text(userName()));
    m.insert("major_version", version[0]);
    m.insert("minor_version", version[1]);
    m.insert("build_number", version[2]);
    m.insert("platform_id", text(QSysInfo::kernelType()));
    // Keys with no fact on this host are still inserted with null, so the map always has the same
    // keys.
    m.insert("csd_version", Value());
    m.insert("service_pack_major", Value());
    m.insert("service_pack_minor", Value());
    m.insert("suit_mask", Value());
    m.insert("product_type", text(QSysInfo::productType()));
    m.insert("reserved", Value());
    m.insert("build_lab", text(QSysInfo::kernelVersion()));
    m.insert("build_lab_ex", text(QSysInfo::buildAbi()));
    m.insert("display_version", text(QSysInfo::productVersion()));
    m.insert("edition_id", text(QSysInfo::productType()));
    m.insert("install_date", installDate());
    m.insert("product_id", Value());
    m.insert("product_name", text(QSysInfo::prettyProductName()));
    m.insert("registered_owner", text(userName()));
    m.insert("release_id", text(QSysInfo::productVersion()));
    m.insert("device_id", text(machineId));
    m.insert("locales", Value(systemLocales()));
    return m;
}

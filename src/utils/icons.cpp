/*
 * Loads icon tables (name, font index and glyph per icon) and a list of icon font files from a
 * bundled JSON resource, once, on first use. It then resolves integer icon codes to drawable
 * glyphs. A code keeps the set in bits 16 and up and the table index in the low 16 bits.
 * coreIconGlyph looks up the entry, asks iconFontFamily for the family, which registers the fonts
 * on first call, and builds the text: either one code point or a ligature string. Family names
 * start as expected names and are replaced by what the font database reports.
 */
#include "utils/icons.h"

#include "utils/decode_error.h"
#include "utils/log.h"
#include "utils/numbers.h"

#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

constexpr const char *kDataFile = ":/harbolt/icons/icons.json";

// fontFiles and fontFamilies run in parallel, indexed by an entry's font byte.
struct IconData {
    std::vector<QString> fontFiles;
    std::vector<QString> fontFamilies;
    IconTable material{IconSet::Material, QStringLiteral("material"), {}, {}, {}, {}};
    IconTable cupertino{IconSet::Cupertino, QStringLiteral("cupertino"), {}, {}, {}, {}};
};

// The family used until registration replaces it; an unknown key passes through unchanged.
QString expectedFamily(const QString &key)
{
    if (key == QLatin1String("material"))
        return QStringLiteral("Material Icons");
    if (key == QLatin1String("material_outlined"))
        return QStringLiteral("Material Icons Outlined");
    if (key == QLatin1String("material_rounded"))
        return QStringLiteral("Material Icons Round");
    if (key == QLatin1String("material_sharp"))
        return QStringLiteral("Material Icons Sharp");
    if (key == QLatin1String("cupertino"))
        return QStringLiteral("Framework7 Icons");
    return key;
}

IconData load()
{
    IconData data;
    QFile file(QString::fromLatin1(kDataFile));
    // A missing resource leaves every table empty, so every later icon code of set 1 or 2 throws
    // DecodeError. Unparsable JSON also yields an empty object and empty tables.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcControls) << "Icon tables missing:" << kDataFile;
        return data;
    }
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &font : root.value(QLatin1String("fonts")).toArray()) {
        data.fontFiles.push_back(font[QLatin1String("file")].toString());
        data.fontFamilies.push_back(expectedFamily(font[QLatin1String("key")].toString()));
    }
    for (const QJsonValue &setValue : root.value(QLatin1String("sets")).toArray()) {
        int set = setValue[QLatin1String("set")].toInt();
        // 1 and 2 match the IconSet values that coreIconGlyph casts to; entries of any other set
        // are skipped.
        IconTable *table = set == 1 ? &data.material : set == 2 ? &data.cupertino : nullptr;
        if (!table)
            continue;
        const QJsonArray icons = setValue[QLatin1String("icons")].toArray();
        table->names.reserve(icons.size());
        for (const QJsonValue &icon : icons) {
            const QJsonArray entry = icon.toArray();
            table->names.push_back(entry.at(0).toString());
            table->fonts.push_back(static_cast<uint8_t>(entry.at(1).toInt()));
            const QJsonValue glyph = entry.at(2);
            // A string glyph is a ligature stored with code point 0, and a number is a code point
            // stored with an empty ligature. The four vectors stay the same length, and code point
            // 0 marks a ligature entry.
            if (glyph.isString()) {
                table->codePoints.push_back(0);
                table->ligatures.push_back(glyph.toString());
            } else {
                table->codePoints.push_back(static_cast<char32_t>(glyph.toInteger()));
                table->ligatures.emplace_back();
            }
        }
    }
    return data;
}

IconData &data()
{
    // A function-local static, so loading happens once on first call and its initialization is
    // thread-safe.
    static IconData d = load();
    return d;
}

} // namespace

const IconTable &iconTable(IconSet set)
{
    return set == IconSet::Material ? data().material : data().cupertino;
}

QString iconFontFamily(size_t index)
{
    registerIconFonts();
    const auto &families = data().fontFamilies;
    return index < families.size() ? families[index] : QString();
}

bool registerIconFonts()
{
    static bool registered = false;
    static bool ok = false;
    // Only the first call does the work; later calls return the cached flag, even after a failure.
    if (registered)
        return ok;
    registered = true;
    ok = true;
    IconData &d = data();
    for (size_t i = 0; i < d.fontFiles.size(); ++i) {
        QString path = QStringLiteral(":/harbolt/icons/fonts/") + d.fontFiles[i];
        int id = QFontDatabase::addApplicationFont(path);
        QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCWarning(lcControls) << "Cannot load icon font" << path;
            ok = false;
            continue;
        }
        // A font that fails to load keeps its expected family name.
        d.fontFamilies[i] = families.first();
        qCDebug(lcControls) << "Icon font registered:" << families.first();
    }
    // With no font files listed, this returns false even though ok stays true.
    return ok && !d.fontFiles.empty();
}

std::optional<IconGlyph> coreIconGlyph(int64_t code)
{
    // 0x10005 gives set 1, index 5. Codes out of range or in another set give nullopt, but a valid
    // set with an index past its end throws.
    if (code < 0 || code > 0xFFFFFF)
        return std::nullopt;
    int64_t set = code >> 16;
    int64_t index = code & 0xFFFF;
    if (set != 1 && set != 2)
        return std::nullopt;
    const IconTable &table = iconTable(static_cast<IconSet>(set));
    if (static_cast<size_t>(index) >= table.size())
        throw DecodeError("Icon index " + std::to_string(index) + " is beyond the end of the " + table.name.toStdString() +
                          " icon table (" + std::to_string(table.size()) + " icons)");
    IconGlyph glyph;
    glyph.name = table.names[index];
    // An out-of-range font index gives an empty family.
    glyph.fontFamily = iconFontFamily(table.fonts[index]);
    glyph.codePoint = table.codePoints[index];
    if (glyph.codePoint) {
        char32_t cp = glyph.codePoint;
        glyph.text = QString::fromUcs4(&cp, 1);
    } else {
        glyph.text = table.ligatures[index];
    }
    return glyph;
}

std::optional<IconGlyph> parseIconData(const Value &value)
{
    // Anything parseInt cannot read gives nullopt instead of throwing.
    auto code = parseInt(value);
    if (!code)
        return std::nullopt;
    return coreIconGlyph(*code);
}

#include "services/tester_keys.h"

#include "render/key_labels.h"

#include <QKeySequence>
#include <QList>

#include <utility>

namespace {

// Everyday spellings the automation takes beside the labels keyboard events carry.
constexpr std::pair<const char *, const char *> kAliases[] = {
    {"Return", "Enter"},
    {"Esc", "Escape"},
    {"Space", " "},
};

// What a named key types without modifiers.
QString typedText(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return {};
    }
}

} // namespace

std::optional<TesterKey> testerKeyFromLabel(const QString &label)
{
    if (label.isEmpty())
        return std::nullopt;
    QString named = label;
    for (const auto &[alias, canonical] : kAliases)
        if (label.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            named = QLatin1String(canonical);
    if (const int key = namedKeyOfLabel(named))
        return TesterKey{key, typedText(key)};
    const QList<uint> points = label.toUcs4();
    if (points.size() == 1 && QChar::isPrint(char32_t(points[0]))) {
        // A character: Qt's key code is its upper-case code point; it types the lower-case
        // letter (Shift is the caller's modifier).
        const char32_t c = points[0];
        const QString upper = label.toUpper(), lower = label.toLower();
        return TesterKey{int(upper.toUcs4().value(0, c)), lower};
    }
    // Anything else Qt can name ("Media Play", "Volume Up", ...).
    const QKeySequence sequence = QKeySequence::fromString(label, QKeySequence::PortableText);
    if (sequence.count() == 1 && sequence[0].keyboardModifiers() == Qt::NoModifier && sequence[0].key() != 0 &&
        sequence[0].key() != Qt::Key_unknown)
        return TesterKey{int(sequence[0].key()), QString()};
    return std::nullopt;
}

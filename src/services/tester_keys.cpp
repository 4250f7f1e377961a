#include "services/tester_keys.h"

#include <QKeySequence>
#include <QList>

namespace {

struct NamedKey {
    const char *label;
    int key;
    const char *text;
};

// The named keys, by the labels keyboard events carry (and a few everyday spellings).
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Qt::Key_Return, "\r"},
    {"Return", Qt::Key_Return, "\r"},
    {"Numpad Enter", Qt::Key_Enter, "\r"},
    {"Escape", Qt::Key_Escape, ""},
    {"Esc", Qt::Key_Escape, ""},
    {"Tab", Qt::Key_Tab, "\t"},
    {"Backspace", Qt::Key_Backspace, ""},
    {"Delete", Qt::Key_Delete, ""},
    {"Insert", Qt::Key_Insert, ""},
    {"Home", Qt::Key_Home, ""},
    {"End", Qt::Key_End, ""},
    {"Page Up", Qt::Key_PageUp, ""},
    {"Page Down", Qt::Key_PageDown, ""},
    {"Arrow Left", Qt::Key_Left, ""},
    {"Arrow Right", Qt::Key_Right, ""},
    {"Arrow Up", Qt::Key_Up, ""},
    {"Arrow Down", Qt::Key_Down, ""},
    {" ", Qt::Key_Space, " "},
    {"Space", Qt::Key_Space, " "},
    {"Caps Lock", Qt::Key_CapsLock, ""},
    {"Num Lock", Qt::Key_NumLock, ""},
    {"Scroll Lock", Qt::Key_ScrollLock, ""},
    {"Print Screen", Qt::Key_Print, ""},
    {"Pause", Qt::Key_Pause, ""},
    {"Context Menu", Qt::Key_Menu, ""},
    {"Browser Back", Qt::Key_Back, ""},
    {"Browser Forward", Qt::Key_Forward, ""},
};

} // namespace

std::optional<TesterKey> testerKeyFromLabel(const QString &label)
{
    if (label.isEmpty())
        return std::nullopt;
    for (const NamedKey &k : kNamedKeys)
        if (label.compare(QLatin1String(k.label), Qt::CaseInsensitive) == 0)
            return TesterKey{k.key, QString::fromLatin1(k.text)};
    if (label.size() >= 2 && (label[0] == u'F' || label[0] == u'f')) {
        bool number = false;
        const int n = label.mid(1).toInt(&number);
        if (number && n >= 1 && n <= 35)
            return TesterKey{Qt::Key_F1 + n - 1, QString()};
    }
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

/*
 * Converts between Qt key codes and the labels reported for keyboard events. keyLabel tries the
 * named-key table first, then function keys, letters and other printable characters, and falls
 * back to QKeySequence's portable text. namedKeyOfLabel reverses only the table and the function
 * keys.
 */
#include "render/key_labels.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

struct NamedKey {
    int key;
    const char *label;
};

// Order matters for namedKeyOfLabel: Key_Tab and Key_Backtab share a label, and the scan returns
// the first match, so "Tab" maps back to Key_Tab.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Numpad Enter"},
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "Page Up"},
    {Qt::Key_PageDown, "Page Down"},
    {Qt::Key_Left, "Arrow Left"},
    {Qt::Key_Right, "Arrow Right"},
    {Qt::Key_Up, "Arrow Up"},
    {Qt::Key_Down, "Arrow Down"},
    {Qt::Key_Space, " "},
    {Qt::Key_CapsLock, "Caps Lock"},
    {Qt::Key_NumLock, "Num Lock"},
    {Qt::Key_ScrollLock, "Scroll Lock"},
    {Qt::Key_Print, "Print Screen"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_Menu, "Context Menu"},
    {Qt::Key_Back, "Browser Back"},
    {Qt::Key_Forward, "Browser Forward"},
};

} // namespace

bool isModifierKey(int key)
{
    // Qt reports the left and right forms of a modifier with the same key code.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
    }
}

QString keyLabel(const QKeyEvent &event)
{
    const int key = event.key();
    for (const NamedKey &k : kNamedKeys)
        if (k.key == key)
            return QString::fromLatin1(k.label);
    // Function keys have consecutive codes, so Key_F1 + 4 gives "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key));
    // Printable keys: the key code is the unshifted character's code point in upper case.
    if (key > 0x20 && key < 0x01000000 && QChar::isPrint(char32_t(key)))
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(&key), 1).toUpper();
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

int namedKeyOfLabel(const QString &label)
{
    for (const NamedKey &k : kNamedKeys)
        if (label.compare(QLatin1String(k.label), Qt::CaseInsensitive) == 0)
            return k.key;
    // "F" or "f" followed by 1 to 35 gives a function key, so "f12" maps to Key_F1 + 11; "F"
    // alone, "F0" and "F36" give 0.
    if (label.size() >= 2 && (label[0] == u'F' || label[0] == u'f')) {
        bool number = false;
        const int n = QStringView(label).mid(1).toInt(&number);
        if (number && n >= 1 && n <= 35)
            return Qt::Key_F1 + n - 1;
    }
    return 0;
}

/*
 * Maps an icon code to the code of its filled or outlined counterpart. The code splits into a set
 * number (the bits above 16) and a table index. The name at that index becomes the other form's
 * name by suffix rules, and that name is looked up in a per-set hash built once from the icon
 * table. Any step that fails returns the code unchanged.
 */
#include "controls/display/icon_forms.h"

#include "utils/icons.h"

#include <QHash>
#include <QString>

namespace {

// A table's icon names to their indexes, made on first use.
const QHash<QString, int64_t> &indexes(IconSet set)
{
    auto make = [](IconSet s) {
        QHash<QString, int64_t> out;
        const IconTable &table = iconTable(s);
        out.reserve(qsizetype(table.size()));
        for (size_t i = 0; i < table.size(); ++i)
            out.insert(table.names[i], int64_t(i));
        return out;
    };
    // The two maps are function-local statics, built on the first call; any set other than
    // Material gets the Cupertino map.
    static const QHash<QString, int64_t> material = make(IconSet::Material);
    static const QHash<QString, int64_t> cupertino = make(IconSet::Cupertino);
    return set == IconSet::Material ? material : cupertino;
}

// The name of the other form, or a null string when `name` has none in the wanted direction.
QString counterpart(IconSet set, const QString &name, bool filled)
{
    if (set == IconSet::Material) {
        static const QString outlined = QStringLiteral("_outlined");
        if (filled)
            return name.endsWith(outlined) ? name.chopped(outlined.size()) : QString();
        // Names already outlined, and rounded or sharp names, have no outlined form.
        const bool styled = name.endsWith(outlined) || name.endsWith(QStringLiteral("_rounded")) ||
                            name.endsWith(QStringLiteral("_sharp"));
        return styled ? QString() : name + outlined;
    }
    static const QString fillSuffix = QStringLiteral("_fill");
    // The filled form appends _fill; asking for it on a name that already ends in _fill gives
    // none.
    if (filled)
        return name.endsWith(fillSuffix) ? QString() : name + fillSuffix;
    return name.endsWith(fillSuffix) ? name.chopped(fillSuffix.size()) : QString();
}

} // namespace

int64_t iconCodeForFill(int64_t code, double fill)
{
    // For example, (1 << 16) + 5 splits into set number 1 and index 5.
    const int64_t setNumber = code >> 16, index = code & 0xFFFF;
    if (code < 0 || (setNumber != int64_t(IconSet::Material) && setNumber != int64_t(IconSet::Cupertino)))
        return code;
    const auto set = IconSet(setNumber);
    const IconTable &table = iconTable(set);
    if (size_t(index) >= table.size())
        return code;
    // A fill of 0.5 or more asks for the filled form.
    const QString other = counterpart(set, table.names[size_t(index)], fill >= 0.5);
    if (other.isNull())
        return code;
    const auto found = indexes(set).constFind(other);
    return found == indexes(set).constEnd() ? code : iconCode(set, *found);
}

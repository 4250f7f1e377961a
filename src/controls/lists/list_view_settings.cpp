/*
 * Reads the properties of a "ListView" control into ListViewSettings, with their defaults and with
 * out-of-range values dropped or clamped. It also lists the property keys whose change needs a
 * fresh read.
 */
#include "list_view_settings.h"

#include "render/control_access.h"

#include <QStringList>

ListViewSettings ListViewSettings::read(const Control &c)
{
    ListViewSettings s;
    s.horizontal = getBool(c, "horizontal", false);
    s.spacing = getDouble(c, "spacing", 0);
    s.dividerThickness = getDouble(c, "divider_thickness", 0);
    s.itemExtent = getDouble(c, "item_extent");
    // A negative item_extent counts as none, so the rows are measured instead.
    if (s.itemExtent && *s.itemExtent < 0)
        s.itemExtent.reset();
    // Defaults to 250. A negative value becomes 0, which builds only the rows that touch the
    // viewport.
    s.cacheExtent = std::max(0.0, getDouble(c, "cache_extent", 250));
    s.padding = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{});
    s.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::HardEdge);
    // Defaults to on demand. False makes the layout build and measure every row.
    s.onDemand = getBool(c, "build_controls_on_demand", true);
    s.firstItemPrototype = getBool(c, "first_item_prototype", false);
    s.reverse = getBool(c, "reverse", false);
    s.semanticChildCount = getInt(c, "semantic_child_count");
    // A negative count counts as none, so accessibleItemCount falls back to counting rows.
    if (s.semanticChildCount && *s.semanticChildCount < 0)
        s.semanticChildCount.reset();
    return s;
}

bool ListViewSettings::readsKey(const QString &key)
{
    // "prototype_item" is not read here; ListViewLayout::measurePrototype reads it as a child
    // control. Listing it makes a change of it count as a settings change too.
    static const QStringList keys{QStringLiteral("horizontal"),
                                  QStringLiteral("spacing"),
                                  QStringLiteral("divider_thickness"),
                                  QStringLiteral("item_extent"),
                                  QStringLiteral("cache_extent"),
                                  QStringLiteral("padding"),
                                  QStringLiteral("reverse"),
                                  QStringLiteral("semantic_child_count"),
                                  QStringLiteral("clip_behavior"),
                                  QStringLiteral("build_controls_on_demand"),
                                  QStringLiteral("first_item_prototype"),
                                  QStringLiteral("prototype_item")};
    return keys.contains(key);
}

/*
 * Works out a label's text style, writes it onto a QtQuick Text, and builds KitLabel and KitGlyph
 * items from element files. labelStyle uses a TextStyle already stored in the item's "textStyle"
 * as it is. Otherwise it starts from the "role" type-scale style and merges a parsed style map
 * over it, and a valid "tint" then replaces the color. styleLabel passes that style to
 * applyTextStyle, which writes through Text properties looked up once per meta-object, so a
 * property the item's class lacks is skipped. createLabel and createGlyph both go through make,
 * which finds the QML engine by walking up the parent items.
 */
#include "kit/kit_label.h"

#include "kit/kit_styles.h"
#include "protocol/value_variant.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "render/theme_object.h"
#include "utils/log.h"

#include <QHash>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QQuickItem>

#include <climits>
#include <memory>

namespace {

// applyTextStyle picks fixed height only when the style yields a positive pixel line height;
// otherwise it writes proportional mode with a factor of 1.0.
constexpr int kFixedHeight = 1, kProportionalHeight = 0; // Text.FixedHeight, Text.ProportionalHeight

// The properties of a QtQuick Text written on every styling, looked up once per class.
struct TextProps {
    // Each field stays an invalid QMetaProperty when the class has no property of that name, and
    // write() then leaves it alone.
    QMetaProperty font, color, lineHeight, lineHeightMode, maxLines, elide;

    explicit TextProps(const QMetaObject *mo)
    {
        auto p = [mo](const char *name) {
            // A name the meta-object does not have gives index -1, which becomes a default,
            // invalid property rather than an out-of-range lookup.
            const int i = mo->indexOfProperty(name);
            return i >= 0 ? mo->property(i) : QMetaProperty();
        };
        font = p("font");
        color = p("color");
        lineHeight = p("lineHeight");
        lineHeightMode = p("lineHeightMode");
        maxLines = p("maximumLineCount");
        elide = p("elide");
    }

    static const TextProps &of(const QObject *item)
    {
        // Keyed by meta-object, so all items of one QML type share a single lookup. The shared_ptr
        // keeps the returned reference valid when the hash grows and moves its entries.
        static QHash<const QMetaObject *, std::shared_ptr<TextProps>> cache;
        // operator[] inserts an empty pointer the first time a class is seen, and the next line
        // fills it.
        std::shared_ptr<TextProps> &p = cache[item->metaObject()];
        if (!p)
            p = std::make_shared<TextProps>(item->metaObject());
        return *p;
    }
};

void write(const QMetaProperty &p, QObject *o, const QVariant &v)
{
    // Skipping a missing property lets an item without, for example, "elide" still get its font
    // and color.
    if (p.isValid())
        p.write(o, v);
}

QQmlEngine *engineOf(const QQuickItem *item)
{
    // An item made from C++ may have no QML context of its own, so the nearest ancestor with one
    // supplies the engine; the result is null when none has one.
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (QQmlEngine *e = qmlEngine(i))
            return e;
    return nullptr;
}

QQuickItem *make(QQuickItem *parent, const char *file, const std::function<void(QQuickItem *)> &setup)
{
    QQmlEngine *engine = engineOf(parent);
    if (!engine)
        return nullptr;
    QString error;
    QQmlComponent *component =
        element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/") + QLatin1String(file)), &error);
    QQuickItem *item = component ? element_factory::create(
                                       component,
                                       [&](QQuickItem *i) {
                                           i->setParent(parent);
                                           i->setParentItem(parent);
                                           setup(i);
                                       },
                                       &error)
                                 : nullptr;
    if (!item)
        qCWarning(lcControls).noquote() << "Cannot make" << file << error;
    return item;
}

} // namespace

namespace kit {

TextStyle labelStyle(const QQuickItem *label, const ThemeObject *theme)
{
    if (!theme)
        theme = ThemeObject::fallback();
    const Theme &t = theme->theme();
    const QVariant given = label->property("textStyle");
    TextStyle s;
    // A resolved TextStyle replaces the role entirely. A map is instead merged over the role's
    // style: for example, role "labelSmall" with only a color keeps labelSmall's size and takes
    // the map's color.
    if (given.metaType() == QMetaType::fromType<TextStyle>()) {
        s = given.value<TextStyle>();
    } else {
        s = typeScaleStyle(t, label->property("role").toString().toStdString());
        // parseTextStyle may throw. labelStyle lets the exception through, and styleLabel catches
        // it.
        if (auto over = parseTextStyle(fromVariant(given), &t.colorScheme))
            s = s.merged(*over);
    }
    const QColor tint = label->property("tint").value<QColor>();
    // The tint is applied last in both branches, so it overrides any color a style sets.
    if (tint.isValid())
        s.color = tint;
    return s;
}

void styleLabel(QQuickItem *label, const ThemeObject *theme)
{
    if (!label)
        return;
    if (!theme)
        theme = ThemeObject::fallback();
    // If labelStyle throws, nothing has been written yet. The error goes to the widget's control
    // when the label has a widget with a target; otherwise it is only logged.
    try {
        applyTextStyle(label, labelStyle(label, theme), theme, label->property("lineLimit").toInt());
    } catch (const std::exception &e) {
        auto *widget = label->property("widget").value<ControlWidget *>();
        if (widget && widget->target())
            widget->fail(QStringLiteral("Error displaying ") + widget->target()->typeName(),
                         QString::fromUtf8(e.what()));
        else
            qCWarning(lcControls).noquote() << "KitLabel:" << e.what();
    }
}

void applyTextStyle(QQuickItem *text, const TextStyle &style, const ThemeObject *theme, int lineLimit)
{
    if (!theme)
        theme = ThemeObject::fallback();
    const TextProps &p = TextProps::of(text);
    write(p.font, text, fontOf(style, theme));
    write(p.color, text, style.color.value_or(theme->onSurface()));
    const double lineHeight = lineHeightOf(style);
    // A line height of 0 means the font's own spacing, written as proportional mode with 1.0.
    write(p.lineHeightMode, text, lineHeight > 0 ? kFixedHeight : kProportionalHeight);
    write(p.lineHeight, text, lineHeight > 0 ? lineHeight : 1.0);
    // A lineLimit of 0 or less means INT_MAX lines with no elision; for example, lineLimit 2 shows
    // two lines, with the second elided at the right.
    write(p.maxLines, text, lineLimit > 0 ? lineLimit : INT_MAX);
    write(p.elide, text, int(lineLimit > 0 ? Qt::ElideRight : Qt::ElideNone));
}

QQuickItem *createLabel(QQuickItem *parent, ControlWidget *widget, const QString &text, const TextStyle &style,
                        int lineLimit)
{
    return make(parent, "KitLabel.qml", [&](QQuickItem *label) {
        label->setProperty("widget", QVariant::fromValue(widget));
        label->setProperty("textStyle", QVariant::fromValue(style));
        label->setProperty("lineLimit", lineLimit);
        label->setProperty("text", text);
    });
}

QQuickItem *createGlyph(QQuickItem *parent)
{
    // The glyph needs nothing set here; its text and look are left to the caller.
    return make(parent, "KitGlyph.qml", [](QQuickItem *) {});
}

} // namespace kit

// The kit's parts rendered offscreen through a test-only element (tests/ui/qml/TestSlots.qml):
// slots make only what they show and swap it when the kind of their content changes, give the
// controls inside their style (again when it changes), labels take their role of the type scale;
// content styles nest field by field; the iOS press feedback fades and comes back.

#include "kit/content_slot.h"
#include "kit/cupertino_press_opacity.h"
#include "kit/kit_tokens.h"
#include "render/content_style.h"
#include "render/control_widget.h"
#include "support/render_fixture.h"
#include "utils/icons.h"

namespace {

// Maps a control of type "TestSlots" to the test QML element and returns nullopt for every other
// type, so all other controls resolve as they would without this extension.
class SlotsExtension : public MivoExtension {
public:
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override
    {
        // A function-local static, built once on first use, so the pointer placed in each returned
        // ElementSpec stays valid after the call returns.
        static const ElementType slots{"TestSlots", HARBOLT_TEST_QML("TestSlots.qml"), KeyRule::Plain,
                                       WrapperKind::Layout};
        if (control.type() == "TestSlots")
            return ElementSpec{&slots, key};
        return std::nullopt;
    }
};

class SlotTest : public RenderTest {
protected:
    void SetUp() override
    {
        // The extension is added through the start options, before the app runs, so the first show
        // of a TestSlots control can already resolve it.
        start([](MivoAppOptions &o) { o.extensions.push_back(std::make_shared<SlotsExtension>()); });
        // Glyph slots need the icon fonts; if registration fails the assertion stops the test in
        // SetUp.
        ASSERT_TRUE(registerIconFonts());
    }

    // Every show in this suite uses id 10 for the TestSlots root, so slots are looked up by object
    // name under that widget's element; the result is nullptr when no child has the name.
    ContentSlot *slot(const char *name) const
    {
        return widgetOf(10)->element()->findChild<ContentSlot *>(QString::fromLatin1(name));
    }
    QQuickItem *label() const { return widgetOf(10)->element()->findChild<QQuickItem *>(QStringLiteral("label")); }
    // What a slot holds as its own items.
    static std::vector<QQuickItem *> items(const ContentSlot *s)
    {
        const QList<QQuickItem *> children = s->childItems();
        return {children.begin(), children.end()};
    }
    QColor colorOf(int64_t id) const { return widgetOf(id)->element()->property("color").value<QColor>(); }
    QFont fontOf(int64_t id) const { return widgetOf(id)->element()->property("font").value<QFont>(); }
    QColor iconColorOf(int64_t id) const
    {
        // The color comes from the element's first child item; front() on an empty child list is
        // undefined, so call this only for icons that have been rendered.
        return widgetOf(id)->element()->childItems().front()->property("color").value<QColor>();
    }
    ThemeObject *theme() const { return widgetOf(10)->theme(); }
};

// One Material icon code, reused as both a bare slot value and an Icon control's "icon".
const int64_t kIcon = iconCode(IconSet::Material, 4);

TEST_F(SlotTest, SlotsMakeOnlyWhatTheyShow)
{
    show(R"({"_c": "TestSlots", "_i": 10})");
    // With no "icon" or "text" property set, the slots create no items at all.
    EXPECT_TRUE(slot("icon")->isEmpty());
    EXPECT_TRUE(items(slot("icon")).empty());
    EXPECT_TRUE(items(slot("text")).empty());

    // An icon code is a glyph of 24 in the default icon color; a text a label.
    patch(10, R"([[0], [0, 0, "icon", )" + std::to_string(kIcon) + R"(], [0, 0, "text", "Hello"]])");
    // The patch before this line sets an integer on "icon" and a string on "text"; each patch
    // entry here begins [0, 0, name, value] after the leading [0].
    ContentSlot *icon = slot("icon"), *text = slot("text");
    ASSERT_EQ(icon->kind(), ContentSlot::Kind::Glyph);
    ASSERT_EQ(items(icon).size(), 1u);
    EXPECT_EQ(icon->size(), QSizeF(24, 24));
    EXPECT_EQ(icon->contentItem()->property("color").value<QColor>(), theme()->onSurface());
    ASSERT_EQ(text->kind(), ContentSlot::Kind::Label);
    ASSERT_EQ(items(text).size(), 1u);
    EXPECT_EQ(text->contentItem()->property("text").toString(), QStringLiteral("Hello"));
    // The label item is kept so the next patch can check that it is reused, not recreated.
    QQuickItem *labelItem = text->contentItem();

    // The same kind keeps its item; another kind replaces it.
    patch(10, R"([[0], [0, 0, "text", "Again"]])");
    // Same kind (Label to Label): the item pointer is unchanged and only its text property
    // follows.
    EXPECT_EQ(text->contentItem(), labelItem);
    EXPECT_EQ(labelItem->property("text").toString(), QStringLiteral("Again"));
    patch(10, R"([[0], [0, 0, "icon", {"_c": "Icon", "_i": 11, "icon": )" + std::to_string(kIcon) +
                  R"(}], [0, 0, "text", {"_c": "Text", "_i": 12, "value": "Control"}]])");
    // Control values switch both slots to Kind::Control at once, while their child widgets are
    // checked only after the grab() below renders a frame.
    EXPECT_EQ(icon->kind(), ContentSlot::Kind::Control);
    EXPECT_EQ(text->kind(), ContentSlot::Kind::Control);
    grab();
    ASSERT_EQ(items(icon).size(), 1u);
    EXPECT_TRUE(qobject_cast<ControlWidget *>(items(icon).front()));
    EXPECT_EQ(icon->childWidget()->target()->id(), 11);
    // A slot holding a control takes that control's size, here widget 12's.
    EXPECT_EQ(text->size(), widgetOf(12)->size());

    // Nothing to show: nothing left.
    patch(10, R"([[0], [2, 0, "icon"], [2, 0, "text"]])");
    // The entries beginning with 2 take both properties away; the frame is grabbed before checking
    // that the child widgets are gone.
    grab();
    EXPECT_TRUE(icon->isEmpty());
    EXPECT_TRUE(items(icon).empty());
    EXPECT_TRUE(items(text).empty());
    // An empty slot collapses to zero size, unlike the 24 × 24 it had as a glyph.
    EXPECT_EQ(icon->size(), QSizeF(0, 0));
}

TEST_F(SlotTest, ControlsInsideTakeTheSlotsStyleAndFollowItsChanges)
{
    show(R"({"_c": "TestSlots", "_i": 10, "role": "titleLarge", "icon_color": "#ff0000",
             "icon": {"_c": "Icon", "_i": 11, "icon": )" +
         std::to_string(kIcon) + R"(},
             "text": {"_c": "Text", "_i": 12, "value": "Title"}})");
    // Icon 11 sets no color of its own, so it shows the slot's icon_color.
    EXPECT_EQ(iconColorOf(11), QColor("#ff0000"));
    EXPECT_EQ(fontOf(12).pixelSize(), 22); // title large
    // Without a text_style color, the text falls back to the theme's on-surface color.
    EXPECT_EQ(colorOf(12), theme()->onSurface());

    // A change of the slot's style restyles the controls inside.
    patch(10, R"([[0], [0, 0, "icon_color", "#0000ff"], [0, 0, "role", "labelSmall"],
                  [0, 0, "text_style", {"color": "#00ff00", "italic": true}]])");
    // Changing the slot's properties alone restyles the controls; neither child is patched.
    EXPECT_EQ(iconColorOf(11), QColor("#0000ff"));
    EXPECT_EQ(fontOf(12).pixelSize(), 11);
    EXPECT_TRUE(fontOf(12).italic());
    EXPECT_EQ(colorOf(12), QColor("#00ff00"));

    // What a control sets itself wins; what it leaves comes from the slot.
    patch(12, R"([[0], [0, 0, "color", "#123456"], [0, 0, "size", 30]])");
    // Widget 12's own color and size now win, while italic, which it leaves unset, still comes
    // from the slot's text_style.
    EXPECT_EQ(colorOf(12), QColor("#123456"));
    EXPECT_EQ(fontOf(12).pixelSize(), 30);
    EXPECT_TRUE(fontOf(12).italic());
    patch(11, R"([[0], [0, 0, "color", "#654321"]])");
    // The same precedence holds for the icon: its own color replaces the slot's.
    EXPECT_EQ(iconColorOf(11), QColor("#654321"));
}

TEST_F(SlotTest, IconsOutsideSlotsTakeTheIconTheme)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme": {"icon_theme": {"color": "#ff0000", "size": 30}}, "controls": [
        {"_c": "Icon", "_i": 11, "icon": )" +
         std::to_string(kIcon) + R"(},
        {"_c": "TestSlots", "_i": 12, "icon_color": "#0000ff", "icon": {"_c": "Icon", "_i": 13, "icon": )" +
         std::to_string(kIcon) + R"(}}
    ]})");
    // Icon 11 lies outside any slot, so both its color and its size come from the column theme's
    // icon_theme.
    EXPECT_EQ(iconColorOf(11), QColor("#ff0000"));
    EXPECT_EQ(geometryOf(11).size(), QSizeF(30, 30));
    // In a slot: the slot's color, the theme's size (the slot gives none).
    EXPECT_EQ(iconColorOf(13), QColor("#0000ff"));
    EXPECT_EQ(geometryOf(13).size(), QSizeF(30, 30));
}

TEST_F(SlotTest, LabelsTakeTheirRoleOfTheTypeScale)
{
    struct Case {
        const char *props;
        int size;
        QFont::Weight weight;
        bool italic;
        // An invalid QColor here means the check compares against theme()->onSurface().
        QColor color; // invalid: on-surface
    };
    // Per the cases: role names match regardless of case, an unknown role gives 14 normal,
    // text_style size and italic override the role, and "tint" wins over text_style color.
    const Case cases[] = {
        {R"("role": "labelLarge")", 14, QFont::Medium, false, QColor()},
        {R"("role": "HEADLINESMALL")", 24, QFont::Normal, false, QColor()},
        {R"("role": "no such role")", 14, QFont::Normal, false, QColor()}, // body medium
        {R"("role": "labelLarge", "text_style": {"size": 20, "italic": true})", 20, QFont::Medium, true, QColor()},
        {R"("role": "bodyLarge", "tint": "#ff0000", "text_style": {"color": "#00ff00"})", 16, QFont::Normal, false,
         QColor("#ff0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        // Each case shows control 10 anew with only its props, so nothing carries over from the
        // previous case.
        show(std::string(R"({"_c": "TestSlots", "_i": 10, "label": "Label", )") + c.props + "}");
        const QFont font = label()->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.size);
        EXPECT_EQ(font.weight(), c.weight);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(label()->property("color").value<QColor>(), c.color.isValid() ? c.color : theme()->onSurface());
    }
}

TEST_F(SlotTest, ContentStylesNestFieldByField)
{
    QQuickItem outer, inner, leaf;
    inner.setParentItem(&outer);
    leaf.setParentItem(&inner);
    // With no style set on any ancestor, at() returns default-constructed Values.
    EXPECT_EQ(ContentStyle::at(&leaf), ContentStyle::Values{});

    TextStyle big;
    big.size = 30;
    ContentStyle::on(&outer)->set({big, QColor(Qt::red), 40.0});
    ContentStyle::on(&inner)->set({std::nullopt, QColor(Qt::blue), std::nullopt});
    // Each field resolves separately from the nearest item that sets it: iconColor from inner,
    // textStyle and iconSize from outer because inner leaves them nullopt.
    const ContentStyle::Values v = ContentStyle::at(&leaf);
    EXPECT_EQ(v.textStyle, big);
    EXPECT_EQ(v.iconColor, QColor(Qt::blue));
    EXPECT_EQ(v.iconSize, 40.0);
    // Lookup runs upward only, so outer keeps its own red and never sees inner's blue.
    EXPECT_EQ(ContentStyle::at(&outer).iconColor, QColor(Qt::red));
    // With false as the second argument, on() creates nothing, and leaf has no style of its own.
    EXPECT_EQ(ContentStyle::on(&leaf, false), nullptr);
}

TEST_F(SlotTest, CupertinoPressOpacityFadesWhilePressed)
{
    CupertinoPressOpacity press;
    EXPECT_EQ(press.opacity(), 1.0);
    press.setPressed(true);
    EXPECT_EQ(press.targetOpacity(), kit::kCupertinoPressedOpacity);
    // The fade is animated; QTRY polls until the value matches or 2000 ms pass.
    QTRY_COMPARE_WITH_TIMEOUT(press.opacity(), kit::kCupertinoPressedOpacity, 2000);
    press.setPressed(false);
    QTRY_COMPARE_WITH_TIMEOUT(press.opacity(), 1.0, 2000);
    // Disabled content stays faded, pressed or not.
    press.setDisabled(true);
    // Disabling takes effect at once, with no wait, and pressing afterwards does not change it.
    EXPECT_EQ(press.opacity(), kit::kCupertinoDisabledOpacity);
    press.setPressed(true);
    EXPECT_EQ(press.opacity(), kit::kCupertinoDisabledOpacity);
    press.setDisabled(false);
    // Re-enabled while still pressed, it returns to the pressed opacity rather than 1.0.
    EXPECT_EQ(press.opacity(), kit::kCupertinoPressedOpacity);
}

TEST_F(SlotTest, CupertinoColorsDifferByAppearance)
{
    using kit::CupertinoColor;
    // The first value of each pair is expected for false as the second argument, the second for
    // true.
    const std::pair<CupertinoColor, std::pair<QRgb, QRgb>> cases[] = {
        {CupertinoColor::Label, {0xFF000000, 0xFFFFFFFF}},
        {CupertinoColor::SecondaryLabel, {0x993C3C43, 0x99EBEBF5}},
        {CupertinoColor::SystemGray4, {0xFFD1D1D6, 0xFF3A3A3C}},
        {CupertinoColor::SystemBlue, {0xFF007AFF, 0xFF0A84FF}},
    };
    for (const auto &[color, rgba] : cases) {
        EXPECT_EQ(kit::cupertinoColor(color, false).rgba(), rgba.first);
        EXPECT_EQ(kit::cupertinoColor(color, true).rgba(), rgba.second);
    }
    // The KitTokens method must give the same color as the free function for the same role and
    // flag.
    KitTokens tokens;
    EXPECT_EQ(tokens.cupertinoColor(KitTokens::SecondaryLabel, true),
              kit::cupertinoColor(CupertinoColor::SecondaryLabel, true));
}

} // namespace

// The extension registry: the core tables, key rules, the order of extensions, services and
// icons.

#include "backend/mivo_backend.h"
#include "render/core_control_table.h"
#include "render/core_service_table.h"
#include "render/extension_lookup.h"
#include "render/mivo_core_extension.h"
#include "models/control.h"
#include "models/control_error.h"
#include "render/service_registry.h"
#include "services/tester_service.h"
#include "support/json_value.h"
#include "utils/decode_error.h"

#include <QObject>

#include <gtest/gtest.h>

#include <set>

namespace {

// Tests the registry that maps control types to elements and services: the core tables of built-in
// types and services, the rule that turns a control's "key" into an element key, and the lookup
// order when an application adds its own MivoExtension. Controls are built from JSON maps by this
// helper with no parent. AppExtension claims only Text, Tester and icon code 7, so each test can
// tell whether the application's extension or the core one answered. The backend keeps only the
// application's extensions. The lookups given a backend try those first and still reach the core
// extension's answers.
ControlPtr control(const char *json)
{
    return Control::fromMap(jsonMap(json), nullptr);
}

TEST(CoreTables, NameEveryBuiltInTypeOnce)
{
    std::set<std::string> names;
    for (const CoreControlRow &row : coreControlTable()) {
        // insert returns false in .second for a name already seen, so a duplicate row fails and
        // prints its name.
        EXPECT_TRUE(names.insert(row.typeName).second) << row.typeName;
        // Each row's name resolves back to the element of that same row.
        EXPECT_EQ(findCoreElementType(row.typeName), row.element);
    }
    // The counts pin the table sizes, so adding or removing a built-in type or service means
    // changing 126 or 21 here.
    EXPECT_EQ(names.size(), 126u);

    std::set<std::string> services;
    for (const CoreServiceRow &row : coreServiceTable())
        EXPECT_TRUE(services.insert(row.typeName).second) << row.typeName;
    EXPECT_EQ(services.size(), 21u);
    EXPECT_TRUE(services.count("Tester") && services.count("Window") && services.count("SharedPreferences"));
}

TEST(CoreTables, SeveralNamesShareOneElementThatReadsTheTypeItself)
{
    // Alias names resolve to one shared ElementType, so a single element class serves several type
    // names.
    EXPECT_EQ(findCoreElementType("Checkbox"), findCoreElementType("AdaptiveCheckbox"));
    EXPECT_EQ(findCoreElementType("OutlinedButton"), findCoreElementType("Button"));
    EXPECT_STREQ(findCoreElementType("FilledTonalIconButton")->className, "IconButtonControl");
    // Lookup is exact: a different case or a trailing space finds nothing.
    EXPECT_EQ(findCoreElementType("text"), nullptr);
    EXPECT_EQ(findCoreElementType("Text "), nullptr);
}

// One row of the parameterised key-rule test: a type name, an optional JSON key and the element
// key expected.
struct KeyCase {
    const char *type;
    const char *key;      // the control's "key", JSON, or null
    ElementKey expected;
};

// Lets gtest name a failing row by its type and key instead of dumping the struct's bytes.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.type << " key " << (c.key ? c.key : "none");
}

class KeyRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, GiveTheElementItsKey)
{
    const KeyCase &c = GetParam();
    const ElementType *type = findCoreElementType(c.type);
    ASSERT_TRUE(type);
    // Every case uses control id 42, so rules that make their own key produce "control_42".
    ControlPtr ctl = control(R"({"_c": "X", "_i": 42})");
    // A null key string stands for a control with no "key" at all.
    const ElementKey derived = ElementKey::fromControlKey(c.key ? parseKey(json(c.key)) : std::nullopt);
    EXPECT_EQ(applyKeyRule(type->keyRule, derived, ctl->id()), c.expected);
}

// Text keeps whatever key it is given, or none. ListView falls back to "control_<id>" only when no
// key is given, and keeps 7 as a number. KeyboardListener ignores a given "mine". Canvas keeps the
// scroll kind of its key.
const KeyCase kKeyCases[] = {
    {"Text", nullptr, ElementKey{}},                                        // plain, none
    {"Text", R"("a")", ElementKey{ElementKey::Kind::Value, Value("a")}},    // plain, given
    {"ListView", nullptr, ElementKey{ElementKey::Kind::Value, Value("control_42")}},   // default
    {"ListView", "7", ElementKey{ElementKey::Kind::Value, Value(7)}},
    {"KeyboardListener", R"("mine")", ElementKey{ElementKey::Kind::Value, Value("control_42")}}, // fixed
    {"ListTile", nullptr, ElementKey{}},                                    // plain plus
    {"Canvas", R"({"_type": "scroll", "value": 3})", ElementKey{ElementKey::Kind::Scroll, Value(3)}},
};

INSTANTIATE_TEST_SUITE_P(Rows, KeyRules, ::testing::ValuesIn(kKeyCases));

TEST(ControlKeys, ReadTheirKindAndKeepTheValuesKind)
{
    // A null Value parses to no key at all.
    EXPECT_FALSE(parseKey(Value()));
    EXPECT_EQ(parseKey(json(R"({"_type": "value", "value": "x"})")), (ControlKey{ControlKey::Kind::Value, Value("x")}));
    // A numeric key value 1.5 renders as the text "1.5".
    EXPECT_EQ(parseKey(json(R"({"_type": "scroll", "value": 1.5})"))->text(), "1.5");
    // A map without "_type" is kept whole as a value key.
    EXPECT_EQ(parseKey(json(R"({"a": 1})")), (ControlKey{ControlKey::Kind::Value, json(R"({"a": 1})")}));
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // DecodeError type.
    EXPECT_THROW(
        {
            try {
                parseKey(json(R"({"_type": "global", "value": 1})"));
            } catch (const DecodeError &e) {
                EXPECT_STREQ(e.what(), "Unknown key type: global");
                throw;
            }
        },
        DecodeError);
    // "1" and 1 are different keys.
    EXPECT_NE(ElementKey::fromControlKey(parseKey(Value("1"))), ElementKey::fromControlKey(parseKey(Value(1))));
}

// Answers only for Text, Tester and icon code 7, and returns nullopt or nullptr for everything
// else, so those lookups move on to the next extension.
class AppExtension : public MivoExtension {
public:
    static const ElementType &text()
    {
        // A function-local static gives one lasting instance, so the test can compare a spec's
        // type pointer with &text().
        static const ElementType t{"AppText", "qrc:/nowhere/AppText.qml"};
        return t;
    }
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &c) const override
    {
        if (c.type() == "Text")
            return ElementSpec{&text(), key};
        return std::nullopt;
    }
    MivoService *createService(Control &c, QObject *parent) const override
    {
        if (c.type() != "Tester")
            return nullptr;
        // The object is stored in made so the test can compare it with what the service maker
        // returns; it is only compared, never used as a service.
        made = new QObject(parent);
        return reinterpret_cast<MivoService *>(made);
    }
    std::optional<IconGlyph> iconGlyph(int64_t code) const override
    {
        if (code != 7)
            return std::nullopt;
        return IconGlyph{"seven", "7", "App Icons", U'7'};
    }
    // Mutable because createService is const but records what it made.
    mutable QObject *made = nullptr;
};

TEST(Extensions, TheBackendKeepsTheApplicationsListAndTheCoreAnswersLast)
{
    // Default options carry no application extensions, and the core extension is reached
    // separately through coreExtension().
    MivoBackend plain{MivoAppOptions{}};
    EXPECT_TRUE(plain.extensions().empty());
    EXPECT_TRUE(dynamic_cast<const MivoCoreExtension *>(&coreExtension()));

    MivoAppOptions options;
    auto app = std::make_shared<AppExtension>();
    options.extensions = {app};
    MivoBackend backend{options};
    ASSERT_EQ(backend.extensions().size(), 1u);
    // The backend holds the very shared pointer that was passed in.
    EXPECT_EQ(backend.extensions().front(), app);
}

TEST(Extensions, AnApplicationExtensionAnswersFirst)
{
    MivoAppOptions options;
    options.extensions = {std::make_shared<AppExtension>()};
    MivoBackend backend{options};

    ControlPtr text = control(R"({"_c": "Text", "_i": 3})");
    // With the backend, the application's Text element is found ahead of the core TextControl.
    auto elementSpec = findElement(&backend, ElementKey{}, *text);
    ASSERT_TRUE(elementSpec);
    EXPECT_EQ(elementSpec->type, &AppExtension::text());
    // Alone, the core extension answers with its own element.
    auto core = findElement(nullptr, ElementKey{}, *text);
    ASSERT_TRUE(core);
    EXPECT_STREQ(core->type->className, "TextControl");
    // Types whose element is not written yet get no answer.
    ControlPtr table = control(R"({"_c": "Markdown", "_i": 4})");
    EXPECT_FALSE(findElement(&backend, ElementKey{}, *table));
}

TEST(Extensions, ServicesComeFromTheFirstExtensionThatMakesOne)
{
    MivoAppOptions options;
    auto app = std::make_shared<AppExtension>();
    options.extensions = {app};
    MivoBackend backend{options};
    QObject owner;
    // The maker is bound to the backend's extensions and is called with a control and the QObject
    // that becomes the new service's parent.
    const ServiceMaker make = serviceMakerFor(&backend);

    ControlPtr tester = control(R"({"_c": "Tester", "_i": 5})");
    EXPECT_EQ(reinterpret_cast<QObject *>(make(*tester, &owner)), app->made);
    // The parent handed to the maker reaches createService, so owner deletes the object when it
    // goes.
    EXPECT_EQ(app->made->parent(), &owner);
    // Without the application's extension, the core one makes the built-in service.
    MivoService *core = serviceMakerFor(nullptr)(*tester, &owner);
    EXPECT_TRUE(qobject_cast<TesterService *>(core));

    // No extension knows Teleporter: the maker gives null, and ServiceBinding turns that into a
    // ControlError naming the type.
    ControlPtr unknown = control(R"({"_c": "Teleporter", "_i": 6})");
    EXPECT_EQ(make(*unknown, &owner), nullptr);
    try {
        ServiceBinding binding(*unknown, make);
        FAIL() << "no service expected";
    } catch (const ControlError &e) {
        EXPECT_STREQ(e.what(), "Unknown service: Teleporter");
    }
}

TEST(Extensions, IconsComeFromTheFirstExtensionThatKnowsTheCode)
{
    MivoAppOptions options;
    options.extensions = {std::make_shared<AppExtension>()};
    MivoBackend backend{options};
    // Code 7 is claimed by AppExtension before the core tables are consulted.
    EXPECT_EQ(findIcon(&backend, 7)->fontFamily, "App Icons");
    // The core extension's tables: set 1, entry 0.
    const auto core = findIcon(&backend, iconCode(IconSet::Material, 0));
    ASSERT_TRUE(core);
    EXPECT_EQ(core->name, coreIconGlyph(iconCode(IconSet::Material, 0))->name);
    // Neither extension has a glyph table for set 9, so the lookup finds nothing.
    EXPECT_FALSE(findIcon(&backend, iconCode(IconSet(9), 0)));
}

} // namespace

// Typed getters, derived properties, child controls and events of a control.

#include "backend/mivo_backend.h"
#include "render/control_access.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "protocol/message_bodies.h"
#include "support/json_value.h"
#include "support/scripted_channel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Parentless control built from JSON for the accessor tests.
ControlPtr control(const char *json)
{
    return Control::fromMap(jsonMap(json), nullptr);
}

TEST(Getters, FollowTheReadingRule)
{
    ControlPtr c = control(R"({"_c": "X", "_i": 1, "width": 100, "ratio": 0.5, "value": 5, "flag": true,
        "on": "true", "nothing": null, "label": {"_c": "C", "_i": 2, "_b": "wrapped"}, "list": [1, 2, 3],
        "child": {"_c": "Text", "_i": 3}})");
    EXPECT_EQ(getDouble(*c, "width"), 100.0);
    EXPECT_EQ(getDouble(*c, "ratio"), 0.5);
    // Reading a number or a boolean as a string gives its text.
    EXPECT_EQ(getString(*c, "value"), "5");
    EXPECT_EQ(getString(*c, "flag"), "true");
    EXPECT_EQ(getBool(*c, "flag"), true);
    EXPECT_EQ(getInt(*c, "value"), 5);
    // Not set (absent or null) gives the default.
    EXPECT_EQ(getDouble(*c, "missing", 7.5), 7.5);
    EXPECT_EQ(getString(*c, "nothing", "d"), "d");
    EXPECT_FALSE(getBool(*c, "nothing"));
    // A component wrapper stands for its "_b".
    EXPECT_EQ(getString(*c, "label"), "wrapped");
    // getList maps each element through the given function and returns nothing when the property
    // is not a list.
    EXPECT_EQ(getList(*c, "list", [](const Value &v) { return v.toInt() * 2; }), (std::vector<int64_t>{2, 4, 6}));
    EXPECT_FALSE(getList(*c, "width", [](const Value &v) { return v.toInt(); }));

    // Anything else of the wrong kind fails the control's build.
    EXPECT_THROW(getBool(*c, "on"), DecodeError);
    EXPECT_THROW(getInt(*c, "ratio"), DecodeError);
    EXPECT_THROW(getDouble(*c, "on"), DecodeError);
    EXPECT_THROW(getString(*c, "list"), DecodeError);
    // A plain child control is not a string; only a component wrapper with _b reads as one.
    EXPECT_THROW(getString(*c, "child"), DecodeError);
}

TEST(Internals, SkipPropertiesAndHostMarks)
{
    ControlPtr c = control(R"({"_c": "X", "_i": 1, "_internals": {"skip_properties": ["width", "margin"],
        "host_expanded": true, "host_positioned": "yes"}})");
    // skipsProperty looks in skip_properties. internalFlag is true only for a boolean true, so
    // "yes" reads as false.
    EXPECT_TRUE(skipsProperty(*c, "width"));
    EXPECT_FALSE(skipsProperty(*c, "height"));
    EXPECT_TRUE(internalFlag(*c, "host_expanded"));
    EXPECT_FALSE(internalFlag(*c, "host_positioned"));
    // Without _internals there is nothing to return.
    EXPECT_FALSE(internalsOf(*control(R"({"_c": "X", "_i": 1})")));
}

TEST(DerivedProperties, DisabledAndAdaptiveComeFromAbove)
{
    ControlPtr root = control(R"({"_c": "Column", "_i": 1, "disabled": true, "adaptive": true, "controls": [
        {"_c": "Row", "_i": 2, "adaptive": false, "controls": [{"_c": "Text", "_i": 3, "disabled": false}]},
        {"_c": "Text", "_i": 4, "visible": false}]})");
    // Children are kept in a ControlListModel for each property name.
    ControlListModel *rows = root->childList("controls");
    Control *row = rows->controlAt(0);
    Control *text = row->childList("controls")->controlAt(0);
    // A child cannot enable itself inside a disabled parent.
    EXPECT_TRUE(isDisabled(*text));
    // The nearest adaptive that is set wins: the row's false overrides the root's true.
    EXPECT_EQ(adaptiveOf(*text), false);
    EXPECT_EQ(adaptiveOf(*root), true);
    // A lone control is neither disabled nor adaptive.
    EXPECT_FALSE(isDisabled(*control(R"({"_c": "Text", "_i": 5})")));
    EXPECT_FALSE(adaptiveOf(*control(R"({"_c": "Text", "_i": 5})")));
    EXPECT_FALSE(isVisible(*rows->controlAt(1)));
}

TEST(ChildControls, UnwrapAndLeaveOutInvisibleOnes)
{
    ControlPtr c = control(R"({"_c": "X", "_i": 1,
        "single": {"_c": "Text", "_i": 2},
        "list": [{"_c": "Text", "_i": 3}, {"_c": "Text", "_i": 4, "visible": false},
                 {"_c": "C", "_i": 5, "_b": {"_c": "C", "_i": 6, "_b": {"_c": "Icon", "_i": 7}}}],
        "hidden": {"_c": "Text", "_i": 8, "visible": false},
        "text": "Hello", "number": 7, "icon": 65536})");
    auto ids = [](const std::vector<Control *> &controls) {
        std::vector<int64_t> out;
        for (Control *x : controls)
            out.push_back(x->id());
        return out;
    };
    EXPECT_EQ(ids(childControls(*c, "single")), (std::vector<int64_t>{2}));
    // Invisible children are left out, and the chain of C wrappers unwinds through each _b down to
    // the Icon with id 7.
    EXPECT_EQ(ids(childControls(*c, "list")), (std::vector<int64_t>{3, 7}));
    EXPECT_TRUE(childControls(*c, "missing").empty());
    // childControl hides an invisible child unless its third argument is false.
    EXPECT_EQ(childControl(*c, "hidden"), nullptr);
    EXPECT_EQ(childControl(*c, "hidden", false)->id(), 8);

    EXPECT_EQ(textOrControl(*c, "single").kind, ContentChoice::Kind::Control);
    EXPECT_EQ(textOrControl(*c, "text").text, "Hello");
    // Not a text and not a control: nothing, even for a number.
    EXPECT_EQ(textOrControl(*c, "number").kind, ContentChoice::Kind::None);
    // With the required flag, a number gives Missing instead of None.
    EXPECT_EQ(textOrControl(*c, "number", true).kind, ContentChoice::Kind::Missing);
    EXPECT_EQ(textOrControl(*c, "hidden").kind, ContentChoice::Kind::None);

    // For iconOrControl, a number is read as an icon code.
    EXPECT_EQ(iconOrControl(*c, "icon").iconCode, 65536);
    const ContentChoice missing = iconOrControl(*c, "text", true);
    EXPECT_EQ(missing.kind, ContentChoice::Kind::Missing);
    // The Missing result carries a message built from the control type and details that name the
    // property.
    EXPECT_EQ(missing.errorMessage, "Error displaying X");
    EXPECT_EQ(missing.errorDetails, "text must be specified");
}

// Fixture with a backend on a scripted channel. SetUp waits for the registerClient message,
// answers it with an empty session and clears what was sent.
class Events : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend;

    void SetUp() override
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
        o.channelBuilder = scriptedChannelBuilder(script);
        o.printOutput = [](const QString &) {};
        backend = std::make_unique<MivoBackend>(o);
        backend->onRouteUpdated("/");
        backend->updatePageSize(QSizeF(800, 600));
        // Registration is sent asynchronously, so the test waits up to five seconds for it before
        // answering.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !script->sentOf(MessageAction::registerClient).empty(); }, 5000));
        script->current->deliver(Message{MessageAction::registerClient,
                                         jsonMap(R"({"session_id": null, "page_patch": {}, "error": null})")});
        // Clears the registration traffic so each test counts only its own messages.
        script->sent.clear();
    }

    // Delivers a patchControl that places the parsed control under the page's content property and
    // returns it from the page.
    Control *add(const char *json)
    {
        PatchControlRequestBody body;
        body.id = 1;
        body.patch = ValueList{json_value_list("[0]"), ValueList{0, 0, "content", test_json::Parser(json).document()}};
        script->current->deliver(Message{MessageAction::patchControl, body.toMap()});
        return backend->page()->child("content");
    }
    static Value json_value_list(const char *text) { return test_json::Parser(text).document(); }

    // Decodes every controlEvent message sent so far, in the order it was sent.
    std::vector<ControlEventBody> events() const
    {
        std::vector<ControlEventBody> out;
        for (const Message &m : script->sentOf(MessageAction::controlEvent))
            out.push_back(ControlEventBody::fromJson(m.payload));
        return out;
    }
};

TEST_F(Events, GoOutOnlyWhenSubscribedUnlessForced)
{
    // hasEventHandler accepts the name with or without the on_ prefix, and on_hover false is no
    // subscription.
    Control *c = add(R"({"_c": "Button", "_i": 10, "on_click": true, "on_hover": false})");
    EXPECT_TRUE(hasEventHandler(*c, "click"));
    EXPECT_TRUE(hasEventHandler(*c, "on_click"));
    EXPECT_FALSE(hasEventHandler(*c, "hover"));

    // No subscription, so nothing is sent.
    triggerEvent(*c, "hover", Value(true));
    EXPECT_TRUE(events().empty());
    triggerEvent(*c, "click");
    // The forced send goes out even though focus has no subscription.
    triggerEventWithoutSubscribers(*c, "focus", Value("x"));
    const auto sent = events();
    ASSERT_EQ(sent.size(), 2u);
    // The target is the control's _i.
    EXPECT_EQ(sent[0].target, 10);
    EXPECT_EQ(sent[0].name, "click");
    EXPECT_TRUE(sent[0].data.isNull());
    EXPECT_EQ(sent[1].name, "focus");
    EXPECT_EQ(sent[1].data, Value("x"));

    // A subscription added by a later patch counts for the next action.
    c->update(ValueMap{{"on_hover", true}}, false);
    triggerEvent(*c, "hover", Value(false));
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(Events, UpdatePropertiesMergesAndTellsThePythonSide)
{
    Control *c = add(R"({"_c": "TextField", "_i": 10, "value": "a"})");
    int notified = 0;
    // Counts changed signals to tell which calls notify the control's listeners.
    QObject::connect(c, &Control::changed, c, [&] { ++notified; });

    // Going by the last two arguments, this call sends the change to the Python side without a
    // changed signal; the call after it signals without sending.
    updateProperties(*c, ValueMap{{"value", "ab"}}, true, false);
    EXPECT_EQ(c->value("value"), Value("ab"));
    EXPECT_EQ(notified, 0);
    const auto updates = script->sentOf(MessageAction::updateControl);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(UpdateControlBody::fromJson(updates[0].payload).props, (ValueMap{{"value", "ab"}}));

    updateProperties(*c, ValueMap{{"value", "abc"}}, false, true);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(script->sentOf(MessageAction::updateControl).size(), 1u);
}

} // namespace

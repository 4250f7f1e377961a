// The control model: building from maps, merges, patches, notifications, list models, the id
// table and the map form.

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "models/control_error.h"
#include "models/control_list_model.h"
#include "support/json_value.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each test gets its own backend, whose id table is what findControl reads.
class ControlTest : public ::testing::Test {
protected:
    // A backend that never connects: no route and no page size are reported.
    MivoBackend backend{MivoAppOptions{}};

    // Builds a control tree from JSON text; fromMap throws ControlError on bad input.
    ControlPtr build(const char *text) { return Control::fromMap(jsonMap(text), &backend); }
    // Gives the map form, which leaves out nulls, types and ids, as a Value so it can be compared
    // with json().
    Value mapForm(const Control &c) { return Value(c.toMap()); }
};

// Counts notifications per control id, with the keys each one named.
struct NotifyLog {
    // One entry per changed signal, with the keys it named, grouped by control id; std::map keeps
    // the ids sorted, and ids() relies on that.
    std::map<int64_t, std::vector<QStringList>> calls;

    void watch(Control *c)
    {
        // The connection's context is the control itself, so Qt disconnects it when the control is
        // destroyed.
        QObject::connect(c, &Control::changed, c, [this, c](const QStringList &keys) { calls[c->id()].push_back(keys); });
    }
    // Recurses through properties so that controls nested in maps and lists are watched as well,
    // not only direct children.
    void watchTree(Control *c)
    {
        watch(c);
        for (const auto &e : c->properties())
            watchValue(e.value);
    }
    void watchValue(const PropertyValue &v)
    {
        if (Control *c = v.control())
            watchTree(c);
        else if (const PropertyMap *m = v.treeMap())
            for (const auto &e : *m)
                watchValue(e.value);
        else if (const PropertyList *l = v.treeList())
            for (const PropertyValue &item : *l)
                watchValue(item);
    }
    // Flattens the log into one id per notification, ascending: two signals from 11 and one from
    // 12 give {11, 11, 12}.
    std::vector<int64_t> ids() const
    {
        std::vector<int64_t> out;
        for (const auto &[id, list] : calls)
            for (size_t i = 0; i < list.size(); ++i)
                out.push_back(id);
        return out;
    }
};

// A nested Text, a component wrapper with content under _b, and a plain style map each land in a
// different form.
TEST_F(ControlTest, BuildsTheTreeAndEntersEveryControlInTheTable)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10, "spacing": 4,
        "controls": [{"_c": "Text", "_i": 11, "value": "a"}, {"_c": "C", "_i": 12, "_b": {"_c": "Text", "_i": 13}}],
        "style": {"color": "red"}})");

    EXPECT_EQ(root->type(), "Column");
    EXPECT_EQ(backend.findControl(10), root.get());
    Control *text = backend.findControl(11);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->directParent(), root.get());
    EXPECT_EQ(text->value("value"), "a");
    // A component wrapper forwards its notifications; its content's parent skips over it.
    Control *wrapper = backend.findControl(12);
    EXPECT_TRUE(wrapper->notifyParent());
    EXPECT_EQ(backend.findControl(13)->parent(), root.get());
    // A plain subtree stays a plain value; the list of controls takes the tree form.
    EXPECT_EQ(root->value("style"), json(R"({"color": "red"})"));
    EXPECT_TRUE(root->property("controls")->isTreeList());
    EXPECT_TRUE(root->value("controls").isNull());
}

// The error text starts with "Missing _c field in data: ". A child without an _i also fails the
// whole build, and neither failed build leaves extra entries in the table.
TEST_F(ControlTest, RejectsMapsWithoutTypeOrId)
{
    try {
        build(R"({"_i": 3, "value": 1})");
        FAIL() << "no error";
    } catch (const ControlError &e) {
        EXPECT_EQ(std::string(e.what()).rfind("Missing _c field in data: ", 0), 0u) << e.what();
    }
    EXPECT_THROW(build(R"({"_c": "Text", "controls": [{"_c": "Text"}]})"), ControlError);
    EXPECT_EQ(backend.controls().size(), 2) << "only the page and its window are left";
}

// Table entries do not own their controls: a control disappears from findControl once its last
// ControlPtr is released.
TEST_F(ControlTest, TheTableDoesNotKeepControlsAlive)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10,
        "controls": [{"_c": "Row", "_i": 11, "controls": [{"_c": "Text", "_i": 12}]}, {"_c": "Text", "_i": 13}]})");
    ControlPtr shownByAnElement = backend.findControl(13)->shared_from_this();

    // Node 1 is the controls list. The first removal at index 0 drops Row 11 with its child 12;
    // the second drops Text 13, which this test still holds.
    root->applyPatch(json(R"([[0, {"controls": [1]}], [2, 1, 0], [2, 1, 0]])").list());

    EXPECT_EQ(backend.findControl(11), nullptr) << "removed and unused: freed with its subtree";
    EXPECT_EQ(backend.findControl(12), nullptr);
    EXPECT_EQ(backend.findControl(13), shownByAnElement.get()) << "still shown: still findable";
    shownByAnElement.reset();
    EXPECT_EQ(backend.findControl(13), nullptr);
}

// A new control built with an existing id takes over the table entry. Releasing the replaced
// control afterwards does not clear the entry that now belongs to the new one.
TEST_F(ControlTest, ANewControlWithAnOldIdTakesOverTheTableEntry)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10, "content": {"_c": "Text", "_i": 11, "value": "old"}})");
    ControlPtr old = backend.findControl(11)->shared_from_this(); // still shown somewhere
    root->applyPatch(json(R"([[0], [0, 0, "content", {"_c": "Text", "_i": 11, "value": "new"}]])").list());
    ASSERT_NE(backend.findControl(11), nullptr);
    EXPECT_EQ(backend.findControl(11)->value("value"), "new");
    old.reset(); // the replaced one goes: the entry stays the new one's
    ASSERT_NE(backend.findControl(11), nullptr);
    EXPECT_EQ(backend.findControl(11)->value("value"), "new");
}

// Every patch below fails after naming a new control with live Text 11's id. After each one,
// findControl(11) still returns the live control and the entry count is unchanged.
TEST_F(ControlTest, AFailedPatchLeavesALiveControlItsTableEntry)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10, "n": 0,
        "controls": [{"_c": "Text", "_i": 11, "value": "live"}]})");
    Control *live = backend.findControl(11);
    const qsizetype entries = backend.controls().size();
    // Each names a new control with the live one's id and then fails.
    for (const char *patch : {
             R"([[0, {"controls": [1]}], [1, 1, 5, {"_c": "Text", "_i": 11, "value": "temp"}]])", // index
             R"([[0, {"controls": [1]}], [0, 1, 3, {"_c": "Text", "_i": 11, "value": "temp"}]])", // index
             R"([[0, {"n": [1]}], [0, 1, "x", {"_c": "Text", "_i": 11, "value": "temp"}]])",      // a scalar
             R"([[0, {"n": [1]}], [1, 1, "x", {"_c": "Text", "_i": 11, "value": "temp"}]])",
             R"([[0], [1, 0, 1.5, {"_c": "Text", "_i": 11, "value": "temp"}]])", // a key
             // The value itself fails after its first control was built.
             R"([[0], [0, 0, "content", {"_c": "Row", "_i": 20,
                 "controls": [{"_c": "Text", "_i": 11, "value": "temp"}, {"_c": "Text"}]}]])",
         }) {
        EXPECT_THROW(root->applyPatch(json(patch).list()), ControlError) << patch;
        // The failures cover an add or replace at an index past the list's end, an add or replace
        // on the scalar n, a non-text key 1.5, and a Row whose second child has no _i.
        EXPECT_EQ(backend.findControl(11), live) << patch;
        EXPECT_EQ(backend.controls().size(), entries) << patch;
    }
    EXPECT_EQ(root->value("content"), Value()) << "nothing was stored";
    EXPECT_EQ(root->childList("controls")->controlAt(0), live);

    // A control freed while it had taken the entry over gives it back to the one still alive.
    {
        // While temporary lives it owns the entry for id 11; when it is destroyed at the closing
        // brace, the entry goes back to live.
        ControlPtr temporary = build(R"({"_c": "Text", "_i": 11, "value": "temp"})");
        EXPECT_EQ(backend.findControl(11), temporary.get());
    }
    EXPECT_EQ(backend.findControl(11), live);
}

struct PatchCase {
    const char *name;
    const char *tree;
    const char *patch;
    const char *expected;               // map form of the root afterwards
    std::vector<int64_t> notified;      // ids, sorted, once per notification
};

void PrintTo(const PatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class PatchTest : public ControlTest, public ::testing::WithParamInterface<PatchCase> {};

// The whole tree is watched before the patch runs, so the log shows exactly which controls were
// told about the change.
TEST_P(PatchTest, AppliesAndNotifiesTheOwner)
{
    const PatchCase &c = GetParam();
    ControlPtr root = build(c.tree);
    NotifyLog log;
    log.watchTree(root.get());

    root->applyPatch(json(c.patch).list());

    EXPECT_EQ(mapForm(*root), json(c.expected));
    EXPECT_EQ(log.ids(), c.notified);
}

// In these cases the first element maps property paths to node numbers, with 0 as the root. Each
// operation starts with a code (0 replace, 1 add, 2 remove, 3 move) and a node, then a key or
// index and a value. A move instead gives source node and position, then target node and position.
// A change inside a child notifies that child only, and a move between lists notifies both owners.
INSTANTIATE_TEST_SUITE_P(
    Operations, PatchTest,
    ::testing::Values(
        PatchCase{"ReplaceProperty", R"({"_c": "Text", "_i": 10, "text": "a"})", R"([[0], [0, 0, "text", "Hi"]])",
                  R"({"text": "Hi"})", {10}},
        PatchCase{"ReplaceInNestedMap", R"({"_c": "Text", "_i": 10, "style": {"color": "red", "size": 1}})",
                  R"([[0, {"style": [1]}], [0, 1, "color", "blue"]])", R"({"style": {"color": "blue", "size": 1}})",
                  {10}},
        PatchCase{"ReplaceListPosition", R"({"_c": "Chart", "_i": 10, "points": [1, 2, 3]})",
                  R"([[0, {"points": [1]}], [0, 1, 1, 20]])", R"({"points": [1, 20, 3]})", {10}},
        PatchCase{"ReplaceInsideChildNotifiesTheChild",
                  R"({"_c": "Row", "_i": 10, "controls": [{"_c": "Text", "_i": 11, "value": "a"}]})",
                  R"([[0, {"controls": [1, {"0": [2]}]}], [0, 2, "value", "b"]])",
                  R"({"controls": [{"value": "b"}]})", {11}},
        PatchCase{"AddKey", R"({"_c": "Text", "_i": 10})", R"([[0], [1, 0, "tooltip", "hint"]])",
                  R"({"tooltip": "hint"})", {10}},
        PatchCase{"AddControlToList", R"({"_c": "Row", "_i": 10, "controls": [{"_c": "Text", "_i": 11}]})",
                  R"([[0, {"controls": [1]}], [1, 1, 0, {"_c": "Text", "_i": 7, "value": "x"}]])",
                  R"({"controls": [{"value": "x"}, {}]})", {10}},
        PatchCase{"AddControlIntoEmptyPlainList", R"({"_c": "Row", "_i": 10, "controls": []})",
                  R"([[0, {"controls": [1]}], [1, 1, 0, {"_c": "Text", "_i": 7}]])", R"({"controls": [{}]})", {10}},
        PatchCase{"AddControlIntoPlainNestedMap", R"({"_c": "Tabs", "_i": 10, "extra": {"a": {"b": 1}}})",
                  R"([[0, {"extra": [1, {"a": [2]}]}], [1, 2, "content", {"_c": "Text", "_i": 7, "value": "v"}]])",
                  R"({"extra": {"a": {"b": 1, "content": {"value": "v"}}}})", {10}},
        PatchCase{"RemoveFromList", R"({"_c": "Row", "_i": 10, "controls": [{"_c": "A", "_i": 11}, {"_c": "B", "_i": 12, "k": 2}]})",
                  R"([[0, {"controls": [1]}], [2, 1, 0]])", R"({"controls": [{"k": 2}]})", {10}},
        PatchCase{"RemoveKey", R"({"_c": "Text", "_i": 10, "a": 1, "b": 2})", R"([[0], [2, 0, "a"]])",
                  R"({"b": 2})", {10}},
        PatchCase{"MoveWithinList",
                  R"({"_c": "Row", "_i": 10, "controls": [{"_c": "A", "_i": 11, "n": 0}, {"_c": "B", "_i": 12, "n": 1}, {"_c": "C", "_i": 13, "n": 2}]})",
                  R"([[0, {"controls": [1]}], [3, 1, 0, 1, 2]])",
                  R"({"controls": [{"n": 1}, {"n": 2}, {"n": 0}]})", {10}},
        PatchCase{"MoveBetweenParentsNotifiesBoth",
                  R"({"_c": "Column", "_i": 10, "controls": [
                        {"_c": "Row", "_i": 11, "controls": [{"_c": "T", "_i": 13, "n": 1}]},
                        {"_c": "Row", "_i": 12, "controls": []}]})",
                  R"([[0, {"controls": [1, {"0": [2, {"controls": [3]}], "1": [4, {"controls": [5]}]}]}], [3, 3, 0, 5, 0]])",
                  R"({"controls": [{"controls": []}, {"controls": [{"n": 1}]}]})", {11, 12}},
        PatchCase{"MoveMapKey", R"({"_c": "Text", "_i": 10, "a": 1})", R"([[0], [3, 0, "a", 0, "b"]])",
                  R"({"b": 1})", {10}},
        PatchCase{"MoveIntoAListInsideTheSourceList",
                  R"({"_c": "Column", "_i": 10, "controls": [{"_c": "T", "_i": 11}, {"_c": "Row", "_i": 12, "controls": []}]})",
                  R"([[0, {"controls": [1, {"1": [2, {"controls": [3]}]}]}], [3, 1, 0, 3, 0]])",
                  R"({"controls": [{"controls": [{}]}]})", {10, 12}}),
    [](const ::testing::TestParamInfo<PatchCase> &info) { return std::string(info.param.name); });

// A control added to a list gets the list's owner as parent and shows up in that list's model.
TEST_F(ControlTest, AddedControlBelongsToTheListOwner)
{
    ControlPtr root = build(R"({"_c": "Row", "_i": 10, "controls": []})");
    root->applyPatch(json(R"([[0, {"controls": [1]}], [1, 1, 0, {"_c": "Text", "_i": 7, "value": "x"}]])").list());
    Control *added = backend.findControl(7);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), root.get());
    EXPECT_EQ(root->childList("controls")->controlAt(0), added);
}

// Moving Text 13 from Row 11 to Row 12 keeps the same object, its table entry and its signal
// connections, and gives it Row 12 as parent.
TEST_F(ControlTest, MovedControlKeepsItsIdentityListenersAndNewParent)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10, "controls": [
        {"_c": "Row", "_i": 11, "controls": [{"_c": "T", "_i": 13}]}, {"_c": "Row", "_i": 12, "controls": []}]})");
    Control *moved = backend.findControl(13);
    QSignalSpy spy(moved, &Control::changed);

    root->applyPatch(json(R"([[0, {"controls": [1, {"0": [2, {"controls": [3]}], "1": [4, {"controls": [5]}]}]}],
                              [3, 3, 0, 5, 0]])")
                         .list());

    EXPECT_EQ(backend.findControl(13), moved);
    EXPECT_EQ(backend.findControl(12)->childList("controls")->controlAt(0), moved);
    EXPECT_EQ(moved->parent(), backend.findControl(12));
    // The spy connected before the move still sees the change afterwards.
    moved->applyPatch(json(R"([[0], [0, 0, "value", 1]])").list());
    EXPECT_EQ(spy.count(), 1) << "its listeners survived the move";
}

struct PatchErrorCase {
    const char *name;
    const char *patch;
    const char *message; // the start of the error text
};

void PrintTo(const PatchErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class PatchErrorTest : public ControlTest, public ::testing::WithParamInterface<PatchErrorCase> {};

// Operations are applied one at a time with no rollback. Each bad patch first sets n to 1, and
// that survives the error; TooShort fails before any operation runs.
TEST_P(PatchErrorTest, FailsAtTheBadOperationAndKeepsTheEarlierOnes)
{
    const PatchErrorCase &c = GetParam();
    ControlPtr root = build(R"({"_c": "Row", "_i": 10, "n": 0, "text": "t", "list": [1], "map": {"a": 1}})");
    try {
        root->applyPatch(json(c.patch).list());
        FAIL() << "no error";
    } catch (const ControlError &e) {
        EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    if (std::string(c.name) != "TooShort") {
        EXPECT_EQ(root->value("n"), Value(1)) << "the operation before the failing one stays applied";
    }
}

// Each message is matched as a prefix. The last two show that the index check covers removing and
// adding alike.
INSTANTIATE_TEST_SUITE_P(
    Errors, PatchErrorTest,
    ::testing::Values(
        PatchErrorCase{"TooShort", R"([[0]])",
                       "Patch must be a list with at least 2 elements: tree_index, operation"},
        PatchErrorCase{"AddToScalar", R"([[0, {"text": [1]}], [0, 0, "n", 1], [1, 1, 0, "x"]])",
                       "Add operation can be applied to lists or maps: "},
        PatchErrorCase{"RemoveFromScalar", R"([[0, {"text": [1]}], [0, 0, "n", 1], [2, 1, 0]])",
                       "Remove operation can be applied to lists or maps: "},
        PatchErrorCase{"ReplaceInMissing", R"([[0, {"nothing": [1]}], [0, 0, "n", 1], [0, 1, "a", 2]])",
                       "Replace operation can be applied to lists or maps: "},
        PatchErrorCase{"MoveListToMap", R"([[0, {"list": [1], "map": [2]}], [0, 0, "n", 1], [3, 1, 0, 2, "b"]])",
                       "Move operation can only be applied to lists or maps: "},
        PatchErrorCase{"UnknownCode", R"([[0], [0, 0, "n", 1], [9, 0, "n"]])", "Unknown patch operation: 9"},
        PatchErrorCase{"UnknownNode", R"([[0], [0, 0, "n", 1], [0, 5, "n", 2]])", "Unknown patch node: 5"},
        PatchErrorCase{"IndexOutOfRange", R"([[0, {"list": [1]}], [0, 0, "n", 1], [2, 1, 3]])", "Index out of range: 3"},
        PatchErrorCase{"InsertPastTheEnd", R"([[0, {"list": [1]}], [0, 0, "n", 1], [1, 1, 5, 0]])",
                       "Index out of range: 5"}),
    [](const ::testing::TestParamInfo<PatchErrorCase> &info) { return std::string(info.param.name); });

// The target index 4 in the empty list "other" fails, and Text 11 stays at its source position
// instead of being lost in between.
TEST_F(ControlTest, AFailedMoveLosesNothing)
{
    ControlPtr root = build(R"({"_c": "Row", "_i": 10, "controls": [{"_c": "T", "_i": 11}], "other": []})");
    EXPECT_THROW(root->applyPatch(json(R"([[0, {"controls": [1], "other": [2]}], [3, 1, 0, 2, 4]])").list()),
                 ControlError);
    EXPECT_EQ(root->childList("controls")->controlAt(0), backend.findControl(11));
}

// ---- list models -------------------------------------------------------------------------------

TEST_F(ControlTest, ListModelIsEditedRowByRow)
{
    // A list of 1000 Text controls with ids 100 to 1099, large enough that a model reset would
    // show up, unlike row-level signals.
    std::string tree = R"({"_c": "Column", "_i": 10, "controls": [)";
    for (int i = 0; i < 1000; ++i)
        tree += (i ? "," : "") + std::string(R"({"_c": "Text", "_i": )") + std::to_string(100 + i) + "}";
    tree += "]}";
    ControlPtr root = build(tree.c_str());
    ControlListModel *model = root->childList("controls");
    // In Fatal mode the tester checks model consistency on every signal, so a wrong begin or end
    // pair aborts the test.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    ASSERT_EQ(model->rowCount(), 1000);
    Control *third = model->controlAt(3);

    // Inserting at 500 emits one rowsInserted whose first and last rows are both 500.
    root->applyPatch(json(R"([[0, {"controls": [1]}], [1, 1, 500, {"_c": "Text", "_i": 7}]])").list());
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 500);
    EXPECT_EQ(inserted[0][2].toInt(), 500);
    EXPECT_EQ(model->controlAt(500)->id(), 7);

    // Moving row 3 to 900 within the same list emits one rowsMoved from row 3 and keeps the same
    // object, which ControlRole also returns.
    root->applyPatch(json(R"([[0, {"controls": [1]}], [3, 1, 3, 1, 900]])").list());
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 3);
    EXPECT_EQ(model->controlAt(900), third) << "the same control object, not a copy";
    EXPECT_EQ(model->data(model->index(900), ControlListModel::ControlRole).value<QObject *>(), third);

    // Removing row 0 emits rowsRemoved for row 0; the earlier insert brought the count back to
    // 1000.
    root->applyPatch(json(R"([[0, {"controls": [1]}], [2, 1, 0]])").list());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(reset.count(), 0) << "no edit above rebuilt the list";

    // Replacing the whole controls property is the only edit in this test that resets the model.
    root->applyPatch(json(R"([[0], [0, 0, "controls", []]])").list());
    EXPECT_EQ(reset.count(), 1) << "replacing the whole list resets the model";
    EXPECT_EQ(model->rowCount(), 0);
}

// A move between two lists shows up as rowsRemoved in the source model and rowsInserted in the
// target model.
TEST_F(ControlTest, ListModelFollowsMovesBetweenLists)
{
    ControlPtr root = build(R"({"_c": "Column", "_i": 10, "a": [{"_c": "T", "_i": 11}, {"_c": "T", "_i": 12}], "b": []})");
    ControlListModel *a = root->childList("a");
    ControlListModel *b = root->childList("b");
    QAbstractItemModelTester ta(a, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester tb(b, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy removed(a, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(b, &QAbstractItemModel::rowsInserted);
    root->applyPatch(json(R"([[0, {"a": [1], "b": [2]}], [3, 1, 1, 2, 0]])").list());
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(b->controlAt(0)->id(), 12);
    EXPECT_EQ(a->rowCount(), 1);
}

// ---- merges and notifications ------------------------------------------------------------------

TEST_F(ControlTest, UpdateNamesTheChangedKeysAndSkipsEqualValues)
{
    ControlPtr c = build(R"({"_c": "TextField", "_i": 10, "value": "a", "style": {"color": "red", "size": 2}})");
    QSignalSpy spy(c.get(), &Control::changed);

    // update returns true and emits one changed signal naming the changed top-level keys. A nested
    // map is merged key by key, so size keeps its value 2.
    EXPECT_TRUE(c->update(jsonMap(R"({"value": "b", "style": {"color": "blue"}})"), true));
    ASSERT_EQ(spy.count(), 1);
    QStringList keys = spy[0][0].toStringList();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"style", "value"}));
    EXPECT_EQ(c->value("style"), json(R"({"color": "blue", "size": 2})"));

    // Equal values, a nested map that matches what is stored, and null for an absent key are no
    // change: update returns false and emits nothing.
    EXPECT_FALSE(c->update(jsonMap(R"({"value": "b", "style": {"size": 2}, "missing": null})"), true));
    EXPECT_EQ(spy.count(), 1);

    // With notify false, update still returns true for a real change but emits no signal.
    EXPECT_TRUE(c->update(jsonMap(R"({"value": "c"})"), false));
    EXPECT_EQ(spy.count(), 1) << "no notification when not asked for";
}

TEST_F(ControlTest, UpdateMergesIntoAChildWithTheSameIdAndReplacesOtherwise)
{
    ControlPtr root = build(R"({"_c": "Page", "_i": 10, "window": {"_c": "Window", "_i": 11, "width": 1}})");
    NotifyLog log;
    log.watchTree(root.get());
    Control *window = root->child("window");

    // The same _i merges into the existing child, keeps the object, and notifies only the child.
    root->update(jsonMap(R"({"window": {"_i": 11, "width": 2}})"), true);
    EXPECT_EQ(root->child("window"), window);
    EXPECT_EQ(window->value("width"), Value(2));
    EXPECT_EQ(log.ids(), (std::vector<int64_t>{11}));

    // A different _i replaces the child and notifies the parent, so the log now holds 11 from
    // before and 10 from this update.
    root->update(jsonMap(R"({"window": {"_c": "Window", "_i": 12}})"), true);
    EXPECT_EQ(root->child("window")->id(), 12);
    EXPECT_EQ(log.ids(), (std::vector<int64_t>{10, 11}));
}

// A visibility change reaches the parent through update with notify false and through a patch
// alike.
TEST_F(ControlTest, VisibilityChangesReachTheParent)
{
    ControlPtr root = build(R"({"_c": "Row", "_i": 10, "controls": [{"_c": "Text", "_i": 11}]})");
    Control *child = backend.findControl(11);
    QSignalSpy parentSpy(root.get(), &Control::changed);

    child->update(jsonMap(R"({"visible": false})"), false);
    EXPECT_EQ(parentSpy.count(), 1) << "even without notify";

    child->applyPatch(json(R"([[0], [0, 0, "visible", true]])").list());
    EXPECT_EQ(parentSpy.count(), 2);
}

// A control with _b content is a component wrapper: a patch on it emits nothing on the wrapper and
// one changed signal on its parent.
TEST_F(ControlTest, ComponentWrapperForwardsToItsParent)
{
    ControlPtr root = build(R"({"_c": "Row", "_i": 10, "content": {"_c": "C", "_i": 11, "_b": {"_c": "Text", "_i": 12}}})");
    QSignalSpy rootSpy(root.get(), &Control::changed);
    QSignalSpy wrapperSpy(backend.findControl(11), &Control::changed);
    backend.findControl(11)->applyPatch(json(R"([[0], [0, 0, "x", 1]])").list());
    EXPECT_EQ(wrapperSpy.count(), 0);
    EXPECT_EQ(rootSpy.count(), 1);
}

// ---- map form, equality ------------------------------------------------------------------------

TEST_F(ControlTest, MapFormLeavesOutNullsTypesAndIds)
{
    // Nulls, _c and _i are left out at every depth, so a control with no other fields becomes {}.
    ControlPtr c = build(R"({"_c": "Row", "_i": 10, "a": null, "b": 1,
        "list": [{"_c": "T", "_i": 11, "v": 1, "w": null}], "m": {"k": {"_c": "T", "_i": 12}}})");
    EXPECT_EQ(mapForm(*c), json(R"({"b": 1, "list": [{"v": 1}], "m": {"k": {}}})"));
}

// Equality compares content, not identity, and holds across two backends; equal trees give equal
// hashes.
TEST_F(ControlTest, EqualityIsDeepAndMatchesTheHash)
{
    const char *tree = R"({"_c": "Row", "_i": 10, "s": {"x": [1, 2.5, "z"]}, "c": [{"_c": "T", "_i": 11, "v": 1}]})";
    MivoBackend other{MivoAppOptions{}};
    ControlPtr a = build(tree);
    ControlPtr b = Control::fromMap(jsonMap(tree), &other);
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());

    // A container turned into the tree form still equals its plain twin.
    b->applyPatch(json(R"([[0, {"s": [1]}], [1, 1, "t", {"_c": "T", "_i": 20}], [2, 1, "t"]])").list());
    EXPECT_FALSE(b->property("s")->isPlain());
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());

    // Changing a nested child's value makes the trees unequal, so equality descends into child
    // controls.
    b->applyPatch(json(R"([[0, {"c": [1, {"0": [2]}]}], [0, 2, "v", 2]])").list());
    EXPECT_FALSE(*a == *b);
}

} // namespace

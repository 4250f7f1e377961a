// Method calls on a control: every call is answered exactly once, with the handlers' result or
// an error text.

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "support/json_value.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps every answer in order, so tests can count them and check that a call is answered no more
// than once.
struct Answers {
    std::vector<MethodResult> results;
    MethodResultCallback sink()
    {
        return [this](MethodResult r) { results.push_back(std::move(r)); };
    }
    bool waitForOne(int ms = 2000)
    {
        return QTest::qWaitFor([this] { return !results.empty(); }, ms);
    }
};

class ControlMethodsTest : public ::testing::Test {
protected:
    // Control 10 is a TextField built against a backend with default options; its type and id
    // appear in the time-out texts below.
    MivoBackend backend{MivoAppOptions{}};
    ControlPtr control = Control::fromMap(jsonMap(R"({"_c": "TextField", "_i": 10})"), &backend);
    Answers answers;
};

TEST_F(ControlMethodsTest, OneHandlerAnswersWithItsValueSeveralWithTheList)
{
    // A single handler's resolved value is the answer as it stands. It arrives inside
    // invokeMethod, since the size is checked straight after the call without waiting.
    control->addInvokeMethodListener([](const QString &name, const Value &args, MethodReply reply) {
        reply.resolve(Value(name.toStdString() + ":" + std::to_string(args["n"].toInt())));
    });
    control->invokeMethod("focus", json(R"({"n": 1})"), 1000, answers.sink());
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].value, "focus:1");

    control->addInvokeMethodListener([](const QString &, const Value &, MethodReply reply) { reply.resolve(2); });
    control->invokeMethod("focus", json(R"({"n": 1})"), 1000, answers.sink());
    ASSERT_EQ(answers.results.size(), 2u);
    // With two handlers the answer is a list of their values in the order they were added:
    // ["focus:1", 2].
    EXPECT_EQ(answers.results[1].value, json(R"(["focus:1", 2])"));
}

TEST_F(ControlMethodsTest, FailuresBecomeTheAnswer)
{
    // The returned handle is kept so the handler can be removed later in the test.
    const int handle = control->addInvokeMethodListener([](const QString &name, const Value &, MethodReply reply) {
        if (name == "throws")
            throw std::runtime_error("Unknown TextField method: throws");
        if (name == "rejects")
            reply.reject("bad args");
        // "forgets": the reply goes away unanswered
    });
    // A thrown exception's text, a rejection's text and a reply dropped unanswered each become the
    // error of one answer, and the value stays null in all three.
    for (const char *name : {"throws", "rejects", "forgets"})
        control->invokeMethod(name, Value(), 1000, answers.sink());
    ASSERT_EQ(answers.results.size(), 3u);
    EXPECT_EQ(answers.results[0].error, QString("Unknown TextField method: throws"));
    EXPECT_EQ(answers.results[1].error, QString("bad args"));
    EXPECT_EQ(answers.results[2].error, QString("Method handler gave no answer: forgets"));
    for (const MethodResult &r : answers.results)
        EXPECT_TRUE(r.value.isNull());

    control->removeInvokeMethodListener(handle);
    // With the handler removed, even a 0 ms time-out produces an error naming type, id and method,
    // as in "TextField(10).x".
    control->invokeMethod("x", Value(), 0, answers.sink());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.results.size() == 4; }, 2000));
    EXPECT_EQ(answers.results[3].error, QString("Timeout waiting for invoke method listener for TextField(10).x"));
}

TEST_F(ControlMethodsTest, AnswersLaterWhenTheHandlerAnswersLater)
{
    // The reply is copied out of the handler and answered later. The copies share one answer, so
    // the second resolve is ignored, and dropping the last copy after resolving adds no "no
    // answer" error.
    std::optional<MethodReply> held;
    control->addInvokeMethodListener([&](const QString &, const Value &, MethodReply reply) { held = reply; });
    control->invokeMethod("take_screenshot", Value(), 1000, answers.sink());
    EXPECT_TRUE(answers.results.empty());
    held->resolve(Value::bytes(std::string_view("png")));
    held->resolve(Value("again"));
    held.reset();
    ASSERT_EQ(answers.results.size(), 1u) << "exactly one answer";
    EXPECT_EQ(answers.results[0].value, Value::bytes(std::string_view("png")));
}

TEST_F(ControlMethodsTest, WithoutAHandlerItTimesOutOnce)
{
    control->invokeMethod("focus", Value(), 20, answers.sink());
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.results[0].error, QString("Timeout waiting for invoke method listener for TextField(10).focus"));
    // A handler that comes after the time-out does not answer the call a second time.
    control->addInvokeMethodListener([](const QString &, const Value &, MethodReply reply) { reply.resolve(1); });
    QTest::qWait(20);
    EXPECT_EQ(answers.results.size(), 1u);
}

TEST_F(ControlMethodsTest, AHandlerRegisteredWithinTheTimeoutAnswers)
{
    // Both calls wait with no handler present. A handler added within the time-out answers each of
    // them, in the order the calls were made.
    control->invokeMethod("focus", Value(), 5000, answers.sink());
    control->invokeMethod("blur", Value(), 5000, answers.sink());
    EXPECT_TRUE(answers.results.empty());
    control->addInvokeMethodListener([](const QString &name, const Value &, MethodReply reply) { reply.resolve(Value(name)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.results.size() == 2; }, 2000));
    EXPECT_EQ(answers.results[0].value, "focus");
    EXPECT_EQ(answers.results[1].value, "blur");
}

} // namespace

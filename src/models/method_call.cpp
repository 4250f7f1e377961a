/*
 * Copies of a MethodReply share one State. answer passes the result to the sink at most once. When
 * the last copy drops the State unanswered, its destructor answers with an error naming the
 * method.
 */
#include "models/method_call.h"

struct MethodReply::State {
    MethodResultCallback sink;
    QString methodName;
    bool done = false;

    void answer(MethodResult result)
    {
        if (done)
            return;
        // `done` is set and the sink moved out first, so an answer given from inside the sink is a
        // no-op.
        done = true;
        MethodResultCallback s = std::move(sink);
        sink = nullptr;
        if (s)
            s(std::move(result));
    }

    ~State()
    {
        if (!done)
            answer(MethodResult::failure(QStringLiteral("Method handler gave no answer: %1").arg(methodName)));
    }
};

MethodReply::MethodReply(MethodResultCallback sink, QString methodName)
    : state_(std::make_shared<State>())
{
    state_->sink = std::move(sink);
    state_->methodName = std::move(methodName);
}

void MethodReply::resolve(Value value) const
{
    state_->answer(MethodResult::ok(std::move(value)));
}

void MethodReply::reject(QString error) const
{
    state_->answer(MethodResult::failure(std::move(error)));
}

bool MethodReply::answered() const
{
    return state_->done;
}

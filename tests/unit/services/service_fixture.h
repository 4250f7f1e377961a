#pragma once

// A service on a control of a live session (a scripted channel plays the Python side): method
// calls go through the control as the Python program's do, and the events the service sends are
// read from what the session sent.

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "protocol/message_bodies.h"
#include "render/mivo_service.h"
#include "support/json_value.h"
#include "support/scripted_channel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ServiceFixture : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend;
    ControlPtr control;
    std::unique_ptr<MivoService> service;

    void SetUp() override
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("http://127.0.0.1:8550/app/");
        o.channelBuilder = scriptedChannelBuilder(script);
        o.printOutput = [](const QString &) {};
        backend = std::make_unique<MivoBackend>(o);
        backend->onRouteUpdated("/");
        backend->updatePageSize(QSizeF(800, 600));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !script->sentOf(MessageAction::registerClient).empty(); }, 2000));
        script->current->deliver(Message{MessageAction::registerClient,
                                         jsonMap(R"({"session_id": null, "page_patch": {}, "error": null})")});
    }

    void TearDown() override
    {
        if (service)
            service->dispose();
        service.reset();
        control.reset();
    }

    // A control of `type` with the properties `props` (JSON), id 50.
    Control &makeControl(const char *type, const char *props = "{}")
    {
        ValueMap map = jsonMap(props);
        map.insert("_c", Value(type));
        map.insert("_i", Value(50));
        control = Control::fromMap(map, backend.get());
        return *control;
    }

    // Starts `made` as the service of the control.
    template <typename S> S &start(S *made)
    {
        service.reset(made);
        service->init();
        return *made;
    }

    // Changes properties of the control as a patch from Python would, and tells the service.
    void change(const char *props)
    {
        control->update(jsonMap(props), false);
        service->update();
    }

    MethodResult call(const QString &name, const char *args = "{}", int timeoutMs = 5000)
    {
        std::optional<MethodResult> result;
        control->invokeMethod(name, json(args), timeoutMs, [&](MethodResult r) { result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, timeoutMs + 1000)) << name.toStdString();
        return result.value_or(MethodResult::failure(QStringLiteral("no answer")));
    }

    // The answer of a call that must succeed.
    Value ok(const QString &name, const char *args = "{}")
    {
        const MethodResult r = call(name, args);
        EXPECT_FALSE(r.error) << name.toStdString() << ": " << r.error.value_or(QString()).toStdString();
        return r.value;
    }

    // The error text of a call that must fail.
    QString failure(const QString &name, const char *args = "{}")
    {
        const MethodResult r = call(name, args);
        EXPECT_TRUE(r.error) << name.toStdString() << " answered " << r.value.toDebugString();
        return r.error.value_or(QString());
    }

    // The data of the events `name` sent for the control so far.
    std::vector<Value> events(const char *name) const
    {
        std::vector<Value> out;
        for (const Message &m : script->sentOf(MessageAction::controlEvent)) {
            const Value payload(m.payload);
            if (payload["target"].toInt() == 50 && payload["name"] == name)
                out.push_back(payload["data"]);
        }
        return out;
    }
};

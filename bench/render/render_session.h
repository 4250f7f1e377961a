#pragma once

// The harbolt side of the rendering benchmark: a session fed by a scripted channel, its page
// content shown by a ControlTreeView in an offscreen window, and the column trees it renders.

#include "backend/mivo_backend.h"
#include "bench_measure.h"
#include "protocol/value.h"
#include "support/scripted_channel.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdint>
#include <memory>

class ControlTreeView;

class RenderSession {
public:
    RenderSession();
    ~RenderSession();
    RenderSession(const RenderSession &) = delete;
    RenderSession &operator=(const RenderSession &) = delete;

    void deliver(const Message &m);
    void patch(int64_t id, ValueList patch);
    // A frame, then the event loop's turn, as between two packets of a session.
    void frame();
    MivoBackend &backend() { return *backend_; }
    ControlTreeView &view() { return *view_; }
    QQuickWindow &window() { return window_; }

private:
    std::shared_ptr<ScriptedChannel::Script> script_ = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend_;
    QQmlEngine engine_;
    QQuickWindow window_;
    ControlTreeView *view_ = nullptr;
};

// A "Column" (id 10) of n "Text" controls (ids from 100) with texts "Item <i>".
ValueMap textColumn(int n);
// A "Column" (id 10) of n red 20 × 20 "Container"s (ids from 100).
ValueMap containerColumn(int n);
// A "Column" (id 10) of n "Container"s (ids from 100) with a red "bgcolor", each holding a "Text"
// (ids from 20 000) with the text "Item <i>" as its "content".
ValueMap containerTextColumn(int n);

// The column arrives as the page's content in one patch and is rendered once.
FirstFrame renderColumn(RenderSession &s, const ValueMap &column, int n);

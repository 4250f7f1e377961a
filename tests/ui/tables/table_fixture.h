#pragma once

// What the table tests share: the render fixture in a larger window, the tables' root items,
// clicks, presses and the events and updates sent for a control.

#include "controls/tables/data_table_item.h"
#include "controls/tables/data_table_row.h"
#include "controls/tables/expansion_panel_item.h"
#include "controls/tables/expansion_panel_list_item.h"
#include "controls/tables/expansion_tile_item.h"
#include "kit/content_slot.h"
#include "protocol/message_bodies.h"
#include "render/control_widget.h"
#include "support/render_fixture.h"

#include <QTest>

#include <string>
#include <vector>

class TableTest : public RenderTest {
protected:
    void SetUp() override
    {
        start({}, QSize(800, 600));
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
    }

    // Shows `controls` (a JSON list body) in a column with id 10.
    Control *column(const std::string &controls)
    {
        return show(R"({"_c": "TestColumn", "_i": 10, "controls": [)" + controls + "]}");
    }

    template <typename T> T *item(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<T *>(w->element()) : nullptr;
    }

    // The data of the events `name` sent for control `id`, in order.
    std::vector<Value> sent(int64_t id, const QString &name) const
    {
        std::vector<Value> out;
        for (const ControlEventBody &e : events(name))
            if (e.target == id)
                out.push_back(e.data);
        return out;
    }
    // The values of `name` written back for control `id`, in order.
    std::vector<Value> written(int64_t id, const char *name) const
    {
        std::vector<Value> out;
        for (const Message &m : script->sentOf(MessageAction::updateControl)) {
            const UpdateControlBody body = UpdateControlBody::fromJson(m.payload);
            if (body.id == id && body.props.contains(name))
                out.push_back(body.props.value(name));
        }
        return out;
    }

    // `local` in `item` in window coordinates.
    QPoint at(const QQuickItem *item, QPointF local) const { return item->mapToScene(local).toPoint(); }
    void clickAt(QPoint p)
    {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, p);
        grab();
    }
};

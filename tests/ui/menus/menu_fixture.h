#pragma once

// What the menu tests share: the render fixture in a window large enough for menus, the open
// popups, the entries of a menu, clicks and keys, and the events sent.

#include "controls/menus/menu_popup.h"
#include "controls/menus/popup_entry_row.h"
#include "protocol/message_bodies.h"
#include "render/control_widget.h"
#include "render/popup_layer.h"
#include "support/render_fixture.h"

#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

class MenuTest : public RenderTest {
protected:
    void SetUp() override
    {
        start({}, QSize(640, 480));
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
    }

    // Shows `controls` (a JSON list body) in a column with id 10.
    Control *column(const std::string &controls)
    {
        return show(R"({"_c": "TestColumn", "_i": 10, "controls": [)" + controls + "]}");
    }

    QQuickItem *element(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? w->element() : nullptr;
    }
    template <typename T> T *elementAs(int64_t id) const { return qobject_cast<T *>(element(id)); }

    std::vector<Popup *> popups() const { return PopupLayer::of(window.get())->openPopups(); }
    MenuPopup *topMenu() const
    {
        const std::vector<Popup *> open = popups();
        return open.empty() ? nullptr : qobject_cast<MenuPopup *>(open.back());
    }
    QRectF sceneRect(const QQuickItem *item) const { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }

    // The data of the events `name` sent for control `id`, in order.
    std::vector<Value> sent(int64_t id, const QString &name) const
    {
        std::vector<Value> out;
        for (const ControlEventBody &e : events(name))
            if (e.target == id)
                out.push_back(e.data);
        return out;
    }

    void clickAt(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window.get(), button, {}, at.toPoint());
        grab();
    }
    void clickItem(const QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        clickAt(sceneRect(item).center(), button);
    }
    void clickControl(int64_t id, Qt::MouseButton button = Qt::LeftButton) { clickAt(geometryOf(id).center(), button); }
    void hover(QPointF at)
    {
        QTest::mouseMove(window.get(), at.toPoint());
        grab();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), Qt::Key(k), modifiers);
        grab();
    }
    void focusWindow()
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

inline bool nearColor(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

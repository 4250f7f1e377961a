#pragma once

// What the toggle tests share: the render fixture, the element of a control and its values, the
// updates written back, clicks and keys at a control, and color helpers.

#include "protocol/message_bodies.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "support/render_fixture.h"

#include <gmock/gmock.h>

#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

class ToggleTest : public RenderTest {
protected:
    void SetUp() override
    {
        start({}, QSize(480, 360));
        // The pointer away from where the controls are shown: nothing starts hovered.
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
    QVariant shown(int64_t id, const char *name = "value") const { return element(id)->property(name); }
    const Value &stored(int64_t id, const char *name = "value") const { return backend->findControl(id)->value(name); }

    // The values of `name` written back for control `id`, in order.
    std::vector<Value> written(int64_t id, const char *name = "value") const
    {
        std::vector<Value> out;
        for (const Message &m : script->sentOf(MessageAction::updateControl)) {
            const UpdateControlBody body = UpdateControlBody::fromJson(m.payload);
            if (body.id == id && body.props.contains(name))
                out.push_back(body.props.value(name));
        }
        return out;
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

    // A click at `at` (window coordinates), then a frame.
    void clickAt(QPointF at)
    {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint());
        grab();
    }
    // A click `dx` from the left edge of control `id`, at its vertical middle.
    void clickControl(int64_t id, double dx)
    {
        const QRectF r = geometryOf(id);
        clickAt(QPointF(r.left() + dx, r.center().y()));
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(window.get(), k);
        grab();
    }
    void focusWindow()
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Tabs until control `id` holds the focus.
    void tabTo(int64_t id)
    {
        focusWindow();
        for (int i = 0; i < 10; ++i) {
            QQuickItem *focus = window->activeFocusItem();
            for (QQuickItem *p = focus; p; p = p->parentItem())
                if (p == element(id))
                    return;
            key(Qt::Key_Tab);
        }
        FAIL() << "control " << id << " never took the focus";
    }

    QColor pixel(const QImage &image, QPointF at) const { return image.pixelColor(at.toPoint()); }
    ThemeObject *themeOf(int64_t id) const { return widgetOf(id)->theme(); }
};

inline bool near(const QColor &a, const QColor &b, int tolerance = 4)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

MATCHER_P(NearColor, expected, "")
{
    *result_listener << "is " << arg.name(QColor::HexArgb).toStdString() << ", expected "
                     << QColor(expected).name(QColor::HexArgb).toStdString();
    return near(arg, expected);
}

inline std::string jsonText(const Value &v)
{
    if (v.isNull())
        return "null";
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    if (v.isInt())
        return std::to_string(v.toInt());
    if (v.isDouble())
        return std::to_string(v.toDouble());
    if (v.isString())
        return "\"" + std::string(v.stringView()) + "\"";
    return "?";
}

#pragma once

// What the navigation tests share: the render fixture with the real "AppBar" element (the common
// test extension shows a box for that type), the element of a control, the values written back,
// the events sent, clicks, and color helpers.

#include "protocol/message_bodies.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "support/render_fixture.h"

#include <gmock/gmock.h>

#include <QTest>

#include <string>
#include <vector>

// The test extension, less its stand-in for the app bar.
class NavigationTestExtension : public TestExtension {
public:
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override
    {
        if (control.type() == "AppBar")
            return std::nullopt;
        return TestExtension::createWidget(key, control);
    }
};

inline void useRealAppBar(MivoAppOptions &o)
{
    o.extensions = {std::make_shared<NavigationTestExtension>()};
}

class NavigationTest : public RenderTest {
protected:
    void SetUp() override
    {
        start(useRealAppBar, QSize(480, 360));
        // The pointer away from the controls: nothing starts hovered.
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
    }

    QQuickItem *element(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? w->element() : nullptr;
    }
    template <typename T> T *elementAs(int64_t id) const { return qobject_cast<T *>(element(id)); }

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
    // The data of the events `name` sent for control `id`, in order.
    std::vector<Value> sent(int64_t id, const QString &name) const
    {
        std::vector<Value> out;
        for (const ControlEventBody &e : events(name))
            if (e.target == id)
                out.push_back(e.data);
        return out;
    }
    std::vector<int64_t> sentIndexes(int64_t id, const QString &name) const
    {
        std::vector<int64_t> out;
        for (const Value &v : sent(id, name))
            out.push_back(v.isInt() ? v.toInt() : -999);
        return out;
    }

    // A click at the centre of `item`, then a frame.
    void clickItem(const QQuickItem *item)
    {
        ASSERT_TRUE(item);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint());
        grab();
    }
    QRectF sceneRect(const QQuickItem *item) const { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }
    ThemeObject *themeOf(int64_t id) const { return widgetOf(id)->theme(); }
};

inline bool nearColor(const QColor &a, const QColor &b, int tolerance = 4)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

MATCHER_P(NearColor, expected, "")
{
    *result_listener << "is " << arg.name(QColor::HexArgb).toStdString() << ", expected "
                     << QColor(expected).name(QColor::HexArgb).toStdString();
    return nearColor(arg, expected);
}

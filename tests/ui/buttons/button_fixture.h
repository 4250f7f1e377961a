#pragma once

// What the button tests share: the render fixture with the icon fonts, a stub URL opener that
// records what it was asked (and how many events had been sent by then), method calls, the
// button item of a control, and color helpers.

#include "controls/buttons/button_item.h"
#include "kit/surface.h"
#include "render/control_widget.h"
#include "support/render_fixture.h"
#include "utils/icons.h"
#include "utils/url_value.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

class ButtonTest : public RenderTest {
protected:
    // What the URL opener was asked, with the number of events sent before it was.
    std::vector<std::pair<QString, size_t>> opened;

    void SetUp() override
    {
        start();
        ASSERT_TRUE(registerIconFonts());
        // The pointer away from where the controls are shown: nothing starts hovered.
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
        setUrlOpener([this](const QUrl &url, UrlLaunchMode) {
            opened.emplace_back(url.toString(), events().size());
            return true;
        });
    }
    void TearDown() override
    {
        setUrlOpener([](const QUrl &, UrlLaunchMode) { return false; });
        RenderTest::TearDown();
    }

    ButtonItem *button(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<ButtonItem *>(w->element()) : nullptr;
    }
    ThemeObject *themeOf(int64_t id) const { return widgetOf(id)->theme(); }

    MethodResult invoke(int64_t id, const QString &name, const std::string &args = "null")
    {
        std::optional<MethodResult> result;
        backend->findControl(id)->invokeMethod(name, json(args.c_str()), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        grab();
        return result.value_or(MethodResult::failure("no answer"));
    }

    void focusWindow()
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Moves the pointer away from everything and waits until `id` is no longer hovered.
    void leave(int64_t id)
    {
        // Two moves: a move to where the window already has the pointer delivers nothing.
        QTest::mouseMove(window.get(), QPoint(window->width() - 3, window->height() - 3));
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button(id)->hovered(); }, 2000));
    }
    void hover(int64_t id, QPoint at)
    {
        QTest::mouseMove(window.get(), at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button(id)->hovered(); }, 2000));
    }
};

inline std::string iconJson(int index = 4)
{
    return std::to_string(iconCode(IconSet::Material, index));
}

inline QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

// `top` over opaque `bottom`.
inline QColor blend(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

MATCHER_P2(NearColor, expected, tolerance, "")
{
    *result_listener << "is " << arg.name(QColor::HexArgb).toStdString() << ", expected "
                     << QColor(expected).name(QColor::HexArgb).toStdString();
    return near(arg, expected, tolerance);
}

#pragma once

// What the list, grid and page view tests share: rows of boxes, method calls that wait for their
// answer, and the element and its ControlWidgets.

#include "controls/lists/list_view_layout.h"
#include "support/render_fixture.h"

#include <QQuickItem>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// `count` boxes of `height`, ids from `firstId`; `extra(i)` adds properties to the i-th.
inline std::string rows(int count, int firstId, int height, const std::function<std::string(int)> &extra = {})
{
    std::ostringstream out;
    for (int i = 0; i < count; ++i)
        out << (i ? "," : "") << R"({"_c": "Box", "_i": )" << firstId + i << R"(, "box_height": )" << height
            << (extra ? extra(i) : std::string()) << "}";
    return out.str();
}

class ListFixture : public RenderTest {
protected:
    MethodResult invoke(int64_t id, const QString &name, const std::string &args)
    {
        std::optional<MethodResult> result;
        backend->findControl(id)->invokeMethod(name, json(args.c_str()), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        grab();
        return result.value_or(MethodResult::failure("no answer"));
    }

    ListViewLayout *list(int64_t id) const { return qobject_cast<ListViewLayout *>(layout(id)); }
    // The element of a list, grid or page view.
    LazyItemsLayout *layout(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<LazyItemsLayout *>(w->element()) : nullptr;
    }

    // The ControlWidgets of the list's rows that show a control (the built ones).
    std::set<ControlWidget *> rowWidgets(int64_t id) const
    {
        std::set<ControlWidget *> out;
        for (ControlWidget *w : layout(id)->builtWidgets())
            if (w->isVisible() && w->target())
                out.insert(w);
        return out;
    }

    // Every ControlWidget under the list's element, whatever holds it.
    int widgetsUnder(int64_t id) const
    {
        int n = 0;
        std::vector<QQuickItem *> stack{layout(id)};
        while (!stack.empty()) {
            QQuickItem *item = stack.back();
            stack.pop_back();
            n += qobject_cast<ControlWidget *>(item) != nullptr;
            for (QQuickItem *c : item->childItems())
                stack.push_back(c);
        }
        return n;
    }
};

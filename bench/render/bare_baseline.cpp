/*
 * Measures what a column of n plain Qt Quick items costs, from an empty engine and window up to
 * its first rendered frame. compiled turns QML source into a component owned by the engine, and
 * qmlOf picks the source for each BareItem. bareColumn first renders an empty Column, then makes
 * the n items from one component, times their creation, and grabs one frame while FramePhases
 * records when polishing ended. It returns heap and resident growth per item along with those
 * times.
 */
#include "bare_baseline.h"

#include "frame_phases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

namespace {

// create() may give no object, and qobject_cast gives null when the root is not a QQuickItem.
QQuickItem *makeItem(QQmlComponent &component)
{
    return qobject_cast<QQuickItem *>(component.create());
}

QQmlComponent *compiled(QQmlEngine &engine, const QByteArray &qml)
{
    // The engine is both the component's QML engine and its QObject parent, so the engine's
    // destruction at the end of bareColumn deletes every component made here.
    auto *component = new QQmlComponent(&engine, &engine);
    component->setData(qml, QUrl());
    // A failed compilation is only reported; the component is still returned.
    if (!component->isReady())
        std::fprintf(stderr, "bare baseline: %s\n", qPrintable(component->errorString()));
    return component;
}

const char *qmlOf(BareItem item)
{
    switch (item) {
    case BareItem::Text: return "import QtQuick\nText { text: \"Item\" }\n";
    case BareItem::Rectangle: return "import QtQuick\nRectangle { color: \"red\"; width: 20; height: 20 }\n";
    case BareItem::RectangleText:
        return "import QtQuick\nRectangle {\n    property alias text: label.text\n    color: \"red\"\n"
               "    width: label.implicitWidth\n    height: label.implicitHeight\n"
               "    Text { id: label; text: \"Item\" }\n}\n";
    }
    // This is only reached for a value outside the enum's three cases.
    return "";
}

} // namespace

FirstFrame bareColumn(BareItem item, int n)
{
    QQmlEngine engine;
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(1280, 720);
    std::unique_ptr<QQuickItem> column(makeItem(*compiled(engine, "import QtQuick\nColumn {}\n")));
    column->setParentItem(window.contentItem());
    window.show();
    // The empty Column is rendered before timing starts, so the window's own first-frame setup
    // falls outside the measured part.
    window.grabWindow();

    // Rectangle is the only source without a "text" property; RectangleText has one through its
    // alias.
    const bool text = item != BareItem::Rectangle;
    QQmlComponent *component = compiled(engine, qmlOf(item));
    QMetaProperty textProperty;
    FirstFrame f;
    const size_t residentBefore = residentBytes();
    const size_t before = heapInUse();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        // The text and the parent are set between beginCreate and completeCreate, so each item
        // completes already holding its text and sitting in the column.
        auto *o = qobject_cast<QQuickItem *>(component->beginCreate(engine.rootContext()));
        if (text) {
            if (i == 0)
                textProperty = o->metaObject()->property(o->metaObject()->indexOfProperty("text"));
            textProperty.write(o, QStringLiteral("Item %1").arg(i));
        }
        // The column becomes the QObject owner too, so the unique_ptr's deletion of the column
        // takes the items with it.
        o->setParent(column.get());
        o->setParentItem(column.get());
        component->completeCreate();
    }
    f.elementsMs = msSince(t);
    {
        FramePhases phases(window, t);
        window.grabWindow();
        QCoreApplication::processEvents();
        f.firstFrameMs = msSince(t);
        // Both figures are on timer t, so polish minus creation is the layout: polish ending at 30
        // ms after 22 ms of creation gives 8 ms. Without a synchronisation signal the layout is 0.
        f.layoutMs = phases.polishedMs() >= 0 ? phases.polishedMs() - f.elementsMs : 0;
    }
    f.heap = double(heapInUse() - before) / n;
    // The resident figure is computed in doubles, so a shrink shows as a negative number.
    f.resident = (double(residentBytes()) - double(residentBefore)) / n;
    return f;
}

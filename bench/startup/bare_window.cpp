// The baseline of the start-up benchmark: the least a Qt Quick app does before its first frame.
// A QQuickView with an empty scene, the same size as harbolt's window, which writes "First frame"
// to stderr when its first frame is on screen and quits soon after.

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.resize(1280, 720);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app,
        [] {
            std::fputs("First frame\n", stderr);
            std::fflush(stderr);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}

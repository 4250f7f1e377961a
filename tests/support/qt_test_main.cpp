// GoogleTest entry point for tests that need a Qt application object (event loop, timers,
// sockets, fonts, rendering), with the built-in services registered as the application does.
// Renders offscreen unless a platform is chosen explicitly.

#include "services/core_services.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerCoreServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

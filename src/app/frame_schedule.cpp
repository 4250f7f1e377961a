/*
 * Sets the update idle time to zero unless the environment already sets it.
 */
#include "app/frame_schedule.h"

#include <QByteArray>
#include <QtGlobal>

void scheduleFramesPromptly()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", QByteArrayLiteral("0"));
}

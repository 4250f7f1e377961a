#pragma once

// How the window schedules its frames. Qt's platform windows answer an update request after an
// idle time (QT_QPA_UPDATE_IDLE_TIME, 5 ms unless set) meant to gather several requests into one
// frame; for an app whose frames follow the program's answers that wait is most of the time from
// a click to the frame that shows its result. Requests made while one batch of events is handled
// are still gathered with no idle time: the frame comes on the next turn of the event loop.
// Animations keep their own timing (the animation driver's tick, or the display's refresh where
// the render loop has one). Call before the application object exists; a value set in the
// environment is kept.
void scheduleFramesPromptly();

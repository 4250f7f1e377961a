# Gestures and pointer input, drag and drop, dismissal, pan and zoom, rendered offscreen.
harbolt_qt_test(gestures_ui_tests
  support/test_line_host.cpp
  ui/gestures/gesture_detector_test.cpp
)
target_link_libraries(gestures_ui_tests PRIVATE Qt6::Test)

# Gestures and pointer input, drag and drop, dismissal, pan and zoom, rendered offscreen.
harbolt_qt_test(gestures_ui_tests
  support/test_line_host.cpp
  ui/gestures/gesture_detector_test.cpp
  ui/gestures/window_drag_area_test.cpp
  ui/gestures/keyboard_listener_test.cpp
  ui/gestures/drag_and_drop_test.cpp
  ui/gestures/dismissible_test.cpp
  ui/gestures/interactive_viewer_test.cpp
)
target_link_libraries(gestures_ui_tests PRIVATE Qt6::Test)

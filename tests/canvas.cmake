# The canvas, its shapes and the paint format, rendered offscreen.
harbolt_qt_test(canvas_paint_tests
  unit/utils/paint_format_test.cpp
)
harbolt_qt_test(canvas_ui_tests
  support/test_line_host.cpp
  ui/canvas/canvas_test.cpp
)
target_link_libraries(canvas_ui_tests PRIVATE Qt6::Test)

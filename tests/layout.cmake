# The layout controls (Row, Column, Stack, Container, ResponsiveRow, the single-child wrappers)
# and the scroll wrapper, rendered offscreen through the plain root.
harbolt_qt_test(layout_ui_tests
  support/test_line_host.cpp
  ui/layout/flex_layout_test.cpp
  ui/layout/box_layout_controls_test.cpp
  ui/layout/container_test.cpp
  ui/layout/backdrop_blur_test.cpp
)
target_link_libraries(layout_ui_tests PRIVATE Qt6::Test)

# The button controls, rendered offscreen through the plain root.
harbolt_qt_test(buttons_ui_tests
  support/test_line_host.cpp
  ui/buttons/material_button_test.cpp
  ui/buttons/icon_fab_chip_test.cpp
  ui/buttons/segmented_button_test.cpp
  ui/buttons/cupertino_segmented_test.cpp
)
target_link_libraries(buttons_ui_tests PRIVATE Qt6::Test)

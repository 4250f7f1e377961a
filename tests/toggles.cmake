# Checkboxes, radios, switches and sliders, rendered offscreen through the plain root.
harbolt_qt_test(toggles_ui_tests
  support/test_line_host.cpp
  ui/toggles/toggle_click_test.cpp
  ui/toggles/radio_test.cpp
  ui/toggles/slider_test.cpp
  ui/toggles/toggle_look_test.cpp
)
target_link_libraries(toggles_ui_tests PRIVATE Qt6::Test)

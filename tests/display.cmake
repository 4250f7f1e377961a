# The display controls (text, icon, avatar, card, dividers, progress indicators, placeholder,
# list tiles, selection area, semantics), rendered offscreen through the plain root.
harbolt_qt_test(display_ui_tests
  support/test_line_host.cpp
  ui/display/text_render_test.cpp
  ui/display/display_render_test.cpp
  ui/display/list_tile_test.cpp
  ui/display/semantics_test.cpp
  ui/display/theme_globals_test.cpp
)
target_link_libraries(display_ui_tests PRIVATE Qt6::Test)

# App bars, navigation bars, rails, drawers and tabs, rendered offscreen through the plain root,
# and the app bar inside views (back and menu buttons, scrolling under it) against a stand-in
# Python side.
harbolt_qt_test(navigation_ui_tests
  support/test_line_host.cpp
  ui/navigation/bars_test.cpp
  ui/navigation/tabs_test.cpp
  ui/navigation/app_bar_view_test.cpp
)
target_link_libraries(navigation_ui_tests PRIVATE Qt6::Test)

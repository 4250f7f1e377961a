# Menu bars, popup menus and context menus, rendered offscreen through the plain root.
harbolt_qt_test(menus_ui_tests
  support/test_line_host.cpp
  ui/menus/popup_menu_test.cpp
  ui/menus/context_menu_test.cpp
  ui/menus/menu_bar_test.cpp
  ui/menus/cupertino_context_menu_test.cpp
)
target_link_libraries(menus_ui_tests PRIVATE Qt6::Test)

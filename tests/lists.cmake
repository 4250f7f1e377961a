# The list controls: the extent index of long lists, and ListView, GridView and PageView rendered
# offscreen through the plain root.
harbolt_unit_test(lists_unit_tests
  unit/lists/extent_index_test.cpp
)
harbolt_qt_test(lists_ui_tests
  support/test_line_host.cpp
  ui/lists/list_view_test.cpp
  ui/lists/list_view_reverse_test.cpp
  ui/lists/list_scrollbar_test.cpp
  ui/lists/list_view_accessible_test.cpp
  ui/lists/list_view_keys_test.cpp
  ui/lists/reorderable_list_test.cpp
  ui/lists/grid_view_test.cpp
  ui/lists/page_view_test.cpp
)
target_link_libraries(lists_ui_tests PRIVATE Qt6::Test)

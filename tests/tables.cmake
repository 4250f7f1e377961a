# Data tables, expansion tiles and expansion panels.
harbolt_qt_test(tables_ui_tests
  support/test_line_host.cpp
  ui/tables/data_table_test.cpp
  ui/tables/expansion_test.cpp
)
target_link_libraries(tables_ui_tests PRIVATE Qt6::Test)

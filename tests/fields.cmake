# The text input controls, rendered offscreen through the plain root.
harbolt_qt_test(fields_ui_tests
  support/test_line_host.cpp
  ui/fields/field_formatters_test.cpp
  ui/fields/text_field_test.cpp
  ui/fields/search_and_autocomplete_test.cpp
)
target_link_libraries(fields_ui_tests PRIVATE Qt6::Test)

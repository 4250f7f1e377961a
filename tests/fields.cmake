# The text input controls: the edit rules as a table.
harbolt_unit_test(fields_ui_tests
  ui/fields/field_formatters_test.cpp
)

# Dialogs, bottom sheets, snack bars, banners and action sheets.
harbolt_qt_test(dialogs_ui_tests
  support/test_line_host.cpp
  ui/dialogs/dialog_test.cpp
  ui/dialogs/notice_test.cpp
)
target_link_libraries(dialogs_ui_tests PRIVATE Qt6::Test)

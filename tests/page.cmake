# The page, its views and navigator, page methods and nested applications, against a stand-in
# Python side over TCP, rendered offscreen.
harbolt_qt_test(page_ui_tests
  support/test_line_host.cpp
  ui/page/page_test.cpp
  ui/page/semantics_debugger_test.cpp
)
target_link_libraries(page_ui_tests PRIVATE Qt6::Test)

# The window service on a real X server with a window manager (Xvfb + openbox): maximize,
# minimize and focus only change with a window manager. One CTest entry runs the whole program.
harbolt_x_server_test(window_manager_tests support/test_line_host.cpp ui/page/window_manager_test.cpp)

# The page, its views and navigator, page methods and nested applications, against a stand-in
# Python side over TCP, rendered offscreen.
harbolt_qt_test(page_ui_tests
  support/test_line_host.cpp
  ui/page_test.cpp
)
target_link_libraries(page_ui_tests PRIVATE Qt6::Test)

# The window service on a real X server with a window manager (Xvfb + openbox): maximize,
# minimize and focus only change with a window manager. One CTest entry runs the whole program.
add_executable(window_manager_tests support/test_line_host.cpp ui/window_manager_test.cpp)
target_link_libraries(window_manager_tests PRIVATE harbolt_lib GTest::gtest harbolt_qt_test_main Qt6::Test)
target_include_directories(window_manager_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(window_manager_tests PRIVATE HARBOLT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
set_target_properties(window_manager_tests PROPERTIES AUTOMOC ON)
add_test(NAME window_manager_tests
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/support/run_with_window_manager.sh $<TARGET_FILE:window_manager_tests>)
set_tests_properties(window_manager_tests PROPERTIES TIMEOUT 180)

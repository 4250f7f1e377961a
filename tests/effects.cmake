# Effects that read or filter what is drawn (backdrop blur, color filter) on a GPU scene graph:
# Qt's offscreen platform draws with the software scene graph, which has no shader effects, so
# this program runs on a private X server (tests/support/run_with_window_manager.sh), where Qt
# draws with Mesa's OpenGL. One CTest entry runs the whole program. The backdrop blur tests also
# run offscreen, in layout_ui_tests, for the blur's software reader.
add_executable(effects_ui_tests support/test_line_host.cpp ui/color_filter_test.cpp ui/backdrop_blur_test.cpp)
target_link_libraries(effects_ui_tests PRIVATE harbolt_lib GTest::gtest harbolt_qt_test_main Qt6::Test)
target_include_directories(effects_ui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(effects_ui_tests PRIVATE HARBOLT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
set_target_properties(effects_ui_tests PROPERTIES AUTOMOC ON)
add_test(NAME effects_ui_tests
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/support/run_with_window_manager.sh $<TARGET_FILE:effects_ui_tests>)
set_tests_properties(effects_ui_tests PROPERTIES TIMEOUT 180)

find_package(Qt6 REQUIRED COMPONENTS Test WebSockets)

harbolt_qt_test(session_tests
  unit/control_test.cpp
)
target_link_libraries(session_tests PRIVATE Qt6::Test Qt6::WebSockets)

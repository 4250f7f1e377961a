find_package(Qt6 REQUIRED COMPONENTS Test WebSockets)

harbolt_qt_test(session_tests
  unit/control_test.cpp
  unit/control_methods_test.cpp
  unit/backend_test.cpp
  unit/packet_frame_reader_test.cpp
  unit/channel_test.cpp
  unit/backend/asset_source_test.cpp
)
target_link_libraries(session_tests PRIVATE Qt6::Test Qt6::WebSockets)

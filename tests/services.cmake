# The device services and sensors.

# A second process that writes into a preferences store (killed mid-way by the tests).
add_executable(preferences_writer unit/services/preferences_writer.cpp)
target_link_libraries(preferences_writer PRIVATE harbolt_lib)

harbolt_qt_test(device_services_tests
  unit/services/device_services_test.cpp
  unit/services/preferences_test.cpp
  unit/services/file_picker_test.cpp
  unit/services/url_sink.h
)
target_compile_definitions(device_services_tests PRIVATE PREFERENCES_WRITER="$<TARGET_FILE:preferences_writer>")
add_dependencies(device_services_tests preferences_writer)
target_link_libraries(device_services_tests PRIVATE Qt6::Test)

harbolt_qt_test(status_services_tests
  unit/services/sensor_services_test.cpp
  unit/services/status_services_test.cpp
)
target_link_libraries(status_services_tests PRIVATE Qt6::Test)

# Start-up, the embedded Python host and the boot screen.
harbolt_qt_test(app_tests
  unit/app/startup_test.cpp
)

# The embedded interpreter is process-wide, so its tests get a process of their own.
harbolt_qt_test(python_host_tests
  unit/app/python_host_test.cpp
)

harbolt_qt_test(boot_screen_tests
  ui/app/boot_screen_test.cpp
)

# The real executable in production mode with small packed programs.
add_test(NAME production_runtime
  COMMAND /usr/bin/python3 -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/app_e2e)
set_tests_properties(production_runtime PROPERTIES
  ENVIRONMENT "HARBOLT_BIN=$<TARGET_FILE:harbolt>"
  TIMEOUT 300)

find_package(Qt6 REQUIRED COMPONENTS Test)
foreach(t app_tests python_host_tests boot_screen_tests)
  target_link_libraries(${t} PRIVATE Qt6::Test)
endforeach()

# Route state, parser and deep links.
harbolt_qt_test(routing_tests
  unit/routing/route_state_test.cpp
)
target_link_libraries(routing_tests PRIVATE Qt6::Test)

# The service frame and the window service.
harbolt_qt_test(service_tests
  unit/services/window_service_test.cpp
)
target_link_libraries(service_tests PRIVATE Qt6::Test)

# The rendering framework (src/controls): factory, property access, ControlWidget and the common
# properties, the host contract.
harbolt_qt_test(render_unit_tests
  unit/controls/factory_test.cpp
  unit/controls/control_access_test.cpp
  unit/controls/event_payloads_test.cpp
)
target_link_libraries(render_unit_tests PRIVATE Qt6::Test)

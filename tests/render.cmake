# The rendering framework (src/controls): factory, property access, ControlWidget and the common
# properties, the host contract.
harbolt_qt_test(render_unit_tests
  unit/render/factory_test.cpp
  unit/render/control_access_test.cpp
  unit/render/common_properties_test.cpp
  unit/render/event_payloads_test.cpp
  unit/render/size_change_observer_test.cpp
  unit/render/page_state_test.cpp
  unit/render/family_layout_test.cpp
)
target_link_libraries(render_unit_tests PRIVATE Qt6::Test)

# Rendered offscreen: trees through the plain root, checked in grabbed images and sent events.
harbolt_qt_test(render_ui_tests
  support/test_line_host.cpp
  ui/render/render_basics_test.cpp
  ui/render/common_properties_render_test.cpp
  ui/render/host_contract_test.cpp
  ui/render/animation_test.cpp
  ui/render/tree_updates_test.cpp
)
target_link_libraries(render_ui_tests PRIVATE Qt6::Test)

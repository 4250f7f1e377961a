# The control kit. Unit tests of its C++ pieces (state styles, ...).
harbolt_qt_test(kit_unit_tests
  unit/kit/state_style_test.cpp
)

# The Surface (shapes, elevation shadows, state layers, focus ring, ripple), the Interaction
# (press, long press, hover, focus and keys, through the Containers that use it) and content cut
# to a shape, rendered offscreen through the plain root. The content clip's tests run on an X
# server too, in effects_ui_tests, for the mask shader.
harbolt_qt_test(kit_ui_tests
  support/test_line_host.cpp
  ui/kit/surface_test.cpp
  ui/kit/interaction_test.cpp
  ui/kit/content_clip_test.cpp
)
target_link_libraries(kit_ui_tests PRIVATE Qt6::Test)

# Slots, labels and content styles through a test-only element, and the Cupertino pieces,
# rendered offscreen through the plain root.
harbolt_qt_test(kit_slot_ui_tests
  support/test_line_host.cpp
  ui/kit/slot_test.cpp
)
target_link_libraries(kit_slot_ui_tests PRIVATE Qt6::Test)

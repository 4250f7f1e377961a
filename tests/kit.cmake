# The control kit. Unit tests of its C++ pieces (state styles, ...).
harbolt_qt_test(kit_unit_tests
  unit/kit/state_style_test.cpp
)

# Property decoders, theme and icon tables (src/utils).
harbolt_qt_test(decoder_tests
  unit/utils/scalars_test.cpp
  unit/utils/geometry_test.cpp
  unit/utils/colors_test.cpp
  unit/utils/decoration_test.cpp
  unit/utils/icons_test.cpp
  unit/utils/seed_scheme_test.cpp
  unit/utils/text_test.cpp
  unit/utils/states_test.cpp
  unit/utils/theme_test.cpp
  unit/utils/random_values_test.cpp
  unit/utils/image_blur_test.cpp
  unit/utils/rich_text_elide_test.cpp
  unit/utils/decoration_image_paint_test.cpp
)
target_compile_definitions(decoder_tests PRIVATE
  HARBOLT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HARBOLT_ICON_DATA="${HARBOLT_ICON_DATA}")

# Renders icons from each set through Qt Quick (offscreen) and checks the pixels; Icon controls
# through the render fixture.
harbolt_qt_test(icon_ui_tests support/test_line_host.cpp ui/display/icon_render_test.cpp)
target_link_libraries(icon_ui_tests PRIVATE Qt6::Test)

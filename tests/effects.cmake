# Effects that read or filter what is drawn (backdrop blur, color filter) on a GPU scene graph:
# Qt's offscreen platform draws with the software scene graph, which has no shader effects, so
# this program runs on a private X server, where Qt draws with Mesa's OpenGL. The backdrop blur
# tests also run offscreen, in layout_ui_tests, for the blur's software reader.
harbolt_x_server_test(effects_ui_tests support/test_line_host.cpp ui/layout/color_filter_test.cpp ui/layout/backdrop_blur_test.cpp)

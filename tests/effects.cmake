# Effects that read, filter or mask what is drawn (backdrop blur, color filter, content cut to a
# shape) on a GPU scene graph: Qt's offscreen platform draws with the software scene graph, which
# has no shader effects, so this program runs on a private X server, where Qt draws with Mesa's
# OpenGL. The backdrop blur and content clip tests also run offscreen (layout_ui_tests,
# kit_ui_tests), for their software paths.
harbolt_x_server_test(effects_ui_tests support/test_line_host.cpp ui/layout/color_filter_test.cpp
                      ui/layout/backdrop_blur_test.cpp ui/kit/content_clip_test.cpp)

# Shaders of the Qt Quick ShaderEffects: each GLSL source (Vulkan-style GLSL 440) is baked by Qt's
# shader baker, qsb, into one .qsb pack that holds SPIR-V, GLSL 100 es / 120 / 150, HLSL 5.0 and
# MSL 1.2, so that every Qt RHI backend finds its variant. qsb comes with Debian's
# qt6-shader-baker (scripts/setup.sh); calling it directly spares the Qt shader-tools development
# package that qt6_add_shaders would need.
set(_harbolt_qt_prefix "${QT6_INSTALL_PREFIX}")
if(NOT _harbolt_qt_prefix AND Qt6Core_DIR)
  get_filename_component(_harbolt_qt_prefix "${Qt6Core_DIR}/../../../.." ABSOLUTE)
endif()
find_program(HARBOLT_QSB qsb
  HINTS /usr/lib/qt6/bin
        "${_harbolt_qt_prefix}/${QT6_INSTALL_LIBEXECS}"
        "${_harbolt_qt_prefix}/${QT6_INSTALL_BINS}"
        "${_harbolt_qt_prefix}/libexec"
        "${_harbolt_qt_prefix}/bin"
  REQUIRED)

# harbolt_add_shaders(TARGET PREFIX FILES...): bakes each file into <name>.qsb and serves it from
# TARGET's resources as PREFIX/<name>.qsb (for example qrc:/Harbolt/shaders/color_filter.frag.qsb).
function(harbolt_add_shaders target prefix)
  set(outputs)
  foreach(source IN LISTS ARGN)
    get_filename_component(name "${source}" NAME)
    get_filename_component(source_path "${source}" ABSOLUTE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/shaders/${name}.qsb")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${HARBOLT_QSB}" --glsl "100 es,120,150" --hlsl 50 --msl 12 -o "${output}" "${source_path}"
      DEPENDS "${source_path}"
      COMMENT "Baking shader ${name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  qt_add_resources(${target} ${target}_shaders PREFIX "${prefix}" BASE "${CMAKE_CURRENT_BINARY_DIR}/shaders"
                   FILES ${outputs})
endfunction()

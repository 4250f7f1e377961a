# The icon tables: generated at build time from the icon fonts that scripts/setup.sh installs
# from npm into third_party/npm/node_modules. tools/gen_icon_tables.mjs writes icons.json (the
# data file that the C++ side and the Python package both read) and copies the fonts beside it;
# both are embedded in harbolt_lib as resources under :/harbolt/icons/.
find_program(NODE_EXECUTABLE node REQUIRED)
set(HARBOLT_NPM_MODULES "${PROJECT_SOURCE_DIR}/third_party/npm/node_modules" CACHE PATH
    "node_modules folder holding the icon font packages")
if(NOT EXISTS "${HARBOLT_NPM_MODULES}/material-icons" OR NOT EXISTS "${HARBOLT_NPM_MODULES}/framework7-icons")
  message(FATAL_ERROR "Icon fonts not found in ${HARBOLT_NPM_MODULES}: run scripts/setup.sh")
endif()

set(HARBOLT_ICON_DIR "${CMAKE_BINARY_DIR}/generated/icons" CACHE INTERNAL "")
set(HARBOLT_ICON_DATA "${HARBOLT_ICON_DIR}/icons.json" CACHE INTERNAL "")
set(icon_outputs
  ${HARBOLT_ICON_DATA}
  ${HARBOLT_ICON_DIR}/fonts/material-icons.woff2
  ${HARBOLT_ICON_DIR}/fonts/material-icons-outlined.woff2
  ${HARBOLT_ICON_DIR}/fonts/material-icons-round.woff2
  ${HARBOLT_ICON_DIR}/fonts/material-icons-sharp.woff2
  ${HARBOLT_ICON_DIR}/fonts/Framework7Icons-Regular.woff2)
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_icon_tables.mjs ${HARBOLT_NPM_MODULES} ${HARBOLT_ICON_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_icon_tables.mjs ${PROJECT_SOURCE_DIR}/third_party/npm/package-lock.json
  COMMENT "Generating the icon tables from the installed icon fonts"
  VERBATIM)
qt_add_resources(harbolt_lib harbolt_icons PREFIX /harbolt/icons BASE ${HARBOLT_ICON_DIR} FILES ${icon_outputs})

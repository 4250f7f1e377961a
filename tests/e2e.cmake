# The Python side: the mivo package's own tests (tests/python, against a stand-in client) and the
# end-to-end tests (tests/e2e) that drive the real harbolt executable, offscreen, with apps written
# with mivo. Both run on Debian's interpreter, which has msgpack and pytest; the package runs from
# the source tree.
harbolt_unit_test(build_settings_tests unit/build_settings_file_test.cpp)

# The UI automation driver behind the "Tester" service, on an offscreen window.
harbolt_qt_test(tester_tests unit/services/tester_service_test.cpp)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(tester_tests PRIVATE Qt6::Test)

set(HARBOLT_TEST_PYTHON /usr/bin/python3)
set(harbolt_python_test_env
  "MIVO_HARBOLT=$<TARGET_FILE:harbolt>"
  "MIVO_ICONS_FILE=${HARBOLT_ICON_DATA}"
  "PYTHONDONTWRITEBYTECODE=1"
  "QT_QPA_PLATFORM=offscreen")

add_test(NAME mivo_python
  COMMAND ${HARBOLT_TEST_PYTHON} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/python)
add_test(NAME e2e
  COMMAND ${HARBOLT_TEST_PYTHON} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
set_tests_properties(mivo_python e2e PROPERTIES ENVIRONMENT "${harbolt_python_test_env}" TIMEOUT 600)

# The Python side: the mivo package's own tests (tests/python, against a stand-in client). They run
# on Debian's interpreter, which has msgpack and pytest; the package runs from the source tree. The
# settings file a packed app carries is read by the C++ start-up code, tested here too.
harbolt_unit_test(build_settings_tests unit/build_settings_file_test.cpp)

set(HARBOLT_TEST_PYTHON /usr/bin/python3)
set(harbolt_python_test_env
  "MIVO_HARBOLT=$<TARGET_FILE:harbolt>"
  "MIVO_ICONS_FILE=${HARBOLT_ICON_DATA}"
  "PYTHONDONTWRITEBYTECODE=1"
  "QT_QPA_PLATFORM=offscreen")

add_test(NAME mivo_python
  COMMAND ${HARBOLT_TEST_PYTHON} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/python)
set_tests_properties(mivo_python PROPERTIES ENVIRONMENT "${harbolt_python_test_env}" TIMEOUT 600)

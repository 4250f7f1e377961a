# The Python side and the end-to-end tests. The settings file a packed app carries is read by
# the C++ start-up code, tested here.
harbolt_unit_test(build_settings_tests unit/build_settings_file_test.cpp)

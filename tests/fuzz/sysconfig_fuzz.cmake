# The system configuration file's parser. Its source is compiled into the fuzzer itself, so the
# fuzzer's coverage instrumentation reaches it.
tabulox_add_fuzzer(sysconfig_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sysconfig_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/reg_file.cpp)
target_include_directories(sysconfig_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/platform)

# The music's command-string layer, fuzzed on its own: its source is built into the fuzzer, so
# libFuzzer sees its branches.
tabulox_add_fuzzer(mci_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mci_fuzz.cpp ${PROJECT_SOURCE_DIR}/sound/mci.cpp)
target_include_directories(mci_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/sound)

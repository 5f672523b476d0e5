# The sound font trimming (a font's preset data and a tune's programs), its source built into the
# fuzzer so that libFuzzer sees its branches.
tabulox_add_fuzzer(sound_font_trim_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_font_trim_fuzz.cpp ${PROJECT_SOURCE_DIR}/sound/backend/sound_font_trim.cpp)
target_include_directories(sound_font_trim_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/sound/backend)

# The fuzz targets' bodies as a library: linked into the libFuzzer executables and into
# fuzz_tests, which replays the seed corpus and the saved crashes through them. Included by
# fuzz/ and by tests/, which may both be configured.
if(NOT TARGET golf_fuzz_bodies)
  add_library(golf_fuzz_bodies STATIC
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_entry_keys.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_key_decoding.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_load_index.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_number_parse.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_record_round_trip.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_targets.cpp)
  target_link_libraries(golf_fuzz_bodies PUBLIC golf_console golf_store)
endif()

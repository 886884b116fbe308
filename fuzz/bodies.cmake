# The fuzz targets' bodies as a library: linked into the libFuzzer executables and into
# golf_tests, which replays the seed corpus and the saved crashes through them.
if(NOT TARGET golf_fuzz_bodies)
  file(GLOB GOLF_FUZZ_BODY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
  list(FILTER GOLF_FUZZ_BODY_SOURCES EXCLUDE REGEX "fuzz_main\\.cpp$")
  add_library(golf_fuzz_bodies STATIC ${GOLF_FUZZ_BODY_SOURCES})
  target_link_libraries(golf_fuzz_bodies PUBLIC golf_console golf_store)
endif()

# Included by the root with the tests: golf_tests replays fuzz/corpus and fuzz/regressions
# through the fuzz bodies (no clang needed), and ctest runs each libFuzzer target for a few
# seconds where clang's fuzzer runtime is present (skipped, with a message, where not).
include(${CMAKE_SOURCE_DIR}/fuzz/bodies.cmake)
target_link_libraries(golf_tests PRIVATE golf_fuzz_bodies)
target_compile_definitions(golf_tests PRIVATE GOLF_FUZZ_DATA="${CMAKE_SOURCE_DIR}/fuzz")

add_test(NAME fuzz_short
         COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_fuzz.sh --seconds 3 ${CMAKE_BINARY_DIR}/fuzz-clang)
set_tests_properties(fuzz_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)

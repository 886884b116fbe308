# Included by tests/: fuzz_tests replays fuzz/corpus and fuzz/regressions through the fuzz
# bodies (no clang needed), and ctest runs each libFuzzer target for a few seconds where
# clang's fuzzer runtime is present (skipped, with a message, where not).
include(${PROJECT_SOURCE_DIR}/fuzz/bodies.cmake)
golf_add_tests(fuzz_tests ${PROJECT_SOURCE_DIR}/tests/fuzz_regression_test.cpp
  LINK golf_fuzz_bodies)
target_compile_definitions(fuzz_tests PRIVATE GOLF_FUZZ_DATA="${PROJECT_SOURCE_DIR}/fuzz")

add_test(NAME fuzz_short
         COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run_fuzz.sh --seconds 3 ${CMAKE_BINARY_DIR}/fuzz-clang)
set_tests_properties(fuzz_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)

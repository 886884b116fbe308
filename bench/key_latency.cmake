# The key latency benchmark: golf browsing 1000 golfers against a minimal curses program that
# echoes the key, both on a pseudo-terminal. Included by bench/CMakeLists.txt.
add_executable(golf_bench_echo_key ${CMAKE_CURRENT_LIST_DIR}/echo_key.cpp)
target_include_directories(golf_bench_echo_key PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(golf_bench_echo_key PRIVATE ${CURSES_LIBRARIES})

add_executable(golf_key_latency ${CMAKE_CURRENT_LIST_DIR}/key_latency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pty_program.cpp ${CMAKE_CURRENT_LIST_DIR}/thousand_golfers.cpp)
target_link_libraries(golf_key_latency PRIVATE golf_store util)
target_compile_definitions(golf_key_latency PRIVATE
  GOLF_BINARY="$<TARGET_FILE:golf>"
  ECHO_KEY_BINARY="$<TARGET_FILE:golf_bench_echo_key>")
add_dependencies(golf_key_latency golf golf_bench_echo_key)

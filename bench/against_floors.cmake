# golf against the floors: the floors' programs and the program that measures both, each on a
# pseudo-terminal. Included by bench/CMakeLists.txt.
foreach(floor echo_floor start_up_floor)
  add_executable(golf_bench_${floor} ${CMAKE_CURRENT_LIST_DIR}/${floor}.cpp)
  target_include_directories(golf_bench_${floor} PRIVATE ${CURSES_INCLUDE_DIRS})
  target_link_libraries(golf_bench_${floor} PRIVATE ${CURSES_LIBRARIES})
endforeach()

add_executable(golf_against_floors
  ${CMAKE_CURRENT_LIST_DIR}/against_floors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/figure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golf_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golfer_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_latency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proc_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pty_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up_runs.cpp)
target_link_libraries(golf_against_floors PRIVATE golf_app util)
target_compile_definitions(golf_against_floors PRIVATE
  GOLF_BINARY="$<TARGET_FILE:golf>"
  ECHO_FLOOR_BINARY="$<TARGET_FILE:golf_bench_echo_floor>"
  START_UP_FLOOR_BINARY="$<TARGET_FILE:golf_bench_start_up_floor>")
add_dependencies(golf_against_floors golf golf_bench_echo_floor golf_bench_start_up_floor)

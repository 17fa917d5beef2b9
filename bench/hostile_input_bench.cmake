# Reading hostile inputs: a batch file of lines continued by ^, Lutris databases that never end.
add_executable(hostile_input_bench ${CMAKE_CURRENT_LIST_DIR}/hostile_input_bench.cpp)
target_link_libraries(hostile_input_bench PRIVATE vellicor_prefixes vellicor_data vellicor_settings
                                                  benchmark::benchmark)

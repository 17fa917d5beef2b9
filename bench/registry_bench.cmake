# Wine-made system.reg files of 2 and 20 MB: read, one value written, the file rewritten;
# the speed, and the heap taken per byte of the file. The rewrite in a new process is set against
# the floor of reading, writing, flushing and renaming the same bytes: ratio_wall and ratio_cpu.
add_executable(registry_bench ${CMAKE_CURRENT_LIST_DIR}/registry_bench.cpp)
target_compile_definitions(registry_bench PRIVATE
  VELLICOR_WINE_SYSTEM_REG="${PROJECT_SOURCE_DIR}/tests/platform/registry/data/system.reg")
target_link_libraries(registry_bench PRIVATE vellicor_platform vellicor_settings benchmark::benchmark)

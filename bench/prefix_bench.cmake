# Finding 100 prefixes of every kind in a fake home folder, each with a new prefix's registry.
add_executable(prefix_bench ${CMAKE_CURRENT_LIST_DIR}/prefix_bench.cpp
                            ${PROJECT_SOURCE_DIR}/tests/platform/prefixes/FakeHome.cpp)
target_include_directories(prefix_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/prefixes)
target_compile_definitions(prefix_bench PRIVATE
  VELLICOR_WINE_REG_DATA="${PROJECT_SOURCE_DIR}/tests/platform/registry/data")
find_package(SQLite3 REQUIRED)
target_link_libraries(prefix_bench PRIVATE vellicor_prefixes vellicor_data vellicor_settings
                                           SQLite::SQLite3 benchmark::benchmark)

# An edit through a running Wine server against Wine's own reg add; needs Wine at run time.
add_executable(wine_server_edit_bench ${CMAKE_CURRENT_LIST_DIR}/wine_server_edit_bench.cpp)
target_compile_definitions(wine_server_edit_bench PRIVATE
  VELLICOR_WINE_PREFIX_SCRIPT="${PROJECT_SOURCE_DIR}/tests/interop/wine_prefix.sh"
  VELLICOR_WINE_REG_DATA="${PROJECT_SOURCE_DIR}/tests/platform/registry/data")
target_link_libraries(wine_server_edit_bench PRIVATE vellicor_settings)
add_dependencies(wine_server_edit_bench vellicor)

# The command line's start against a plain C++ hello built by the same compiler.
add_executable(hello ${CMAKE_CURRENT_LIST_DIR}/hello.cpp)
add_executable(command_bench ${CMAKE_CURRENT_LIST_DIR}/command_bench.cpp)
target_compile_definitions(command_bench PRIVATE
  VELLICOR_WINE_REG_DATA="${PROJECT_SOURCE_DIR}/tests/platform/registry/data")
target_link_libraries(hello PRIVATE vellicor_settings)
target_link_libraries(command_bench PRIVATE vellicor_settings)
add_dependencies(command_bench hello vellicor)

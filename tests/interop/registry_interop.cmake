# Our registry files against real Wine, both ways, and a running server refusing writes.
add_executable(registry_interop_tool ${CMAKE_CURRENT_LIST_DIR}/registry_interop_tool.cpp)
target_link_libraries(registry_interop_tool PRIVATE vellicor_platform)

add_test(NAME registry_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/registry_interop.sh
          $<TARGET_FILE:registry_interop_tool>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/registry_interop)
set_tests_properties(registry_interop PROPERTIES
  LABELS interop FIXTURES_REQUIRED wine_prefix TIMEOUT 300)

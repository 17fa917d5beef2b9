# The Wine prefix the interop checks share, made fresh each run and removed afterwards.
add_test(NAME wine_prefix_setup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh setup ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME wine_prefix_cleanup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh cleanup ${CMAKE_BINARY_DIR}/wine-prefix)
set_tests_properties(wine_prefix_setup PROPERTIES
  LABELS interop FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix TIMEOUT 300)
set_tests_properties(wine_prefix_cleanup PROPERTIES
  LABELS interop FIXTURES_CLEANUP wine_prefix RESOURCE_LOCK wine_prefix TIMEOUT 60)

# Our registry files against real Wine, both ways, and a running server refusing writes.
add_executable(registry_interop_tool ${CMAKE_CURRENT_LIST_DIR}/registry_interop_tool.cpp)
target_link_libraries(registry_interop_tool PRIVATE vellicor_platform)

add_test(NAME registry_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/registry_interop.sh
          $<TARGET_FILE:registry_interop_tool>
          ${CMAKE_BINARY_DIR}/wine-prefix
          ${CMAKE_CURRENT_BINARY_DIR}/registry_interop)
set_tests_properties(registry_interop PROPERTIES
  LABELS interop FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_prefix TIMEOUT 300)

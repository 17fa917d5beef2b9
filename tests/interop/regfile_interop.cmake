# Our .reg reader on the files Wine's regedit exports.
add_executable(regfile_interop_tool ${CMAKE_CURRENT_LIST_DIR}/regfile_interop_tool.cpp)
target_link_libraries(regfile_interop_tool PRIVATE vellicor_data vellicor_settings)

add_test(NAME regfile_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/regfile_interop.sh
          $<TARGET_FILE:regfile_interop_tool>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/regfile_interop)
set_tests_properties(regfile_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77
  TIMEOUT 300)

# Server files as published, against Wine's regedit and cmd.
file(GLOB serverFiles ${PROJECT_SOURCE_DIR}/tests/data/regfiles/*)
add_test(NAME server_files_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/server_files_interop.sh
          $<TARGET_FILE:regfile_interop_tool>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/server_files_interop
          ${serverFiles})
set_tests_properties(server_files_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77
  TIMEOUT 300)

# The command line's import of the lists Wine's regedit exports.
add_test(NAME cli_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli_interop.sh
          $<TARGET_FILE:vellicor>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/cli_interop
          ${PROJECT_SOURCE_DIR}/tests/data/regfiles)
set_tests_properties(cli_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77
  TIMEOUT 300)

# The same commands while a Wine server holds the prefix.
add_test(NAME cli_server_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli_server_interop.sh
          $<TARGET_FILE:vellicor>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/cli_server_interop)
set_tests_properties(cli_server_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77
  TIMEOUT 300)

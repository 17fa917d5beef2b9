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

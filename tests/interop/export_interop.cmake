# Wine's regedit imports our registry export: the value it makes holds the bytes the
# registry gateway value holds, and a Diablo II export also sets CmdLine and BNETIP.
add_executable(gateway_export_tool ${CMAKE_CURRENT_LIST_DIR}/gateway_export_tool.cpp)
target_link_libraries(gateway_export_tool PRIVATE vellicor_data vellicor_settings)

add_test(NAME export_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/export_interop.sh
          $<TARGET_FILE:gateway_export_tool>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/export_interop)
set_tests_properties(export_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  TIMEOUT 180)

# The BNETIP line read by regedit in a Chinese locale, where GBK lead bytes pair with what follows.
add_test(NAME export_gbk_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/export_gbk_interop.sh
          $<TARGET_FILE:gateway_export_tool>
          ${wineTestPrefixes}
          ${CMAKE_CURRENT_BINARY_DIR}/export_gbk_interop)
set_tests_properties(export_gbk_interop PROPERTIES
  LABELS interop
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77
  TIMEOUT 300)

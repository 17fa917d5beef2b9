# The Windows programs: vellicor.exe is the window, so a double-click opens no console, and
# vellicor.com beside it is the command line, which a console's `vellicor list` finds first (the
# system tries .com before .exe). Both carry the icon, the version and the manifest. The portable
# zip holds the two and a short 说明.txt.
set(VELLICOR_WINDOWS_ASSETS ${PROJECT_SOURCE_DIR}/assets/windows)
set(VELLICOR_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/icons/vellicor.ico)
set(VELLICOR_MANIFEST_FILE ${VELLICOR_WINDOWS_ASSETS}/vellicor.manifest)

function(vellicor_windows_resources target file_name description)
  set(VELLICOR_RC_NAME ${file_name})
  set(VELLICOR_RC_DESCRIPTION ${description})
  configure_file(${VELLICOR_WINDOWS_ASSETS}/vellicor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${VELLICOR_ICON_FILE} ${VELLICOR_MANIFEST_FILE})
endfunction()

set_target_properties(vellicor PROPERTIES SUFFIX .com)
vellicor_windows_resources(vellicor vellicor.com "Vellicor 命令行")
set_target_properties(vellicor-window PROPERTIES OUTPUT_NAME vellicor WIN32_EXECUTABLE ON)
vellicor_windows_resources(vellicor-window vellicor.exe "Vellicor Gateway 列表编辑器")

set(VELLICOR_ZIP_DIR ${PROJECT_BINARY_DIR}/package/Vellicor-${PROJECT_VERSION})
set(VELLICOR_ZIP ${PROJECT_BINARY_DIR}/Vellicor-${PROJECT_VERSION}-windows-x64.zip)
configure_file(${VELLICOR_WINDOWS_ASSETS}/说明.txt.in ${VELLICOR_ZIP_DIR}/说明.txt @ONLY)
add_custom_command(
  OUTPUT ${VELLICOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vellicor> $<TARGET_FILE:vellicor-window>
          ${VELLICOR_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VELLICOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package ${CMAKE_COMMAND} -E tar cf
          ${VELLICOR_ZIP} --format=zip Vellicor-${PROJECT_VERSION}
  DEPENDS vellicor vellicor-window ${VELLICOR_ZIP_DIR}/说明.txt
  COMMENT "Packing the portable zip")
add_custom_target(vellicor_zip ALL DEPENDS ${VELLICOR_ZIP})
set_target_properties(vellicor_zip PROPERTIES ZIP_FILE ${VELLICOR_ZIP})

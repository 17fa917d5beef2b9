# Installs the program as a desktop application: the command line and the window program beside
# it, the desktop entry, its icon (the hand-written SVG and PNGs rendered from the window's own
# drawing) and its AppStream metadata.
include(GNUInstallDirs)

set(VELLICOR_APP_ID io.github.vellicor.Vellicor)
set(VELLICOR_ICON_SIZES 16 22 24 32 48 64 128 256)
# The Windows programs' icon (assets/icons/vellicor.ico) is kept in the tree, since the Windows
# build cannot run the renderer; tests/install checks that it is the drawing of today.
set(VELLICOR_WINDOWS_ICON_SIZES 16 24 32 48 64 128 256)
set(VELLICOR_ASSETS ${PROJECT_SOURCE_DIR}/assets)
set(VELLICOR_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

add_executable(vellicor_render_icons ${VELLICOR_ASSETS}/icons/render_icons.cpp)
target_link_libraries(vellicor_render_icons PRIVATE vellicor_app vellicor_settings)

set(icon_files)
foreach(size IN LISTS VELLICOR_ICON_SIZES)
  list(APPEND icon_files ${VELLICOR_ICON_DIR}/${size}x${size}/${VELLICOR_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND vellicor_render_icons ${VELLICOR_ICON_DIR} ${VELLICOR_ICON_SIZES}
  DEPENDS vellicor_render_icons
  COMMENT "Rendering the program's icons")
add_custom_target(vellicor_icons ALL DEPENDS ${icon_files})
add_dependencies(vellicor-window vellicor_icons)

# Installed programs carry no debugging symbols (they would be ten times the size), whether or
# not the install is asked to strip.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP TRUE)\nendif()")
install(TARGETS vellicor vellicor-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELLICOR_ASSETS}/${VELLICOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELLICOR_ASSETS}/${VELLICOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELLICOR_ASSETS}/icons/${VELLICOR_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VELLICOR_ICON_SIZES)
  install(FILES ${VELLICOR_ICON_DIR}/${size}x${size}/${VELLICOR_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The window program's start-up against a bare Qt window; run under xvfb-run.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets vellicor_settings)
add_executable(bare_text_window ${CMAKE_CURRENT_LIST_DIR}/bare_text_window.cpp)
target_link_libraries(bare_text_window PRIVATE Qt6::Widgets vellicor_settings)
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_definitions(startup_bench PRIVATE
  VELLICOR_WINE_REG_DATA="${PROJECT_SOURCE_DIR}/tests/platform/registry/data")
target_link_libraries(startup_bench PRIVATE PkgConfig::XCB vellicor_settings)
add_dependencies(startup_bench bare_window bare_text_window vellicor-window)

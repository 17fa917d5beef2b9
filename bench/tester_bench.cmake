# Connection tester: one pass over 99 loopback gateways on a Qt event loop.
add_executable(tester_bench ${CMAKE_CURRENT_LIST_DIR}/tester_bench.cpp)
target_compile_definitions(tester_bench PRIVATE QT_NO_CAST_FROM_ASCII)
target_link_libraries(tester_bench PRIVATE vellicor_tester vellicor_loopback_peer Qt6::Core
                                           vellicor_settings)

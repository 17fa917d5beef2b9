# Load and save of a 99-gateway list through the registry gateway value.
add_executable(gateway_bench ${CMAKE_CURRENT_LIST_DIR}/gateway_bench.cpp)
target_link_libraries(gateway_bench PRIVATE vellicor_data vellicor_settings benchmark::benchmark)

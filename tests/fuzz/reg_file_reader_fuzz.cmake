# libFuzzer target for the .reg file reader; needs clang. The reader's sources are built
# into it, so they carry the fuzzer's coverage instrumentation. Run it by hand:
#   build/tests/reg_file_reader_fuzz -max_total_time=60
option(VELLICOR_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VELLICOR_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(reg_file_reader_fuzz
    ${CMAKE_CURRENT_LIST_DIR}/RegFileReaderFuzz.cpp
    ${PROJECT_SOURCE_DIR}/src/data/RegFileReader.cpp
    ${PROJECT_SOURCE_DIR}/src/data/GatewayValue.cpp
    ${PROJECT_SOURCE_DIR}/src/data/GameGatewayValues.cpp
    ${PROJECT_SOURCE_DIR}/src/data/IntegerText.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/registry/Gbk.cpp)
  target_compile_options(reg_file_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(reg_file_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(reg_file_reader_fuzz PRIVATE vellicor_settings)
endif()

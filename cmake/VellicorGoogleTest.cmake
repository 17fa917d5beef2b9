# GoogleTest: Debian's libgtest-dev for the machine's own build; for a cross build, Debian's
# googletest sources built by the same compiler (they define GTest::gtest and the rest), since
# the packaged libraries are Linux ones.
if(CMAKE_CROSSCOMPILING)
  set(VELLICOR_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VELLICOR_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

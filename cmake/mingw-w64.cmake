# Cross build for 64-bit Windows with Debian's mingw-w64 compiler
# (g++-mingw-w64-x86-64-posix). The programs link their C and C++ run-time
# libraries statically, so each .exe runs on its own. When Wine is installed,
# it runs the test programs (ctest) and, at test time, lists their cases.
#
#   cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake \
#     -DQUIMRYS_BUILD_GUI=OFF -DQUIMRYS_BUILD_BENCH=OFF -DQUIMRYS_GTEST_FROM_SOURCE=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The host's header-only JSON library (nlohmann-json3-dev) serves the target
# as well, through a package that does not put the host's /usr/include (glibc's
# C headers) on the cross compiler's search path.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64/nlohmann_json CACHE PATH "")

find_program(QUIMRYS_WINE wine)
if(QUIMRYS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIMRYS_WINE})
endif()
# The test cases are listed when ctest runs, not after each link, so a build
# needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

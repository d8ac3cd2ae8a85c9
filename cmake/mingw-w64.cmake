# Cross build for 64-bit Windows with Debian's mingw-w64 compiler
# (g++-mingw-w64-x86-64-posix). When Wine is installed, it runs the test
# programs (ctest) and, at test time, lists their cases.
#
# The whole program, with the Qt for Windows unpacked into the build folder
# (cmake/mingw-w64/qt_for_windows.cmake):
#   cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DQUIMRYS_BUILD_BENCH=OFF \
#     -DQUIMRYS_GTEST_FROM_SOURCE=ON -DQUIMRYS_QT_MINGW_ARCHIVE=.../qt6-mingw-6.4.2.tar.xz
# Qt's DLLs use the compiler's shared C++ run-time, so every program of this
# build does as well (one run-time in a process) and the build folder of the
# window program carries the run-time DLLs.
#
# Only the layers below the windows and quimrys-batch, without Qt:
#   cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake \
#     -DQUIMRYS_BUILD_GUI=OFF -DQUIMRYS_BUILD_BENCH=OFF -DQUIMRYS_GTEST_FROM_SOURCE=ON
# Here the programs link their run-time statically, so each .exe runs on its
# own.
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

if(DEFINED QUIMRYS_BUILD_GUI AND NOT QUIMRYS_BUILD_GUI)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()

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

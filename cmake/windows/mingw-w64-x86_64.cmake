# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix threads) and run the
# Windows programs under Wine:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64-x86_64.cmake ...
# The static libraries built by tools/windows/build-deps (libpng, libjpeg, GoogleTest)
# are found in build/win-deps/prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QG_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QG_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QG_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QG_MINGW_TRIPLET}-windres)

get_filename_component(QG_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(QG_WINDOWS_DEPS_PREFIX "${QG_SOURCE_ROOT}/build/win-deps/prefix" CACHE PATH
    "Static Windows libraries built by tools/windows/build-deps")

set(CMAKE_FIND_ROOT_PATH /usr/${QG_MINGW_TRIPLET} "${QG_WINDOWS_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The host's JUCE package (CMake scripts, module sources, juceaide) serves the cross-build too.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
if(NOT DEFINED JUCE_DIR)
    file(GLOB QG_HOST_JUCE_DIR /usr/lib/*/cmake/JUCE-*)
    if(QG_HOST_JUCE_DIR)
        list(GET QG_HOST_JUCE_DIR 0 QG_HOST_JUCE_DIR)
        set(JUCE_DIR "${QG_HOST_JUCE_DIR}" CACHE PATH "The host's JUCE CMake package")
    endif()
endif()
if(NOT DEFINED GTest_DIR AND EXISTS "${QG_WINDOWS_DEPS_PREFIX}/lib/cmake/GTest")
    set(GTest_DIR "${QG_WINDOWS_DEPS_PREFIX}/lib/cmake/GTest" CACHE PATH "GoogleTest built for Windows")
endif()

# Everything links statically, so no MinGW runtime DLL has to ship beside the plug-ins.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest and gtest_discover_tests run the Windows test programs through Wine.
find_program(QG_WINE_PROGRAM wine)
if(QG_WINE_PROGRAM)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QG_WINE_PROGRAM}")
endif()

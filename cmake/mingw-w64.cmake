# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread variant,
# whose libstdc++ has std::thread and std::mutex); the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the programs and tests start under Wine without mingw's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

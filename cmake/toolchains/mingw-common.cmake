# The MinGW-w64 cross compiler for VELMORAN_MINGW_TRIPLE, set by the including
# toolchain file. The posix thread model gives the whole C++ thread library in
# GCC 12; linked statically (VELMORAN_STATIC) its runtime needs no DLL beside
# the executable.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VELMORAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORAN_MINGW_TRIPLE}-windres)

# Libraries and headers come from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORAN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

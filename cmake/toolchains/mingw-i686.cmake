# Cross-compiles for 32-bit Windows (i686) with MinGW-w64 (Debian package g++-mingw-w64-i686).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMORAN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

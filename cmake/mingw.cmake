# Cross-compiles for Windows. The modules are i686; only the benchmark is built for x86_64.
set(VARDOLIX_CPU i686 CACHE STRING "i686 or x86_64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARDOLIX_CPU)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VARDOLIX_CPU})
set(CMAKE_CXX_COMPILER ${VARDOLIX_CPU}-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER ${VARDOLIX_CPU}-w64-mingw32-windres)

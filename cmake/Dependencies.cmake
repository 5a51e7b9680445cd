# Third-party libraries, all from the distribution (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample
                  libavutil)
if(TYKELET_TESTS)
    find_package(GTest REQUIRED)
endif()
if(TYKELET_BENCH)
    find_package(benchmark REQUIRED)
endif()

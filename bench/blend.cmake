# The blend kernels of each kind beside the memory floor, Qt's opacity blend, pixman's OVER and
# the plain rule compiled for this processor. The blend library itself stays free of Qt; only the
# benchmark links Qt Gui and pixman, as the peers it is timed against.
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_package(PkgConfig REQUIRED)
# pixman (libpixman-1-dev, which scripts/deps.sh test installs) is optional: without it the
# benchmark leaves out the pixman rows.
pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
add_executable(lumaris-blend-bench ${CMAKE_CURRENT_SOURCE_DIR}/blend/BlendKernels_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/blend/NativeLoops.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/blend/Peers.cpp)
if(PIXMAN_FOUND)
  target_sources(lumaris-blend-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/blend/PixmanPeer.cpp)
  target_compile_definitions(lumaris-blend-bench PRIVATE LUMARIS_HAVE_PIXMAN)
  target_link_libraries(lumaris-blend-bench PRIVATE PkgConfig::PIXMAN)
endif()
lumaris_warnings(lumaris-blend-bench)
# The floor and the plain rule as the compiler does them best on the processor at hand.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/blend/NativeLoops.cpp PROPERTIES
                            COMPILE_OPTIONS "-O3;-march=native")
target_link_libraries(lumaris-blend-bench PRIVATE blend Qt6::Gui benchmark::benchmark)

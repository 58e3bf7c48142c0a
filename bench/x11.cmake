# The "DDraw" blend as a plain loop into X shared memory, put onto a window each frame: what a frame
# in an X window costs at the least, beside the frame benchmark's done_us on the same server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_XCB_SHM REQUIRED IMPORTED_TARGET xcb xcb-shm)
add_executable(lumaris-x11-bench ${CMAKE_CURRENT_SOURCE_DIR}/x11/ShmLoop_bench.cpp)
lumaris_warnings(lumaris-x11-bench)
target_link_libraries(lumaris-x11-bench PRIVATE blend PkgConfig::BENCH_XCB_SHM benchmark::benchmark)

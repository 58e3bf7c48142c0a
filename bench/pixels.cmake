# The 10-bit widening of a depth-30 screen beside memcpy of the same bytes.
add_executable(lumaris-pixels-bench ${CMAKE_CURRENT_SOURCE_DIR}/pixels/TenBitPixels_bench.cpp)
lumaris_warnings(lumaris-pixels-bench)
target_link_libraries(lumaris-pixels-bench PRIVATE pixels benchmark::benchmark)

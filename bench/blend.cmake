# Throughput of the blend kernels beside memcpy of the same output bytes.
add_executable(lumaris-blend-bench ${CMAKE_CURRENT_SOURCE_DIR}/blend/BlendKernels_bench.cpp)
lumaris_warnings(lumaris-blend-bench)
target_link_libraries(lumaris-blend-bench PRIVATE blend benchmark::benchmark)

# Throughput of the blend kernels beside memcpy of the same output bytes.
file(GLOB blend_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/blend/*.cpp)
if(blend_bench_sources)
  add_executable(lumaris-blend-bench ${blend_bench_sources})
  target_link_libraries(lumaris-blend-bench PRIVATE blend benchmark::benchmark)
endif()

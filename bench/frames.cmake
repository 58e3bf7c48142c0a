# One frame of the "Pixel" and "DIBits" methods on the real form, headless, beside the DIB kernel
# alone on buffers of the same size.
file(GLOB frames_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/frames/*.cpp)
if(frames_bench_sources)
  add_executable(lumaris-frames-bench ${frames_bench_sources}
                 ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessForm.cpp)
  target_include_directories(lumaris-frames-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_link_libraries(lumaris-frames-bench PRIVATE app benchmark::benchmark)
endif()

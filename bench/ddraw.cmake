# One "DDraw" frame on the real offscreen form, beside its parts: the three locks, the kernel, the
# blit onto a window surface (next to memcpy of the bytes it writes) and the window's flush.
file(GLOB ddraw_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ddraw/*.cpp)
if(ddraw_bench_sources)
  add_executable(lumaris-ddraw-bench ${ddraw_bench_sources}
                 ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessForm.cpp)
  target_include_directories(lumaris-ddraw-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_link_libraries(lumaris-ddraw-bench PRIVATE app benchmark::benchmark)
endif()

# The GDI stand-in's bulk paths (GetDIBits, SetDIBits, a Draw-like BitBlt) beside memcpy of the
# bytes each writes.
file(GLOB gdi_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gdi/*.cpp)
if(gdi_bench_sources)
  add_executable(lumaris-gdi-bench ${gdi_bench_sources})
  target_link_libraries(lumaris-gdi-bench PRIVATE gdi display benchmark::benchmark)
endif()

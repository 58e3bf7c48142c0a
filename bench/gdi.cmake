# The GDI stand-in's bulk paths (GetDIBits, SetDIBits, a Draw-like BitBlt) beside memcpy of the
# bytes each writes.
add_executable(lumaris-gdi-bench ${CMAKE_CURRENT_SOURCE_DIR}/gdi/GdiBench.cpp)
lumaris_warnings(lumaris-gdi-bench)
target_link_libraries(lumaris-gdi-bench PRIVATE gdi display benchmark::benchmark)

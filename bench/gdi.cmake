# The GDI stand-in's bulk paths (GetDIBits, SetDIBits, a Draw-like BitBlt) and every row conversion
# of its blits, beside memcpy of the bytes each writes.
add_executable(lumaris-gdi-bench ${CMAKE_CURRENT_SOURCE_DIR}/gdi/BesideMemcpy.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/gdi/GdiBench.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/gdi/RowConversionsBench.cpp)
lumaris_warnings(lumaris-gdi-bench)
target_link_libraries(lumaris-gdi-bench PRIVATE gdi display benchmark::benchmark)

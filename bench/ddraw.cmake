# The parts of a "DDraw" frame on the real offscreen form: the three locks, the kernel, the blit
# onto a window surface (next to memcpy of the bytes it writes) and the window's flush.
add_executable(lumaris-ddraw-bench ${CMAKE_CURRENT_SOURCE_DIR}/ddraw/DDrawBench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessForm.cpp)
lumaris_warnings(lumaris-ddraw-bench)
target_include_directories(lumaris-ddraw-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(lumaris-ddraw-bench PRIVATE app benchmark::benchmark)

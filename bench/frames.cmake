# One frame of the "Pixel" and "DIBits" methods on the real form, headless, beside the DIB kernel
# alone on buffers of the same size.
add_executable(lumaris-frames-bench ${CMAKE_CURRENT_SOURCE_DIR}/frames/FramesBench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessForm.cpp)
lumaris_warnings(lumaris-frames-bench)
target_include_directories(lumaris-frames-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(lumaris-frames-bench PRIVATE app benchmark::benchmark)

# The main window's Start with 1000 exercises and vertical forms to a text file, driven
# through the real widgets on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/MainWindowStartBench.cpp)
target_link_libraries(window_bench PRIVATE tandrel_ui Qt6::Test benchmark::benchmark
                      tandrel_warnings)

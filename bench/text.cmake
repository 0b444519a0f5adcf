# The text writer on 1000 exercises with vertical forms: generation alone, the rows into
# memory, and the whole export including the saved GBK file.
add_executable(text_bench ${CMAKE_CURRENT_LIST_DIR}/TextWorksheetBench.cpp)
target_link_libraries(text_bench PRIVATE tandrel_export Qt6::Core benchmark::benchmark
                      tandrel_warnings)

# The workbook writer on a worksheet of 1000 exercises with vertical forms: the rows into the
# sheet in memory, and the whole export including the saved .xlsx file.
add_executable(workbook_bench ${CMAKE_CURRENT_LIST_DIR}/WorkbookBench.cpp)
target_link_libraries(workbook_bench PRIVATE tandrel_export Qt6::Core benchmark::benchmark
                      tandrel_warnings)

# The PDF writer on a worksheet of 1000 exercises with vertical forms and answer pages: the
# layout alone, and the whole PDF painted and saved.
add_executable(pdf_bench ${CMAKE_CURRENT_LIST_DIR}/PdfBench.cpp)
target_link_libraries(pdf_bench PRIVATE tandrel_export_pdf benchmark::benchmark
                      tandrel_warnings)

# Decimal and fraction units: 1000 exercises of 分数四则 and of 小数除法 drawn, filled and
# written to PDF with their answers.
add_executable(exact_pdf_bench ${CMAKE_CURRENT_LIST_DIR}/ExactPdfBench.cpp)
target_link_libraries(exact_pdf_bench PRIVATE tandrel_stores tandrel_export_pdf tandrel_sections
                      benchmark::benchmark tandrel_warnings)

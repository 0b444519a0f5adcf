# The generation core on 1000 exercises: the defaults, three-digit factors and dividends,
# mixed operations, and the nine-digit settings a settings file allows.
add_executable(generation_bench ${CMAKE_CURRENT_LIST_DIR}/GenerationBench.cpp)
target_link_libraries(generation_bench PRIVATE tandrel_generation benchmark::benchmark
                      tandrel_warnings)
set_target_properties(generation_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

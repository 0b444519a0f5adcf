# Presets: counting the largest preset of the catalogue and drawing 1000 exercises from it.
add_executable(preset_bench ${CMAKE_CURRENT_LIST_DIR}/PresetBench.cpp)
target_link_libraries(preset_bench PRIVATE tandrel_stores benchmark::benchmark tandrel_warnings)

# bench_export: the export tools against the player, as whole programs.
velumo_bench(bench_export SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_export.cpp LIBS)
target_compile_definitions(bench_export PRIVATE VELUMO_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_export velexport velplay demos)

velumo_bench(bench_gdi SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gdi.cpp LIBS w16_gdi PkgConfig::SDL2)

velumo_bench(bench_backend SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backend.cpp LIBS w16_backend)

velumo_bench(bench_seqfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_seqfile.cpp LIBS seqfile w16_backend)

# bench_editor: every source of bench/editor/, one program.
file(GLOB editor_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/editor/*.cpp)
if(editor_bench_sources)
  velumo_bench(bench_editor SOURCES ${editor_bench_sources} LIBS editor w16_backend)
  velumo_embed_resources(bench_editor ${CMAKE_SOURCE_DIR}/resources/editor)
endif()

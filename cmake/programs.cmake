# velumo_program(NAME LIBS ... [RESOURCES dir ...]): one program of the suite,
# started through the platform's program entry, with its resources embedded.
function(velumo_program name)
  cmake_parse_arguments(ARG "" "" "LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tools/empty.cpp)
  target_link_libraries(${name} PRIVATE w16_entry ${ARG_LIBS})
endfunction()

# velumo_embed_resources(TARGET dir ...): compiles every file of the folders
# (and resources/common) into TARGET as its resources; the first folder
# given wins over later ones. See platform/kernel/resources.h.
function(velumo_embed_resources target)
  set(dirs ${ARGN} ${CMAKE_SOURCE_DIR}/resources/common)
  set(inputs "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*)
    list(APPEND inputs ${found})
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed_resources ${output} ${dirs}
    DEPENDS embed_resources ${inputs}
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  velumo_resource_source(${target} ${output})
endfunction()

# velumo_resource_source(TARGET FILE): FILE, made by embed_resources, becomes
# TARGET's resources. The generated tables register with the kernel's
# resource store; only this source sees the platform's own headers, not the
# program's.
function(velumo_resource_source target output)
  target_sources(${target} PRIVATE ${output})
  set_source_files_properties(${output} TARGET_DIRECTORY ${target} PROPERTIES INCLUDE_DIRECTORIES
                              "${CMAKE_SOURCE_DIR}/platform;${CMAKE_SOURCE_DIR}/platform/include")
endfunction()

# velumo_program(NAME LIBS ... [RESOURCES dir ...]): one program of the suite,
# started through the platform's program entry, with its resources embedded.
function(velumo_program name)
  cmake_parse_arguments(ARG "" "" "LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tools/empty.cpp)
  target_link_libraries(${name} PRIVATE w16_entry ${ARG_LIBS})
  velumo_embed_resources(${name} ${ARG_RESOURCES})
endfunction()

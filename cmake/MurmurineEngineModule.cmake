# murmurine_engine_module(TARGET FOLDER SOURCES <files...> PUBLIC <targets...> PRIVATE <targets...>)
# One module of the engine as a static library of its own. Its headers are
# found as "<FOLDER>/<name>.h" through an include folder that holds this module
# alone, so only the targets that link the module see them: an include of a
# module that a target does not depend on fails to build. Link PUBLIC what the
# module's own headers include, PRIVATE what only its sources use.
function(murmurine_engine_module target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/module-include)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

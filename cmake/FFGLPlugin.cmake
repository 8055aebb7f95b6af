# qv_add_ffgl_plugin(<name> [GENERATION 2] SOURCES ... [LIBS ...])
#   An FFGL plug-in: a shared module <name>.so (<name>.dll on Windows; no lib prefix) built on
#   the support library, which it links privately: for FFGL 1.5 hosts the GL 2.1 variant, with
#   GENERATION 2 for FFGL 2 hosts the GL 4.1 core one. The module exports plugMain and, for FFGL 2
#   hosts, SetLogCallback, and nothing else: its own code is compiled with hidden visibility and
#   the version script (on Windows the module definition file) of its generation makes every
#   other symbol, those of the static support libraries included, local to the module. Two
#   plug-ins built on this library therefore share no static when a host loads both into one
#   process.
set(QV_FFGL_EXPORTS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qv_add_ffgl_plugin name)
  cmake_parse_arguments(ARG "" "GENERATION" "SOURCES;LIBS" ${ARGN})
  if(ARG_GENERATION STREQUAL "2")
    set(support QV::support_core)
    set(exports ffgl2-plugin-exports)
    set(entry_points plugMain SetLogCallback)
  else()
    set(support QV::support)
    set(exports ffgl-plugin-exports)
    set(entry_points plugMain)
  endif()
  if(WIN32)
    set(export_file ${QV_FFGL_EXPORTS_DIR}/${exports}.def)
    set(export_option ${export_file})
  else()
    set(export_file ${QV_FFGL_EXPORTS_DIR}/${exports}.map)
    set(export_option -Wl,--version-script=${export_file})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${export_file})
  target_link_libraries(${name} PRIVATE ${support} ${ARG_LIBS})
  # The entry points live in the support library: pull them in although nothing in the module
  # calls them.
  list(TRANSFORM entry_points PREPEND -Wl,--undefined=)
  target_link_options(${name} PRIVATE ${entry_points} ${export_option})
endfunction()

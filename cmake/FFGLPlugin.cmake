# qv_add_ffgl_plugin(<name> [GENERATION 2] SOURCES ... [LIBS ...])
#   An FFGL plug-in: a shared module <name>.so (<name>.dll on Windows; no lib prefix) built on
#   the support library, which it links privately: for FFGL 1.5 hosts the GL 2.1 variant, with
#   GENERATION 2 for FFGL 2 hosts the GL 4.1 core one. The module exports plugMain and nothing
#   else: its own code is compiled with hidden visibility and the version script (on Windows
#   the module definition file) makes every other symbol, those of the static support libraries
#   included, local to the module. Two plug-ins built on this library therefore share no static
#   when a host loads both into one process.
if(WIN32)
  set(QV_FFGL_PLUGIN_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/ffgl-plugin-exports.def)
  set(QV_FFGL_PLUGIN_EXPORT_OPTION ${QV_FFGL_PLUGIN_EXPORTS})
else()
  set(QV_FFGL_PLUGIN_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/ffgl-plugin-exports.map)
  set(QV_FFGL_PLUGIN_EXPORT_OPTION -Wl,--version-script=${QV_FFGL_PLUGIN_EXPORTS})
endif()

function(qv_add_ffgl_plugin name)
  cmake_parse_arguments(ARG "" "GENERATION" "SOURCES;LIBS" ${ARGN})
  if(ARG_GENERATION STREQUAL "2")
    set(support QV::support_core)
  else()
    set(support QV::support)
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${QV_FFGL_PLUGIN_EXPORTS})
  target_link_libraries(${name} PRIVATE ${support} ${ARG_LIBS})
  # plugMain lives in the support library: pull it in although nothing in the module calls it.
  target_link_options(${name} PRIVATE -Wl,--undefined=plugMain ${QV_FFGL_PLUGIN_EXPORT_OPTION})
endfunction()

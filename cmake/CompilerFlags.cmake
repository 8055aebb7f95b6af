# Warnings are errors to fix, not to silence; the sanitizer build instruments everything we compile.
add_compile_options(-Wall -Wextra)
if(FROSTMIRTH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_add_library(<name> [VISIBILITY_HIDDEN] SOURCES ... [DEPS ...]): one piece of the support
# library. Its objects (<name>_objects) go into the one static PIC library qvsupport; <name> and
# the alias QV::<name without qv_> name the piece for consumers, who link qvsupport through it.
# DEPS of other pieces give their include paths and dependencies; the objects are qvsupport's.
function(qv_add_library name)
  cmake_parse_arguments(ARG "VISIBILITY_HIDDEN" "" "SOURCES;DEPS" ${ARGN})
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^qv_")
      list(APPEND deps ${dep}_objects)
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name}_objects PUBLIC ${deps})
  if(ARG_VISIBILITY_HIDDEN)
    set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_link_libraries(qvsupport PUBLIC ${name}_objects)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE qvsupport)
  string(REPLACE "qv_" "" short ${name})
  add_library(QV::${short} ALIAS ${name})
endfunction()

# GL entry points beyond 1.1 (2.0 shaders, EXT framebuffer objects) come from libGL's own
# exports through the glext.h prototypes; Mesa's libGL exports every one we call.
add_compile_definitions(GL_GLEXT_PROTOTYPES)

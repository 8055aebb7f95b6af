# Warnings are errors to fix, not to silence; the sanitizer build instruments everything we compile.
add_compile_options(-Wall -Wextra)
if(FROSTMIRTH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_add_library(<name> [VISIBILITY_HIDDEN] [PROFILE COMPATIBILITY|CORE] SOURCES ... [DEPS ...]):
# one piece of the support library. Its objects (<name>_objects) go into the static PIC support
# libraries: both qvsupport (QV::support, for OpenGL 2.1 compatibility contexts) and
# qvsupport_core (QV::support_core, for OpenGL 4.1 core contexts), or with PROFILE only the one of
# that profile. <name> and the alias QV::<name without qv_> name a piece in both for consumers,
# who link qvsupport through it. DEPS of other pieces give their include paths and dependencies;
# the objects are the support libraries'.
function(qv_add_library name)
  cmake_parse_arguments(ARG "VISIBILITY_HIDDEN" "PROFILE" "SOURCES;DEPS" ${ARGN})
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
  if(NOT ARG_PROFILE STREQUAL "CORE")
    target_link_libraries(qvsupport PUBLIC ${name}_objects)
  endif()
  if(NOT ARG_PROFILE STREQUAL "COMPATIBILITY")
    target_link_libraries(qvsupport_core PUBLIC ${name}_objects)
  endif()
  if(NOT ARG_PROFILE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qvsupport)
    string(REPLACE "qv_" "" short ${name})
    add_library(QV::${short} ALIAS ${name})
  endif()
endfunction()

# GL entry points beyond 1.1 (2.0 shaders, EXT framebuffer objects) come from libGL's own
# exports through the glext.h prototypes; Mesa's libGL exports every one we call.
add_compile_definitions(GL_GLEXT_PROTOTYPES)

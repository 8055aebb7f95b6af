# Warnings are errors to fix, not to silence; the sanitizer build instruments everything we compile.
add_compile_options(-Wall -Wextra)
if(FROSTMIRTH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_add_library(<name> SOURCES ... [DEPS ...]): one piece of the support library, a static
# PIC library with src/ as its include root and the alias QV::<name without qv_>.
function(qv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  string(REPLACE "qv_" "" short ${name})
  add_library(QV::${short} ALIAS ${name})
endfunction()

# GL entry points beyond 1.1 (2.0 shaders, EXT framebuffer objects) come from libGL's own
# exports through the glext.h prototypes; Mesa's libGL exports every one we call.
add_compile_definitions(GL_GLEXT_PROTOTYPES)

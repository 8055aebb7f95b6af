# qv_add_test(<name> SOURCES ... [LIBS ...] [GL] [BOTH_GL_CONFIGURATIONS])
#   GL: the executable runs on a headless Mesa context made by tests/support/GLTestMain.cpp,
#       with the extension filter linked in (FROSTMIRTH_HIDE_GL_EXTENSIONS).
#   BOTH_GL_CONFIGURATIONS: registered twice, the second time with non-power-of-two textures
#       and generated mipmaps hidden, so that padded storage and GLU mipmaps run on real GL.
set(FROSTMIRTH_HIDDEN_NPOT_AND_MIPMAP "GL_ARB_texture_non_power_of_two GL_SGIS_generate_mipmap")
# qv_add_hidden_extensions_run(<name> <suffix> <extensions>): the GL test <name> registered
#   once more as <name>.<suffix>, with those extensions hidden.
# FROSTMIRTH_HIDDEN_BEYOND_GL_2_1: what the context lists beyond a plain GL 2.1 one with
#   framebuffer objects: separate read and draw framebuffers and vertex array objects.
set(FROSTMIRTH_HIDDEN_BEYOND_GL_2_1 "GL_EXT_framebuffer_blit GL_ARB_framebuffer_object GL_ARB_vertex_array_object")
# GCC 12's LeakSanitizer records a bogus dynamic-TLS range for glibc 2.36 behind Mesa's
# __tls_get_addr calls and can crash while scanning it at exit. Without the interception it
# scans less TLS, which can only add leak reports, never hide one.
set(FROSTMIRTH_TEST_ENVIRONMENT
    "ASAN_OPTIONS=intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "SDL_AUDIODRIVER=dummy")

function(qv_add_test name)
  cmake_parse_arguments(ARG "GL;BOTH_GL_CONFIGURATIONS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_GL)
    target_link_libraries(${name} PRIVATE gl_test_main gl_extension_filter headless_gl)
    # Modules the test loads with dlopen resolve glGetString to the filter as well.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${FROSTMIRTH_TEST_ENVIRONMENT}")
  if(ARG_BOTH_GL_CONFIGURATIONS)
    qv_add_hidden_extensions_run(${name} without_npot_and_mipmap "${FROSTMIRTH_HIDDEN_NPOT_AND_MIPMAP}")
  endif()
endfunction()

function(qv_add_hidden_extensions_run name suffix extensions)
  add_test(NAME ${name}.${suffix} COMMAND ${name})
  set_tests_properties(${name}.${suffix} PROPERTIES ENVIRONMENT
    "${FROSTMIRTH_TEST_ENVIRONMENT};FROSTMIRTH_HIDE_GL_EXTENSIONS=${extensions}")
endfunction()

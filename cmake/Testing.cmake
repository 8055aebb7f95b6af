# qv_add_test(<name> SOURCES ... [LIBS ...] [GL] [BOTH_GL_CONFIGURATIONS] [BOTH_GL_PROFILES])
#   GL: the executable runs on a headless Mesa context made by tests/support/GLTestMain.cpp,
#       with the extension filter linked in (FROSTMIRTH_HIDE_GL_EXTENSIONS).
#   BOTH_GL_CONFIGURATIONS: (Linux) registered twice, the second time with non-power-of-two textures
#       and generated mipmaps hidden, so that padded storage and GLU mipmaps run on real GL.
#   BOTH_GL_PROFILES: built a second time as <name>Core on QV::support_core (every QV:: and qv_
#       library of LIBS replaced by it, and every other one by its <lib>_core where that exists)
#       and registered as <name>.core_profile, run in an OpenGL 4.1 core context.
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
  cmake_parse_arguments(ARG "GL;BOTH_GL_CONFIGURATIONS;BOTH_GL_PROFILES" "" "SOURCES;LIBS" ${ARGN})
  qv_add_test_executable(${name} "${ARG_GL}" "" SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${FROSTMIRTH_TEST_ENVIRONMENT}")
  # Hiding extensions takes the Linux linker's interposition of glGetString.
  if(ARG_BOTH_GL_CONFIGURATIONS AND NOT WIN32)
    qv_add_hidden_extensions_run(${name} without_npot_and_mipmap "${FROSTMIRTH_HIDDEN_NPOT_AND_MIPMAP}")
  endif()
  if(ARG_BOTH_GL_PROFILES)
    set(core_libs)
    foreach(lib IN LISTS ARG_LIBS)
      if(lib MATCHES "^(QV::|qv_)")
        list(APPEND core_libs QV::support_core)
      elseif(TARGET ${lib}_core)
        list(APPEND core_libs ${lib}_core)
      else()
        list(APPEND core_libs ${lib})
      endif()
    endforeach()
    qv_add_test_executable(${name}Core "${ARG_GL}" _core SOURCES ${ARG_SOURCES} LIBS ${core_libs})
    add_test(NAME ${name}.core_profile COMMAND ${name}Core)
    set_tests_properties(${name}.core_profile PROPERTIES ENVIRONMENT
      "${FROSTMIRTH_TEST_ENVIRONMENT};FROSTMIRTH_GL_PROFILE=core")
  endif()
endfunction()

# qv_add_test_executable(<name> <gl> <variant> SOURCES ... LIBS ...): the executable of a test,
#   on gl_test_main<variant> when <gl> is true.
function(qv_add_test_executable name gl variant)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(gl AND WIN32)
    target_link_libraries(${name} PRIVATE gl_test_main${variant} headless_gl)
  elseif(gl)
    target_link_libraries(${name} PRIVATE gl_test_main${variant} gl_extension_filter headless_gl)
    # Modules the test loads with dlopen resolve glGetString to the filter as well.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
endfunction()

function(qv_add_hidden_extensions_run name suffix extensions)
  add_test(NAME ${name}.${suffix} COMMAND ${name})
  set_tests_properties(${name}.${suffix} PROPERTIES ENVIRONMENT
    "${FROSTMIRTH_TEST_ENVIRONMENT};FROSTMIRTH_HIDE_GL_EXTENSIONS=${extensions}")
endfunction()

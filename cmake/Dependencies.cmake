if(WIN32)
  include(DependenciesWindows)
  return()
endif()

# Every dependency comes from Debian's packages (scripts/install-dependencies.sh installs them).
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)
find_package(PkgConfig REQUIRED)
find_package(liblzf CONFIG REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2)
find_package(SDL2 CONFIG REQUIRED)
if(FROSTMIRTH_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(FROSTMIRTH_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# libGL (not libOpenGL) exports the EXT framebuffer-object entry points we call through
# glext prototypes, and works in both GLX and EGL contexts under GLVND.
if(NOT TARGET OpenGL::GL OR NOT TARGET OpenGL::GLU)
  message(FATAL_ERROR "libGL and GLU are required")
endif()

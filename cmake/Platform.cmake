# The platform seams: each concern that differs between operating systems has one header and one
# source file per platform, <Name>Posix.cpp or <Name>Windows.cpp, picked here for the target.
if(WIN32)
  set(QV_PLATFORM Windows)
else()
  set(QV_PLATFORM Posix)
endif()

# qv_platform_sources(<var> <Name>...): the target platform's source file of each named seam.
function(qv_platform_sources var)
  set(files)
  foreach(name IN LISTS ARGN)
    list(APPEND files ${name}${QV_PLATFORM}.cpp)
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# Attributes that the compilers spell differently per target, for every source:
#   QV_PRINTF  the format archetype of our printf-like functions (C99's, %zu included)
#   QV_HIDDEN  a symbol local to its module (on Windows every symbol is, unless exported)
if(WIN32)
  add_compile_definitions(QV_PRINTF=gnu_printf QV_HIDDEN=)
else()
  add_compile_definitions(QV_PRINTF=printf "QV_HIDDEN=__attribute__((visibility(\"hidden\")))")
endif()

if(WIN32)
  # windows.h (which GL/gl.h includes there) without its min and max macros; M_PI declared under
  # strict ISO C++ as well; printf and its kin with C99's conversions (%zu), as on Linux.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _USE_MATH_DEFINES __USE_MINGW_ANSI_STDIO=1)
endif()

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

if(WIN32)
  # windows.h (which GL/gl.h includes there) without its min and max macros; M_PI and the POSIX
  # names of the C runtime declared under strict ISO C++ as well.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _USE_MATH_DEFINES)
endif()

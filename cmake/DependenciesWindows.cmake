# The cross build's dependencies, built for Windows at build time from what Debian ships: liblzf
# from the C sources liblzf-dev installs, TinyXML and SDL2 from Debian's source packages
# (scripts/fetch-debian-source.sh, with apt state of its own), stb from its headers, GLU from
# mingw-w64's glu32, GoogleTest from the sources libgtest-dev installs. Nothing is copied into
# the tree; pkg-config is not asked, since it would answer with this machine's Linux libraries.
include(ExternalProject)

set(QV_DEPENDENCY_DIR ${PROJECT_BINARY_DIR}/dependencies)
set(QV_FETCH_SOURCE ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source.sh)

# OpenGL: opengl32 and glu32 of the toolchain.
find_package(OpenGL REQUIRED)

# liblzf: the sources Debian's liblzf-dev installs. Windows x64 wants the 64-bit pointer offsets,
# which the sources spell with MSVC's names.
find_path(QV_LZF_SOURCES lzf_d.c PATHS /usr/src/liblzf NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(QV_LZF_INCLUDE lzf.h PATHS /usr/include/liblzf NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(qv_lzf STATIC ${QV_LZF_SOURCES}/lzf_c.c ${QV_LZF_SOURCES}/lzf_d.c)
target_include_directories(qv_lzf SYSTEM PUBLIC ${QV_LZF_INCLUDE} PRIVATE ${QV_LZF_SOURCES})
target_compile_definitions(qv_lzf PRIVATE _M_X64 _int64=__int64)
# Debian's sources, compiled as they are: their warnings are not ours to fix.
target_compile_options(qv_lzf PRIVATE -w)
add_library(liblzf::liblzf ALIAS qv_lzf)

# stb: the header-only parts, from Debian's libstb-dev headers.
find_path(QV_STB_INCLUDE stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(qv_stb INTERFACE)
target_include_directories(qv_stb SYSTEM INTERFACE ${QV_STB_INCLUDE})
add_library(PkgConfig::STB ALIAS qv_stb)

# qv_fetch_debian_source(<package> <var>): <var> is the folder dependencies/<package>/source
# that the command <var>_COMMAND unpacks Debian's source package into.
function(qv_fetch_debian_source package var)
  set(folder ${QV_DEPENDENCY_DIR}/${package})
  set(${var} ${folder}/source PARENT_SCOPE)
  set(${var}_COMMAND ${CMAKE_COMMAND} -DPACKAGE=${package} -DFOLDER=${folder} -DFETCH=${QV_FETCH_SOURCE}
      -P ${PROJECT_SOURCE_DIR}/cmake/FetchDebianSource.cmake PARENT_SCOPE)
endfunction()

# TinyXML 2.6: Debian's source package (its patches make it use the C++ standard library).
qv_fetch_debian_source(tinyxml QV_TINYXML_SOURCES)
set(QV_TINYXML_FILES tinyxml.cpp tinyxmlparser.cpp tinyxmlerror.cpp tinystr.cpp)
list(TRANSFORM QV_TINYXML_FILES PREPEND ${QV_TINYXML_SOURCES}/ OUTPUT_VARIABLE QV_TINYXML_PATHS)
add_custom_command(OUTPUT ${QV_TINYXML_PATHS} ${QV_TINYXML_SOURCES}/tinyxml.h
  COMMAND ${QV_TINYXML_SOURCES_COMMAND}
  COMMENT "Fetching Debian's TinyXML source package"
  VERBATIM)
add_library(qv_tinyxml STATIC ${QV_TINYXML_PATHS})
target_include_directories(qv_tinyxml SYSTEM PUBLIC ${QV_TINYXML_SOURCES})
target_compile_definitions(qv_tinyxml PUBLIC TIXML_USE_STL)
target_compile_options(qv_tinyxml PRIVATE -w)  # Debian's sources, as for liblzf
add_library(PkgConfig::TINYXML ALIAS qv_tinyxml)

# SDL2: Debian's source package, built as a static library with Windows' audio back-ends (and
# SDL's disk driver, which the tests listen through).
qv_fetch_debian_source(libsdl2 QV_SDL2_SOURCES)
set(QV_SDL2_PREFIX ${QV_DEPENDENCY_DIR}/libsdl2/install)
ExternalProject_Add(qv_sdl2_build
  PREFIX ${QV_DEPENDENCY_DIR}/libsdl2
  SOURCE_DIR ${QV_SDL2_SOURCES}
  DOWNLOAD_COMMAND ${QV_SDL2_SOURCES_COMMAND}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${QV_SDL2_PREFIX}
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=ON
  BUILD_BYPRODUCTS ${QV_SDL2_PREFIX}/lib/libSDL2.a
  UPDATE_DISCONNECTED ON)
file(MAKE_DIRECTORY ${QV_SDL2_PREFIX}/include/SDL2)
add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION ${QV_SDL2_PREFIX}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${QV_SDL2_PREFIX}/include/SDL2
  # Our programs have their own main; SDL's stays out.
  INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED
  INTERFACE_LINK_LIBRARIES "m;kernel32;user32;gdi32;winmm;imm32;ole32;oleaut32;version;uuid;advapi32;setupapi;shell32")
add_dependencies(SDL2::SDL2 qv_sdl2_build)

# GoogleTest: the sources Debian's libgtest-dev and libgmock-dev install (GTest::gtest, ...).
if(FROSTMIRTH_BUILD_TESTS)
  find_path(QV_GOOGLETEST_SOURCES CMakeLists.txt PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QV_GOOGLETEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The build-time tools run here, from a native build of the same tree.
set(FROSTMIRTH_NATIVE_TOOLS "" CACHE PATH "A native build folder whose painter, bell generator and shader-header tool the cross build runs")
if(NOT FROSTMIRTH_NATIVE_TOOLS)
  message(FATAL_ERROR "The cross build runs the build-time tools of a native build: set FROSTMIRTH_NATIVE_TOOLS "
    "to a native build folder (scripts/build-windows.sh makes one).")
endif()
foreach(tool IN ITEMS painter/frostmirth_painter bellgen/frostmirth_bellgen shaderheader/shaderheader)
  get_filename_component(name ${tool} NAME)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${FROSTMIRTH_NATIVE_TOOLS}/tools/${tool})
endforeach()

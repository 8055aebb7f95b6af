# The coverage-guided fuzzing configuration (FROSTMIRTH_FUZZ): everything we compile carries
# libFuzzer's coverage hooks, AddressSanitizer and UndefinedBehaviorSanitizer, and the harnesses
# under tests/fuzz link libFuzzer itself. TinyXML and SDL are compiled the same way from Debian's
# source packages (unpacked into the build folder by scripts/fetch-debian-source.sh) in place of
# the installed libraries, so that their faults show as well. Needs clang.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "FROSTMIRTH_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang "
    "-DCMAKE_CXX_COMPILER=clang++ (scripts/fuzz.sh does)")
endif()

set(FROSTMIRTH_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(${FROSTMIRTH_FUZZ_FLAGS})
add_link_options(-fsanitize=address,undefined)

set(FROSTMIRTH_FUZZ_SOURCES ${PROJECT_BINARY_DIR}/debian-sources)

# qv_fetch_debian_source(<package> <variable>): unpacks the package once and sets <variable> to
# its source folder.
function(qv_fetch_debian_source package variable)
  file(GLOB unpacked LIST_DIRECTORIES true "${FROSTMIRTH_FUZZ_SOURCES}/${package}/*/debian")
  if(NOT unpacked)
    message(STATUS "Fetching Debian's source of ${package}")
    execute_process(
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source.sh ${package}
              ${FROSTMIRTH_FUZZ_SOURCES}/${package}
      RESULT_VARIABLE failed)
    file(GLOB unpacked LIST_DIRECTORIES true "${FROSTMIRTH_FUZZ_SOURCES}/${package}/*/debian")
    if(failed OR NOT unpacked)
      message(FATAL_ERROR "Could not fetch Debian's source package ${package}")
    endif()
  endif()
  list(GET unpacked 0 debian_folder)
  get_filename_component(source ${debian_folder} DIRECTORY)
  set(${variable} ${source} PARENT_SCOPE)
endfunction()

# TinyXML: its four sources, built as Debian builds them (with the STL), linked in place of
# libtinyxml wherever PkgConfig::TINYXML is.
qv_fetch_debian_source(tinyxml TINYXML_SOURCE)
add_library(fuzz_tinyxml STATIC
  ${TINYXML_SOURCE}/tinyxml.cpp ${TINYXML_SOURCE}/tinystr.cpp
  ${TINYXML_SOURCE}/tinyxmlerror.cpp ${TINYXML_SOURCE}/tinyxmlparser.cpp)
target_compile_definitions(fuzz_tinyxml PUBLIC TIXML_USE_STL)
target_compile_options(fuzz_tinyxml PRIVATE -w)
set_target_properties(PkgConfig::TINYXML PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_SOURCE}
  INTERFACE_LINK_LIBRARIES fuzz_tinyxml)

# SDL: audio (the dummy and disk drivers) and the rest of what the bells use, no video or
# input, installed into the build folder and linked in place of Debian's libSDL2.
qv_fetch_debian_source(libsdl2 SDL2_SOURCE)
include(ExternalProject)
set(FUZZ_SDL2_PREFIX ${PROJECT_BINARY_DIR}/instrumented-sdl2)
set(FUZZ_SDL2_LIBRARY ${FUZZ_SDL2_PREFIX}/lib/libSDL2-2.0.so.0)
string(REPLACE ";" " " fuzz_flags_text "${FROSTMIRTH_FUZZ_FLAGS} -g -O1")
set(sdl2_off VIDEO RENDER JOYSTICK HAPTIC HIDAPI SENSOR POWER TEST STATIC DBUS IBUS ALSA JACK ESD
    PIPEWIRE PULSEAUDIO ARTS NAS SNDIO OSS LIBSAMPLERATE X11 WAYLAND KMSDRM RPI VIVANTE OPENGL
    OPENGLES VULKAN OFFSCREEN DUMMYVIDEO CCACHE)
list(TRANSFORM sdl2_off PREPEND "-DSDL_")
list(TRANSFORM sdl2_off APPEND "=OFF")
ExternalProject_Add(fuzz_sdl2_build
  SOURCE_DIR ${SDL2_SOURCE}
  PREFIX ${PROJECT_BINARY_DIR}/instrumented-sdl2-build
  INSTALL_DIR ${FUZZ_SDL2_PREFIX}
  CMAKE_ARGS
    -DCMAKE_INSTALL_PREFIX=${FUZZ_SDL2_PREFIX} -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
    "-DCMAKE_C_FLAGS=${fuzz_flags_text}"
    # The sanitizers' run time comes with the executable, so the library links with symbols open.
    -DHAVE_NO_UNDEFINED=OFF
    -DSDL_SHARED=ON ${sdl2_off}
  BUILD_BYPRODUCTS ${FUZZ_SDL2_LIBRARY})
file(MAKE_DIRECTORY ${FUZZ_SDL2_PREFIX}/include/SDL2)
add_library(fuzz_sdl2_ordering INTERFACE)
add_dependencies(fuzz_sdl2_ordering fuzz_sdl2_build)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION ${FUZZ_SDL2_LIBRARY}
  IMPORTED_SONAME libSDL2-2.0.so.0
  INTERFACE_INCLUDE_DIRECTORIES ${FUZZ_SDL2_PREFIX}/include/SDL2
  INTERFACE_LINK_LIBRARIES fuzz_sdl2_ordering)
foreach(config IN ITEMS NOCONFIG DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
  get_target_property(location SDL2::SDL2 IMPORTED_LOCATION_${config})
  if(location)
    set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION_${config} ${FUZZ_SDL2_LIBRARY})
  endif()
endforeach()

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/fuzz ${PROJECT_BINARY_DIR}/tests/fuzz)

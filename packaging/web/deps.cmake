# The libraries the web build links, compiled to WebAssembly from Debian's own source
# packages. Each is fetched with `apt-get source` (deps/install adds the deb-src line),
# built once with emscripten and installed under the build folder; a later configure finds
# the installed copy and does nothing.
set(GD_WEB_DEPS ${CMAKE_BINARY_DIR}/web-deps)
set(GD_WEB_PREFIX ${GD_WEB_DEPS}/prefix)
file(MAKE_DIRECTORY ${GD_WEB_DEPS}/src ${GD_WEB_PREFIX})
cmake_host_system_information(RESULT GD_WEB_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
if(GD_WEB_JOBS GREATER 8)
  set(GD_WEB_JOBS 8)
endif()

# gd_web_dep(PACKAGE STAMP_FILE [cmake options...]): source package PACKAGE, built unless
# STAMP_FILE (relative to the prefix) is already installed.
function(gd_web_dep package stamp)
  if(EXISTS ${GD_WEB_PREFIX}/${stamp})
    return()
  endif()
  message(STATUS "web: building ${package} from Debian's source package")
  file(GLOB found LIST_DIRECTORIES true ${GD_WEB_DEPS}/src/${package}-[0-9]*)
  list(FILTER found EXCLUDE REGEX "\\.(dsc|gz|xz|bz2|asc)$")
  if(NOT found)
    execute_process(COMMAND apt-get source -qq ${package}
                    WORKING_DIRECTORY ${GD_WEB_DEPS}/src RESULT_VARIABLE rc)
    file(GLOB found LIST_DIRECTORIES true ${GD_WEB_DEPS}/src/${package}-[0-9]*)
    list(FILTER found EXCLUDE REGEX "\\.(dsc|gz|xz|bz2|asc)$")
    if(NOT rc EQUAL 0 OR NOT found)
      message(FATAL_ERROR "apt-get source ${package} failed: run deps/install, which adds "
                          "Debian's source archive")
    endif()
  endif()
  list(GET found 0 src)
  set(bin ${GD_WEB_DEPS}/build/${package})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${src} -B ${bin} -G Ninja
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${GD_WEB_PREFIX} -DCMAKE_PREFIX_PATH=${GD_WEB_PREFIX}
            -DCMAKE_FIND_ROOT_PATH=${GD_WEB_PREFIX} -DBUILD_SHARED_LIBS=OFF
            -DCMAKE_POSITION_INDEPENDENT_CODE=OFF ${ARGN}
    OUTPUT_FILE ${GD_WEB_DEPS}/${package}.log ERROR_FILE ${GD_WEB_DEPS}/${package}.log
    RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --target install --parallel ${GD_WEB_JOBS}
                    OUTPUT_FILE ${GD_WEB_DEPS}/${package}.build.log
                    ERROR_FILE ${GD_WEB_DEPS}/${package}.build.log RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "web: ${package} did not build; see ${GD_WEB_DEPS}/${package}*.log")
  endif()
endfunction()

gd_web_dep(libsdl2 lib/libSDL2.a -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
           -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF)
gd_web_dep(freetype lib/libfreetype.a -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON
           -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
gd_web_dep(libsdl2-ttf lib/libSDL2_ttf.a -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF
           -DSDL2TTF_HARFBUZZ=OFF)
gd_web_dep(libsdl2-image lib/libSDL2_image.a -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF
           -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF
           -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF)
gd_web_dep(box2d lib/libbox2d.a -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
           -DBOX2D_BUILD_DOCS=OFF)
gd_web_dep(libsdl2-mixer lib/libSDL2_mixer.a -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
           -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF
           -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
           -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON)

# The installed libraries as the targets the desktop build gets from find_package.
function(gd_web_target target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${GD_WEB_PREFIX}/lib/${lib}
    INTERFACE_INCLUDE_DIRECTORIES "${GD_WEB_PREFIX}/include;${GD_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
gd_web_target(SDL2::SDL2 libSDL2.a)
gd_web_target(Freetype::Freetype libfreetype.a)
gd_web_target(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 Freetype::Freetype)
gd_web_target(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
gd_web_target(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
gd_web_target(box2d::box2d libbox2d.a)

# Header-only libraries come from the machine's own Debian packages; only their folders are
# put on the include path, not the rest of /usr/include.
file(MAKE_DIRECTORY ${GD_WEB_DEPS}/include)
foreach(dir nlohmann CLI)
  if(NOT EXISTS ${GD_WEB_DEPS}/include/${dir})
    file(CREATE_LINK /usr/include/${dir} ${GD_WEB_DEPS}/include/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
foreach(t nlohmann_json::nlohmann_json CLI11::CLI11)
  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GD_WEB_DEPS}/include)
endforeach()

# Every C++ file is built with exceptions caught (emscripten's default is to abort on a
# throw), with the coroutine names in std, and with WebAssembly tail calls: this compiler
# hands one timed sequence to the next through them (browsers since 2023; Safari since 18.2).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-fexceptions -mtail-call)
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)

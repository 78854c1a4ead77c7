# The web build: the libraries come from the prefix that scripts/web_prefix.sh builds from Debian's
# sources with emscripten; the game links into orvalen.js/.wasm/.data, served with the page in web/.
if(NOT ORVALEN_WEB_PREFIX)
  if(DEFINED ENV{ORVALEN_WEB_PREFIX})
    set(ORVALEN_WEB_PREFIX $ENV{ORVALEN_WEB_PREFIX})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(ORVALEN_WEB_PREFIX $ENV{XDG_CACHE_HOME}/orvalen-web)
  else()
    set(ORVALEN_WEB_PREFIX $ENV{HOME}/.cache/orvalen-web)
  endif()
endif()
if(NOT EXISTS ${ORVALEN_WEB_PREFIX}/stamps/openssl)
  message(FATAL_ERROR "No web libraries in ${ORVALEN_WEB_PREFIX}: run scripts/web_prefix.sh first (./play web and ./check web do).")
endif()
list(APPEND CMAKE_PREFIX_PATH ${ORVALEN_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${ORVALEN_WEB_PREFIX})

# Emscripten's own sysroot has an SDL2 config that asks for its SDL port (which it would download):
# ours comes first.
set(SDL2_DIR ${ORVALEN_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "SDL2 of the web prefix" FORCE)
find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG and JPEG with its built-in stb code, yet its config still asks for libpng and
# libjpeg; empty targets answer for them.
foreach(unused JPEG::JPEG PNG::PNG)
  add_library(${unused} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# The static builds name their targets apart; the modules link the usual names.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 wanted)
  list(GET pair 1 static)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    target_link_libraries(${wanted} INTERFACE ${static})
  endif()
endforeach()

add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES IMPORTED_LOCATION ${ORVALEN_WEB_PREFIX}/lib/libcrypto.a
                      INTERFACE_INCLUDE_DIRECTORIES ${ORVALEN_WEB_PREFIX}/include)
foreach(headers nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${headers} INTERFACE IMPORTED)
  set_target_properties(${headers} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ORVALEN_WEB_PREFIX}/include)
endforeach()

# Exceptions are on in the whole game (data errors are reported through them in places).
add_compile_options(-fexceptions)
# This libc++ keeps coroutines under std::experimental (src/platform/core/coroutine.h); clang warns
# of that at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

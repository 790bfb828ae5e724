# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and libsodium built from their sources for Android,
# at the versions Debian 12 ships (the README says how to fetch them into
# BACCARAT_ANDROID_SOURCES). The engine links the same target names as on the desktop.
set(BACCARAT_ANDROID_SOURCES "${CMAKE_SOURCE_DIR}/platform/android/third_party"
    CACHE PATH "Folder holding the unpacked sources of SDL2 and its companions, and libsodium")
set(SDL2_SOURCE_DIR ${BACCARAT_ANDROID_SOURCES}/SDL2-2.26.5)
set(SDL2_IMAGE_SOURCE_DIR ${BACCARAT_ANDROID_SOURCES}/SDL2_image-2.6.3)
set(SDL2_TTF_SOURCE_DIR ${BACCARAT_ANDROID_SOURCES}/SDL2_ttf-2.20.1)
set(SDL2_MIXER_SOURCE_DIR ${BACCARAT_ANDROID_SOURCES}/SDL2_mixer-2.6.2)
set(SODIUM_SOURCE_DIR ${BACCARAT_ANDROID_SOURCES}/libsodium-1.0.18)
foreach(dir SDL2 SDL2_IMAGE SDL2_TTF SDL2_MIXER SODIUM)
  if(NOT EXISTS ${${dir}_SOURCE_DIR})
    message(FATAL_ERROR "${${dir}_SOURCE_DIR} is missing: see the README's Android section")
  endif()
endforeach()

# Each a shared library of its own, loaded by SDL's activity before the game's.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SDL2_SOURCE_DIR} third_party/SDL2)

# PNG and JPEG through the built-in stb decoder: no further libraries.
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format AVIF JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${SDL2_IMAGE_SOURCE_DIR} third_party/SDL2_image)

# FreeType and HarfBuzz from the copies SDL_ttf carries in external/ (its download script
# fetches them): HarfBuzz shapes Thai and places the other scripts' marks.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${SDL2_TTF_SOURCE_DIR} third_party/SDL2_ttf)

# MP3 (every sound of the game) through the built-in dr_mp3, Ogg through stb_vorbis; the
# formats that need outside libraries are off.
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format OPUS FLAC MOD MIDI WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${SDL2_MIXER_SOURCE_DIR} third_party/SDL2_mixer)

# The names the engine links on the desktop (from pkg-config) stand for the targets above.
foreach(pair "SDL2;SDL2::SDL2" "SDL2_IMAGE;SDL2_image::SDL2_image" "SDL2_TTF;SDL2_ttf::SDL2_ttf"
        "SDL2_MIXER;SDL2_mixer::SDL2_mixer")
  list(GET pair 0 name)
  list(GET pair 1 target)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(PkgConfig::${name} INTERFACE ${target})
endforeach()

# libsodium has no CMake build: its own configure script, with the NDK's compiler, into a
# static library that joins the game's.
include(ExternalProject)
set(SODIUM_PREFIX ${CMAKE_BINARY_DIR}/third_party/libsodium)
ExternalProject_Add(libsodium_build
  SOURCE_DIR ${SODIUM_SOURCE_DIR}
  PREFIX ${SODIUM_PREFIX}
  CONFIGURE_COMMAND <SOURCE_DIR>/configure --host=${CMAKE_LIBRARY_ARCHITECTURE}
    --prefix=<INSTALL_DIR> --disable-shared --enable-static --with-pic --disable-soname-versions
    CC=${CMAKE_C_COMPILER} AR=${CMAKE_AR} RANLIB=${CMAKE_RANLIB}
    "CFLAGS=--target=${CMAKE_C_COMPILER_TARGET} --sysroot=${CMAKE_SYSROOT} -Os"
  BUILD_COMMAND make -j4
  INSTALL_COMMAND make install
  BUILD_BYPRODUCTS <INSTALL_DIR>/lib/libsodium.a)
ExternalProject_Get_Property(libsodium_build INSTALL_DIR)
file(MAKE_DIRECTORY ${INSTALL_DIR}/include)
add_library(PkgConfig::SODIUM STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SODIUM PROPERTIES
  IMPORTED_LOCATION ${INSTALL_DIR}/lib/libsodium.a
  INTERFACE_INCLUDE_DIRECTORIES ${INSTALL_DIR}/include)
add_dependencies(PkgConfig::SODIUM libsodium_build)

find_package(Threads REQUIRED)

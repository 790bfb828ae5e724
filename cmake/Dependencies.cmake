# Third-party packages, all from Debian (scripts/debian-packages.txt installs them); for
# Android they are built from their sources instead.
if(ANDROID)
  include(${CMAKE_SOURCE_DIR}/platform/android/ThirdParty.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# SHA-256 and ChaCha20 for the shoe a player can verify.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
# Optional: without Google Benchmark the benchmarks are skipped.
find_package(benchmark QUIET)
# The host bridge needs jni.h; the VM itself is opened at run time, never linked.
find_package(JNI REQUIRED)
include(GoogleTest)

# engine: pictures, text, widgets, the SDL renderer, audio and services on top of
# engine_core. Nodes here record what to draw; only the backends under render/ and
# audio/ talk to SDL.
file(GLOB_RECURSE ENGINE_VISUAL_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/src/render/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/text/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ui/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/audio/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/services/*.cpp)

add_library(engine STATIC ${ENGINE_VISUAL_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(engine PUBLIC engine_core PkgConfig::SDL2 PkgConfig::SDL2_IMAGE
                                    PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER)

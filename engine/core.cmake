# engine_core: scene graph, director, scheduler, actions, touch dispatch, files, log and
# platform hooks. Standard library only, so it builds and tests headless anywhere.
file(GLOB ENGINE_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/src/core/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scene/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/actions/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/input/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/files/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/platform/*.cpp)

add_library(engine_core STATIC ${ENGINE_CORE_SOURCES})
target_include_directories(engine_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(engine_core PUBLIC Threads::Threads)
if(ANDROID)
  target_link_libraries(engine_core PUBLIC log)
endif()

# sandbox_testing: the Java sandbox host for test binaries that run the game against a real
# VM. Included by each test folder that needs it (the first one defines the target).
include(${PROJECT_SOURCE_DIR}/platform/desktop/HostJvm.cmake)
if(TARGET sandbox_testing OR NOT TARGET baccarat_host_jvm OR NOT TARGET baccarat_host)
  return()
endif()
add_library(sandbox_testing STATIC ${CMAKE_CURRENT_LIST_DIR}/SandboxHost.cpp)
target_include_directories(sandbox_testing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sandbox_testing PUBLIC baccarat_host_jvm)

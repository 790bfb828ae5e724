# baccarat_host_jvm: starting the Java VM with the sandbox host for the desktop binary and the
# host tests. It reaches the JNI helper through the game's shared library, so the VM is set
# in the one copy of the helper that the bridge classes use.
if(TARGET baccarat_host_jvm OR NOT TARGET baccarat OR NOT TARGET engine_jni)
  return()
endif()

add_library(baccarat_host_jvm STATIC ${CMAKE_CURRENT_LIST_DIR}/HostJvm.cpp)
target_include_directories(baccarat_host_jvm PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(baccarat_host_jvm PUBLIC baccarat ${CMAKE_DL_LIBS})
if(JAVA_JVM_LIBRARY)
  target_compile_definitions(baccarat_host_jvm PRIVATE BACCARAT_JVM_LIBRARY="${JAVA_JVM_LIBRARY}")
endif()
if(TARGET baccarat_host)
  add_dependencies(baccarat_host_jvm baccarat_host)
endif()

# engine_jni: the JNI helper. It needs only jni.h: the VM comes from the host (Android) or is
# opened at run time by the desktop shell, so nothing here links libjvm.
# The NDK's sysroot has jni.h itself.
if(NOT JNI_INCLUDE_DIRS AND NOT ANDROID)
  message(STATUS "JDK headers not found: engine_jni is not built")
  return()
endif()

add_library(engine_jni STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/jni/JniHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/jni/JavaText.cpp)
target_include_directories(engine_jni PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include ${JNI_INCLUDE_DIRS})
if(TARGET engine_core)
  target_link_libraries(engine_jni PUBLIC engine_core)
endif()

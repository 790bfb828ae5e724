# Fails when a file of the game includes a header its layer may not use.
#   Logic/  the system's headers in angle brackets (standard library, POSIX, libsodium; never
#           SDL or JNI), other Logic/ headers, the build settings, and of the engine only
#           engine_core's log (engine/core/Log.h) and file headers (engine/files/).
#   Host/   all of that, Host/ headers, engine_core's scene and scheduler headers
#           (engine/scene/Director.h, engine/scene/Scheduler.h), its application hooks
#           (engine/platform/Application.h: the clipboard the shell provides), the engine's JNI
#           layer (engine/jni/, <jni.h>) and the generated Java host header.
#   Views/  everything below them.
#   cmake -DGAME_DIR=<source>/Classes -P CheckGameLayers.cmake
set(logic_allowed "Logic/|BuildSettings\\.h$|engine/core/Log\\.h$|engine/files/")
set(host_allowed "${logic_allowed}|Host/|engine/scene/Director\\.h$|engine/scene/Scheduler\\.h$|engine/platform/Application\\.h$|engine/jni/|HostActivityJni\\.h$")
set(system_denied "^(SDL|jni\\.h|engine/)")
set(host_system_denied "^(SDL|engine/)")

set(offenders "")
function(check_layer layer allowed denied)
  file(GLOB_RECURSE files ${GAME_DIR}/${layer}/*)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        if(NOT CMAKE_MATCH_1 MATCHES "^(${allowed})")
          string(APPEND offenders "\n  ${file}: ${line}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        if(CMAKE_MATCH_1 MATCHES "${denied}")
          string(APPEND offenders "\n  ${file}: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(offenders "${offenders}" PARENT_SCOPE)
endfunction()

check_layer(Logic "${logic_allowed}" "${system_denied}")
check_layer(Host "${host_allowed}" "${host_system_denied}")
if(offenders)
  message(FATAL_ERROR "game files include headers their layer may not use:${offenders}")
endif()

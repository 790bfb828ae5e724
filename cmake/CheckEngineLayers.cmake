# Fails when a file of engine_core includes a header of the libraries above it: the core
# (scene graph, director, actions, input, files, platform hooks) builds on the standard
# library alone, and nodes reach drawing only through engine/core/Renderer.h.
#   cmake -DENGINE_DIR=<source>/engine -P CheckEngineLayers.cmake
set(core_areas core scene actions input files platform)
set(upper "render|text|ui|audio|services|jni")
set(offenders "")
foreach(area ${core_areas})
  file(GLOB_RECURSE files ${ENGINE_DIR}/include/engine/${area}/* ${ENGINE_DIR}/src/${area}/*)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]engine/(${upper})/")
    foreach(line ${lines})
      string(APPEND offenders "\n  ${file}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "engine_core includes headers of the libraries above it:${offenders}")
endif()

# Compiles the dialogs in this folder with the game's compiler: the one made with its context
# must build, each of the others must be refused.
#   cmake -DCXX=<compiler> -DINCLUDES="<dir>;<dir>" -DHERE=<this folder> -P CheckDialogsNeedAContext.cmake
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()

function(compile file result output)
  execute_process(COMMAND ${CXX} ${flags} ${HERE}/${file}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(DialogWithContext.cpp code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a dialog made with its context does not build:\n${out}")
endif()
foreach(file DialogWithoutContext.cpp DialogWithoutContextByEngineMake.cpp)
  compile(${file} code out)
  if(code EQUAL 0)
    message(FATAL_ERROR "${file} builds: a dialog can be made without a context")
  endif()
endforeach()

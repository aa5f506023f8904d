# Fails when a file of a layer below the widgets includes a header of Qt's widgets or print
# support: their include paths are not given to those layers, but Qt's common include root is, so
# <QtWidgets/QWidget> would still compile, and link errors would come only from the program.
#
# cmake -DSETTINGS=file -P widget_includes_check.cmake, where the file sets
#   LAYER_DIRS      the folders whose files are read (src/core, src/report, src/cli)
#   FORBIDDEN_DIRS  the include folders of the modules no such file may use (QtWidgets, ...)
#   ALLOWED_DIRS    those of the modules they may use (QtCore, QtGui): QtWidgets still holds a
#                   few headers (qaction.h, qundostack.h) of classes that moved to QtGui
cmake_minimum_required(VERSION 3.21)
include(${SETTINGS})

set(forbidden_headers)
foreach(dir IN LISTS FORBIDDEN_DIRS)
  get_filename_component(module ${dir} NAME)
  list(APPEND forbidden_modules ${module})
  file(GLOB names LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(APPEND forbidden_headers ${names})
endforeach()
foreach(dir IN LISTS ALLOWED_DIRS)
  file(GLOB names LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  if(names)
    list(REMOVE_ITEM forbidden_headers ${names})
  endif()
endforeach()
if(NOT forbidden_headers OR NOT forbidden_modules)
  # An empty list would pass every file: the check must not pass for want of Qt's headers.
  message(FATAL_ERROR "No widget headers found in \"${FORBIDDEN_DIRS}\"")
endif()
list(JOIN forbidden_modules "|" module_pattern)

set(found)
foreach(layer IN LISTS LAYER_DIRS)
  file(GLOB_RECURSE sources ${layer}/*.h ${layer}/*.cpp ${layer}/*.in)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "^(${module_pattern})(/|$)" OR header IN_LIST forbidden_headers)
        list(APPEND found "${source}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "Widget headers below the widgets' layers:\n  ${lines}")
endif()

# Qt's headers are most of what every file of ours compiles: each layer parses them once, in a
# precompiled header, instead of once per file. A test is a single file, so tests share one
# precompiled header per set of libraries they link: same libraries, same flags, same header.
option(TARNBY_PRECOMPILE "Precompile Qt's headers" ON)

# The Qt module headers a target that links `libs` may see.
function(tarnby_qt_headers out libs)
  set(headers <QtCore/QtCore>)
  if(libs MATCHES "tarnby_(app|dialogs|prompts|controls)|Qt6::Widgets")
    list(APPEND headers <QtGui/QtGui> <QtWidgets/QtWidgets>)
  elseif(libs MATCHES "tarnby_(report|history)|Qt6::Gui")
    list(APPEND headers <QtGui/QtGui>)
  endif()
  if(libs MATCHES "tarnby_(app|report)|Qt6::PrintSupport")
    list(APPEND headers <QtPrintSupport/QtPrintSupport>)
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# A library of ours: its own precompiled header of the modules it links.
function(tarnby_precompile_library target libs)
  if(NOT TARNBY_PRECOMPILE)
    return()
  endif()
  tarnby_qt_headers(headers "${libs}")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# A test: the precompiled header of its set of libraries, made once and reused.
function(tarnby_precompile_test target libs)
  if(NOT TARNBY_PRECOMPILE)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${libs}" key)
  set(pch tarnby_test_pch_${key})
  if(NOT TARGET ${pch})
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp "// precompiled header only\n")
    add_library(${pch} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp)
    target_link_libraries(${pch} PRIVATE ${libs} Qt6::Test)
    target_include_directories(${pch} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    tarnby_warnings(${pch})
    tarnby_qt_headers(headers "${libs}")
    target_precompile_headers(${pch} PRIVATE ${headers} <QtTest/QtTest>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Qt's headers are most of what a file of ours compiles. A precompiled header of the Qt headers
# our files use most parses them once per library, and once per program of tests.
#
# Measured on 2 cores (bench/README.md): clang reads a precompiled header lazily and builds in
# about two thirds of the time; GCC loads all of it into every file, which costs as much as
# parsing the headers did, and builds the header first, so GCC builds without. A library built
# in batches (TARNBY_UNITY_BUILD) parses the headers once per batch already and goes without too.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(tarnby_precompile_default ON)
else()
  set(tarnby_precompile_default OFF)
endif()
option(TARNBY_PRECOMPILE "Precompile Qt's headers" ${tarnby_precompile_default})

# The headers to precompile for a target that links `libs`: the ones our files include most,
# not whole modules, whose headers would mostly go unused.
function(tarnby_qt_headers out libs)
  set(headers <QtGlobal> <QString> <QStringList> <QStringView> <QByteArray> <QList> <QObject>
              <QLocale> <QDateTime> <QFile> <QDir> <QFileInfo>
              <algorithm> <functional> <memory> <optional> <vector>)
  if(libs MATCHES "tarnby_(app|summary|dialogs|prompts|controls)|Qt6::Widgets")
    list(APPEND headers <QWidget> <QApplication> <QDialog> <QLabel> <QPushButton> <QLineEdit>
                        <QBoxLayout> <QGridLayout> <QAction> <QKeyEvent> <QTimer> <QPointer>)
  elseif(libs MATCHES "tarnby_(report|history)|Qt6::Gui")
    list(APPEND headers <QFont> <QTextDocument>)
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# A library of ours: its own precompiled header.
function(tarnby_precompile_library target libs)
  if(NOT TARNBY_PRECOMPILE OR TARNBY_UNITY_BUILD)
    return()
  endif()
  tarnby_qt_headers(headers "${libs}")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# A program of tests: Qt's test headers too. Tests built in batches go without, as libraries do.
function(tarnby_precompile_test target libs)
  if(NOT TARNBY_PRECOMPILE OR TARNBY_UNITY_BUILD)
    return()
  endif()
  tarnby_qt_headers(headers "${libs}")
  target_precompile_headers(${target} PRIVATE ${headers} <QTest> <QSignalSpy> <QTemporaryDir>)
endfunction()

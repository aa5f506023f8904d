# The program's texts in other languages. translations/tarnby_<language>.ts (Qt Linguist's
# format) are kept in the repository; lrelease compiles them at build time, and the program
# carries them under :/i18n (UiTranslation picks one for the user's UI language). Qt's own
# translations of its standard dialogs are read from Qt's translations folder at run time.
#
# After a change of the program's texts:
#   cmake --build <build folder> --target update_translations
# brings every .ts file up to date with the sources (new texts come in unfinished, texts that
# are gone leave), to be translated in Qt Linguist or any text editor. The test
# "translations_complete" fails while a text has no translation.
set(TARNBY_LANGUAGES de)

find_program(TARNBY_LRELEASE NAMES lrelease REQUIRED
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" NO_CACHE)
find_program(TARNBY_LUPDATE NAMES lupdate REQUIRED
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" NO_CACHE)

set(TARNBY_TS_FILES)
foreach(language IN LISTS TARNBY_LANGUAGES)
  list(APPEND TARNBY_TS_FILES ${PROJECT_SOURCE_DIR}/translations/tarnby_${language}.ts)
endforeach()

# What lupdate reads: every source file, and the generated header whose description the
# command line's help shows. No line numbers, so a change of code elsewhere leaves the .ts
# files as they are.
set(TARNBY_LUPDATE_ARGUMENTS
    -recursive ${PROJECT_SOURCE_DIR}/src ${TARNBY_GENERATED_ROOT}/core/Version.h
    -locations none -no-obsolete -silent)

add_custom_target(update_translations
  COMMAND ${TARNBY_LUPDATE} ${TARNBY_LUPDATE_ARGUMENTS} -ts ${TARNBY_TS_FILES}
  COMMENT "Bringing the translations up to date with the sources"
  VERBATIM)

# Compiles the translations and builds them into `target`'s resources under :/i18n.
function(tarnby_add_translations target)
  set(compiled)
  foreach(ts IN LISTS TARNBY_TS_FILES)
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    # lrelease makes no folder, and only Ninja makes an output's folder before the command.
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${TARNBY_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Compiling the translation ${name}"
      VERBATIM)
    list(APPEND compiled ${qm})
  endforeach()
  qt_add_resources(${target} tarnby_translations PREFIX /i18n
                   BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${compiled})
endfunction()

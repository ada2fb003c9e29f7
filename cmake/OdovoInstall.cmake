# What `cmake --install` puts under the prefix: the programs, the desktop's menu entry,
# icons and metainfo, the manual pages, the bash completion and the documentation. Nothing
# that the build folder holds is needed at run time: the programs link no library of ours
# dynamically, so they carry no run path, and the fonts come from fonts-wine's folders.
include(GNUInstallDirs)

set(programs odovo odovo-report odovo-import odovo-merge)
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(desktop ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${desktop}/odovo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ODOVO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
configure_file(${desktop}/odovo.metainfo.xml ${PROJECT_BINARY_DIR}/desktop/odovo.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/odovo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pages are mdoc, which man reads as it is; they are compressed as Debian keeps them.
find_program(GZIP gzip REQUIRED)
set(pages "")
foreach(program IN LISTS programs)
  set(page ${PROJECT_BINARY_DIR}/desktop/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${GZIP} -9nc ${desktop}/man/${program}.1 > ${page}
    DEPENDS ${desktop}/man/${program}.1 VERBATIM)
  list(APPEND pages ${page})
  # bash-completion loads a command's completion from a file named after the command.
  install(FILES ${desktop}/odovo.bash-completion RENAME ${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${desktop}/changelog > ${changelog}
  DEPENDS ${desktop}/changelog VERBATIM)
add_custom_target(manual_pages ALL DEPENDS ${pages} ${changelog})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/examples/Odovo.txt ${desktop}/copyright
              ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

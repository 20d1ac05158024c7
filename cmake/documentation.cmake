# The user's guide and what it points at, installed beside the programs: in
# share/doc/tapsplit on Linux, at the top of the folder on Windows, where the
# zip unpacks. The guide's own links (examples/, docs/) hold in both places.
if(WIN32)
  set(TAPSPLIT_INSTALL_DOCDIR .)
  set(tapsplit_text_suffix .txt)
else()
  set(TAPSPLIT_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(tapsplit_text_suffix "")
endif()

install(FILES README.md DESTINATION ${TAPSPLIT_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${TAPSPLIT_INSTALL_DOCDIR} RENAME LICENSE${tapsplit_text_suffix})
install(FILES CHANGELOG DESTINATION ${TAPSPLIT_INSTALL_DOCDIR} RENAME CHANGELOG${tapsplit_text_suffix})
install(DIRECTORY examples/ DESTINATION ${TAPSPLIT_INSTALL_DOCDIR}/examples)
# The note on rounding and the picture of the shipped example's response,
# where the guide's links find them.
install(FILES docs/numbers.md docs/lowpass64-response.svg DESTINATION ${TAPSPLIT_INSTALL_DOCDIR}/docs)

# Run by CPack on the staged files of each package just before it is packed.
# A Debian package has its man pages gzipped, its changelog as changelog.gz
# and its license as copyright; the Windows zip carries the man pages as plain
# text beside the guide, and its text files with CR LF line ends. The .tar.gz
# is the install tree as it is, but for the front ends: bound to one Python or
# Octave version, they stay in their .deb files.
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
set(man_pages ${staged})
list(FILTER man_pages INCLUDE REGEX "/share/man/man[1-9]/[^/]+\\.[1-9]$")

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "packaging: '${ARGN}' failed: ${result}")
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(page IN LISTS man_pages)
    run_checked(gzip -9nf "${page}")
  endforeach()
  # Each package, staged in a folder of its own, has its own copyright and
  # changelog in share/doc/PACKAGE: tapsplit's are the installed LICENSE and
  # CHANGELOG, the others get theirs here.
  foreach(component IN LISTS CPACK_TAPSPLIT_DEB_COMPONENTS)
    set(root "${stage}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
    if(NOT EXISTS "${root}")
      continue()
    endif()
    set(doc "${root}/share/doc/${component}")
    if(component STREQUAL "tapsplit")
      set(doc "${root}/${CPACK_TAPSPLIT_DOCDIR}")
      file(RENAME "${doc}/LICENSE" "${doc}/copyright")
      file(RENAME "${doc}/CHANGELOG" "${doc}/changelog")
    else()
      file(MAKE_DIRECTORY "${doc}")
      file(COPY_FILE "${CPACK_TAPSPLIT_LICENSE}" "${doc}/copyright")
      file(COPY_FILE "${CPACK_TAPSPLIT_CHANGELOG}" "${doc}/changelog")
    endif()
    run_checked(gzip -9nf "${doc}/changelog")
  endforeach()
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  foreach(folder IN LISTS CPACK_TAPSPLIT_FRONT_END_DIRS)
    file(GLOB front_end "${stage}/${folder}/tapsplit*")
    if(front_end)
      file(REMOVE ${front_end})
    endif()
    # The folders they leave empty go too.
    set(place "${stage}/${folder}")
    while(IS_DIRECTORY "${place}" AND NOT place STREQUAL stage)
      file(GLOB left "${place}/*")
      if(left)
        break()
      endif()
      file(REMOVE_RECURSE "${place}")
      get_filename_component(place "${place}" DIRECTORY)
    endwhile()
  endforeach()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  find_program(groff groff REQUIRED)
  foreach(page IN LISTS man_pages)
    get_filename_component(name "${page}" NAME_WLE)
    # Plain characters only: no overstrikes, no terminal escapes, no words
    # broken across lines.
    execute_process(COMMAND "${groff}" -rHY=0 -t -mandoc -Tascii -P-cbou "${page}"
                    OUTPUT_FILE "${stage}/${CPACK_TAPSPLIT_DOCDIR}/${name}.txt" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "packaging: rendering ${page} failed: ${result}")
    endif()
    file(REMOVE "${page}")
  endforeach()
  file(REMOVE_RECURSE "${stage}/share/man")
  file(GLOB left "${stage}/share/*")
  if(NOT left)
    file(REMOVE_RECURSE "${stage}/share")
  endif()
  # Every text file with CR LF line ends, as Windows programs expect them. The
  # radix-2 files are CR LF already, byte for byte what the converter writes;
  # a file with a zero byte near its start is a binary.
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
  foreach(file IN LISTS staged)
    file(READ "${file}" head LIMIT 4096 HEX)
    if(file MATCHES "\\.rad2$" OR head MATCHES "^(..)*00")
      continue()
    endif()
    file(READ "${file}" text)
    string(REPLACE "\r\n" "\n" text_lf "${text}")
    string(REPLACE "\n" "\r\n" text_crlf "${text_lf}")
    if(NOT text_crlf STREQUAL text)
      file(WRITE "${file}" "${text_crlf}")
    endif()
  endforeach()
endif()

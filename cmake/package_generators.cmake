# Read by cpack for each generator as it runs: the archives hold the
# programs and the library only; every component has its .deb.
if(CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  set(CPACK_COMPONENTS_ALL ${CPACK_TAPSPLIT_ARCHIVE_COMPONENTS})
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # Unpacked, the archive is one folder named as the archive is.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL ${CPACK_TAPSPLIT_DEB_COMPONENTS})
  set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
  # Each package's description begins with its own summary line, which the
  # generator would otherwise put the project's in front of.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()

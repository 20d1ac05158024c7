# Read by cpack for each generator as it runs: every component has its .deb.
# The archives are one install tree each (package_staging.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL ${CPACK_TAPSPLIT_DEB_COMPONENTS})
  # Each package's description begins with its own summary line, which the
  # generator would otherwise put the project's in front of.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()

# cmake -DPACKAGE=<name> -DFOLDER=<folder> -DFETCH=<scripts/fetch-debian-source.sh> -P FetchDebianSource.cmake
# Unpacks Debian's source package into FOLDER and links FOLDER/source to its tree, whatever
# the version in the tree's name.
file(REMOVE_RECURSE ${FOLDER}/source)
file(GLOB unpacked LIST_DIRECTORIES true ${FOLDER}/${PACKAGE}-*)
if(unpacked)
  file(REMOVE_RECURSE ${unpacked})
endif()
execute_process(COMMAND bash ${FETCH} ${PACKAGE} ${FOLDER} RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "Debian's source package ${PACKAGE} could not be fetched (${fetched})")
endif()
file(GLOB unpacked LIST_DIRECTORIES true ${FOLDER}/${PACKAGE}-*)
list(FILTER unpacked EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
list(LENGTH unpacked count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one unpacked tree of ${PACKAGE} in ${FOLDER}, found: ${unpacked}")
endif()
file(CREATE_LINK ${unpacked} ${FOLDER}/source SYMBOLIC)

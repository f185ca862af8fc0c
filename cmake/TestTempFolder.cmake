# The suite's temporary folder, in which every test makes its own.
#   -DSTEP=make: made fresh before the first test, and closed to other users
#     as mktemp -d makes one, so that a test which needs another user to
#     reach it fails here and not only on some machine.
#   -DSTEP=check: after the last test, fails naming whatever a test left in
#     it; removed when empty.
# cmake -DFOLDER=... -DSTEP=make|check -P TestTempFolder.cmake
if(STEP STREQUAL "make")
  file(REMOVE_RECURSE ${FOLDER})
  file(MAKE_DIRECTORY ${FOLDER})
  file(CHMOD ${FOLDER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
elseif(STEP STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true RELATIVE ${FOLDER} ${FOLDER}/* ${FOLDER}/.*)
  if(left)
    list(JOIN left "\n  " named)
    message(FATAL_ERROR "Tests left these in their temporary folder ${FOLDER}:\n  ${named}")
  endif()
  file(REMOVE_RECURSE ${FOLDER})
else()
  message(FATAL_ERROR "STEP must be make or check, not '${STEP}'")
endif()

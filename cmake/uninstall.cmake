# Removes what an install put in place: every file (or link) install_manifest.txt lists, then the
# game's own folders (named quibloftly, or inside one) that held them, once empty. Nothing else is
# touched: a player's data folder holds no installed file, so it stays with everything in it.
#   cmake -DMANIFEST=BUILD/install_manifest.txt -P cmake/uninstall.cmake
if(NOT DEFINED MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to remove: ${MANIFEST} does not exist (it is written by "
                      "`cmake --install` from the same build folder)")
endif()

file(STRINGS "${MANIFEST}" installed)
set(removed 0)
set(gone 0)
set(folders "")
foreach(path IN LISTS installed)
  if(path STREQUAL "")
    continue()
  endif()
  if(IS_SYMLINK "${path}" OR (EXISTS "${path}" AND NOT IS_DIRECTORY "${path}"))
    file(REMOVE "${path}")
    math(EXPR removed "${removed} + 1")
  elseif(IS_DIRECTORY "${path}")
    message(WARNING "not removing ${path}: it is a folder now")
    continue()
  else()
    math(EXPR gone "${gone} + 1")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  while(folder MATCHES "(^|/)quibloftly(/|$)")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# Deepest first; rmdir leaves a folder that still holds anything.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE ignored ERROR_QUIET)
  endif()
endforeach()

message(STATUS "removed ${removed} installed files (${gone} were already gone)")

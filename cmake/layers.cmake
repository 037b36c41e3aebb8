# One library per folder, each seeing only the include paths that cmake/layers.txt gives it.
# A folder's headers are published through a tree of links under ${QUIB_LAYER_DIR}, so an include
# of a folder that is not in the row finds no file and the build fails.
set(QUIB_LAYER_DIR ${CMAKE_BINARY_DIR}/layers)

# ${QUIB_LAYER_DIR}/<name>/<folder> links to the source folder (all of it, subfolders included).
function(quib_folder_tree name folder)
  set(root ${QUIB_LAYER_DIR}/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
endfunction()

# ${QUIB_LAYER_DIR}/<name>/<folder>/ holding links to the given headers of the source folder only.
function(quib_header_tree name folder)
  set(dir ${QUIB_LAYER_DIR}/${name}/${folder})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  foreach(header ${ARGN})
    get_filename_component(file_name ${header} NAME)
    file(CREATE_LINK ${header} ${dir}/${file_name} SYMBOLIC)
  endforeach()
endfunction()

# The library of a folder of cmake/layers.txt.
function(quib_layer_target folder out)
  if(folder STREQUAL "engine/backend")
    set(${out} quib_backend PARENT_SCOPE)
  elseif(folder STREQUAL "monkey")
    set(${out} quib_monkey_lib PARENT_SCOPE)
  else()
    set(${out} quib_${folder} PARENT_SCOPE)
  endif()
endfunction()

# Links each listed folder's library to the libraries of the folders (or single headers) its row
# names. Private links: include paths never travel further than the row says.
function(quib_link_layers)
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt rows REGEX "^[a-z]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
  foreach(row ${rows})
    if(NOT row MATCHES "^([a-z/]+) *:(.*)$")
      message(FATAL_ERROR "cmake/layers.txt: cannot read the row '${row}'")
    endif()
    set(folder ${CMAKE_MATCH_1})
    if(NOT folder IN_LIST ARGN)
      continue()
    endif()
    separate_arguments(entries UNIX_COMMAND "${CMAKE_MATCH_2}")
    quib_layer_target(${folder} target)
    foreach(entry ${entries})
      if(entry MATCHES "^<")
        continue()  # external libraries are linked where they are used
      endif()
      # A single header links the library of its folder.
      if(entry MATCHES "\\.h$")
        get_filename_component(entry ${entry} DIRECTORY)
      endif()
      quib_layer_target(${entry} dependency)
      target_link_libraries(${target} PRIVATE ${dependency})
    endforeach()
  endforeach()
endfunction()

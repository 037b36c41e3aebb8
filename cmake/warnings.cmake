# Our own code builds warning-free; third-party headers are included as system headers.
function(quib_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)
  if(QUIB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

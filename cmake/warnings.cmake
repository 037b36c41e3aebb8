# Our own code builds warning-free; third-party headers are included as system headers.
option(QUIB_WERROR "Treat compiler warnings as errors (CI builds with it on)" OFF)

function(quib_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wimplicit-fallthrough
    -Wold-style-cast)
  if(QUIB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

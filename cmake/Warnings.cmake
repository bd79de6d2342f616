# Warnings are errors for the project's own code; third-party headers are included as system headers.
add_library(lb_warnings INTERFACE)
target_compile_options(lb_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers)

# GCC 12's optimiser (-O3, the Release build) reports -Wrestrict and -Wstringop-overread inside the
# standard library's own string and vector code, where no overlap or overread can happen (false
# positives of its inlining, not faults of the code that calls it). Those two checks are left out of
# optimised GCC 12 builds only; every other build keeps them as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lb_warnings INTERFACE
    $<$<CONFIG:Release,MinSizeRel>:-Wno-restrict -Wno-stringop-overread>)
endif()

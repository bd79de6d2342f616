# Warnings are errors for the project's own code; third-party headers are included as system headers.
add_library(lb_warnings INTERFACE)
target_compile_options(lb_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers)

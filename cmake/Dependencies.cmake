# Third-party libraries, all from Debian packages (see .ci/run for the package list). The browser
# build has its own, under the same target names.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
else()
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(Bullet REQUIRED)              # CMake's own module; the package's config file is broken on Debian 12
  find_package(SDL2 REQUIRED CONFIG)
  find_package(glm REQUIRED CONFIG)
  find_package(nlohmann_json REQUIRED CONFIG)
  find_package(SQLite3 REQUIRED)
  find_package(ZLIB REQUIRED)                # crc32, the checksum of the disk cache's entries
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  # Unicode character categories (the player name's rule).
  pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
  if(LB_BUILD_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(LB_BUILD_BENCH)
    find_package(benchmark REQUIRED)
  endif()

  add_library(lb_bullet INTERFACE)
  target_include_directories(lb_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(lb_bullet INTERFACE ${BULLET_LIBRARIES})

  add_library(lb_tweeny INTERFACE)
  target_include_directories(lb_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
endif()

# LB_SKIP_DIRS: folders (relative to the source root) to leave out of this build tree, for working
# on one subsystem while another is half-written.
set(LB_SKIP_DIRS "" CACHE STRING "Source folders to leave out of the build")
function(lb_is_skipped dir out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(skipped FALSE)
  foreach(s ${LB_SKIP_DIRS})
    if(rel STREQUAL s OR rel MATCHES "^${s}/")
      set(skipped TRUE)
    endif()
  endforeach()
  set(${out} ${skipped} PARENT_SCOPE)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(lb_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    lb_is_skipped(${CMAKE_CURRENT_SOURCE_DIR}/${child} skipped)
    if(NOT skipped AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Adds every folder at any depth below the current one that has a CMakeLists.txt (tests/ and
# bench/ mirror the source tree), in a stable order.
function(lb_add_nested_subdirectories)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    lb_is_skipped(${CMAKE_CURRENT_SOURCE_DIR}/${d} skipped)
    if(NOT skipped)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

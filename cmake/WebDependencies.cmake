# Third-party libraries of the browser build (the emscripten toolchain), from the sources that
# scripts/web-deps.sh lays out in LB_WEB_DEPS_DIR: SDL2, Bullet, SQLite, utf8proc and zlib compiled here
# from Debian's source packages (only the parts the game uses), the header-only libraries used as
# they are, and the implementations of the two stb headers the engine uses.
#
# Rules: it defines the same target names as cmake/Dependencies.cmake (SDL2::SDL2, lb_bullet,
# SQLite::SQLite3, PkgConfig::STB, ...), so every module's CMakeLists.txt serves both builds; the
# desktop-only libraries (GL loading, fontconfig) become empty targets, since WebGL 2 needs no
# loader and the browser has no system fonts (the font ships in the page's bundle).
# LB_WEB_THREADS builds everything with threads (shared memory), for a page served cross-origin
# isolated; without it no thread is ever started.
set(LB_WEB_DEPS_DIR "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Where scripts/web-deps.sh put the browser build's third-party sources")
option(LB_WEB_THREADS "Build for a cross-origin isolated page, with threads" OFF)

function(lb_web_find_source out pattern)
  file(GLOB found LIST_DIRECTORIES true "${LB_WEB_DEPS_DIR}/src/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(log|unpacked|dsc|tar\\.[a-z]+)$")
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} under ${LB_WEB_DEPS_DIR}/src: run bash scripts/web-deps.sh")
  endif()
  list(GET found 0 first)
  set(${out} ${first} PARENT_SCOPE)
endfunction()

lb_web_find_source(LB_WEB_SDL2_DIR "libsdl2-*")
lb_web_find_source(LB_WEB_BULLET_DIR "bullet-*")
lb_web_find_source(LB_WEB_UTF8PROC_DIR "utf8proc-*")
lb_web_find_source(LB_WEB_ZLIB_DIR "zlib-*")
set(LB_WEB_SQLITE_DIR "${LB_WEB_DEPS_DIR}/sqlite")
if(NOT EXISTS "${LB_WEB_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "No ${LB_WEB_SQLITE_DIR}/sqlite3.c: run bash scripts/web-deps.sh")
endif()

if(LB_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
add_library(Threads::Threads INTERFACE IMPORTED)

# The standard library's headers that this toolchain lacks under their C++20 names.
# The compiler warns that it finds them in std::experimental, which is no fault of the code.
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The header-only libraries, through a folder of their own: the host's /usr/include must not be on
# the include path, or its C library would shadow the toolchain's.
set(LB_WEB_HEADERS "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${LB_WEB_HEADERS}")
foreach(dir glm nlohmann tweeny stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run bash scripts/web-deps.sh")
  endif()
  if(NOT EXISTS "${LB_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${LB_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${LB_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${LB_WEB_HEADERS}")
add_library(lb_tweeny INTERFACE)
target_include_directories(lb_tweeny SYSTEM INTERFACE "${LB_WEB_HEADERS}")

# stb: the engine includes the headers by their own names; their implementations are compiled once.
set(stb_impl "${PROJECT_BINARY_DIR}/generated/stb_implementations.c")
file(WRITE "${stb_impl}.in" [[
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>
]])
configure_file("${stb_impl}.in" "${stb_impl}" COPYONLY)
add_library(lb_web_stb STATIC "${stb_impl}")
target_include_directories(lb_web_stb SYSTEM PUBLIC "${LB_WEB_HEADERS}/stb")
add_library(PkgConfig::STB ALIAS lb_web_stb)

add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

include(${CMAKE_CURRENT_LIST_DIR}/WebSdl2.cmake)

# Bullet: the collision, dynamics and math libraries the physics module uses.
file(GLOB_RECURSE bullet_sources
  "${LB_WEB_BULLET_DIR}/src/LinearMath/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletCollision/BroadphaseCollision/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletCollision/CollisionDispatch/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletCollision/CollisionShapes/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletCollision/NarrowPhaseCollision/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletDynamics/ConstraintSolver/*.cpp"
  "${LB_WEB_BULLET_DIR}/src/BulletDynamics/Dynamics/*.cpp")
add_library(lb_web_bullet STATIC ${bullet_sources})
target_include_directories(lb_web_bullet SYSTEM PUBLIC "${LB_WEB_BULLET_DIR}/src")
target_compile_options(lb_web_bullet PRIVATE -w)
add_library(lb_bullet INTERFACE)
target_link_libraries(lb_bullet INTERFACE lb_web_bullet)

# SQLite: the settings store's one connection, on the browser's in-memory file system (kept in
# IndexedDB by the page). No write-ahead log: it needs shared memory the file system lacks, and the
# store then keeps a rollback journal with full syncs, as it does on such a file system anywhere.
add_library(lb_web_sqlite3 STATIC "${LB_WEB_SQLITE_DIR}/sqlite3.c")
target_include_directories(lb_web_sqlite3 SYSTEM PUBLIC "${LB_WEB_SQLITE_DIR}")
target_compile_definitions(lb_web_sqlite3 PRIVATE
  SQLITE_OMIT_WAL=1 SQLITE_OMIT_LOAD_EXTENSION=1 SQLITE_THREADSAFE=0 SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED=1)
target_compile_options(lb_web_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS lb_web_sqlite3)

# utf8proc: the Unicode categories of the player name's rule (its one source file holds the data).
add_library(lb_web_utf8proc STATIC "${LB_WEB_UTF8PROC_DIR}/utf8proc.c")
target_include_directories(lb_web_utf8proc SYSTEM PUBLIC "${LB_WEB_UTF8PROC_DIR}")
target_compile_definitions(lb_web_utf8proc PUBLIC UTF8PROC_STATIC)
target_compile_options(lb_web_utf8proc PRIVATE -w)
add_library(PkgConfig::UTF8PROC ALIAS lb_web_utf8proc)

# zlib: only its checksum (crc32), for the disk cache's entries.
add_library(lb_web_zlib STATIC "${LB_WEB_ZLIB_DIR}/crc32.c" "${LB_WEB_ZLIB_DIR}/zutil.c")
target_include_directories(lb_web_zlib SYSTEM PUBLIC "${LB_WEB_ZLIB_DIR}")
target_compile_options(lb_web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS lb_web_zlib)

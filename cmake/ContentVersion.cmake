# The content version: a digest of every source that makes the game's pictures and sounds (the
# content layer and the engine code that stores them), with the build type, so what the disk cache
# holds from an earlier build is never taken for this one's. It is worked out again whenever one
# of those files changes, into the generated header content_version.h (target lb_content_version).
file(GLOB_RECURSE LB_CONTENT_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/content/*.cpp ${PROJECT_SOURCE_DIR}/content/*.h)
list(APPEND LB_CONTENT_SOURCES
     ${PROJECT_SOURCE_DIR}/engine/render/texture_source.cpp
     ${PROJECT_SOURCE_DIR}/engine/render/glyph_distance.cpp
     ${PROJECT_SOURCE_DIR}/engine/render/font.cpp
     ${PROJECT_SOURCE_DIR}/engine/audio/audio_clip.cpp
     ${PROJECT_SOURCE_DIR}/engine/core/disk_cache.cpp)
list(SORT LB_CONTENT_SOURCES)
set(LB_CONTENT_LIST ${PROJECT_BINARY_DIR}/generated/content_sources.txt)
file(WRITE ${LB_CONTENT_LIST}.new "${LB_CONTENT_SOURCES}")
file(COPY_FILE ${LB_CONTENT_LIST}.new ${LB_CONTENT_LIST} ONLY_IF_DIFFERENT)
set(LB_CONTENT_VERSION_HEADER ${PROJECT_BINARY_DIR}/generated/content_version.h)
add_custom_command(
  OUTPUT ${LB_CONTENT_VERSION_HEADER}
  COMMAND ${CMAKE_COMMAND} -DLIST=${LB_CONTENT_LIST} -DOUT=${LB_CONTENT_VERSION_HEADER}
          -DBUILD_TYPE=${CMAKE_BUILD_TYPE} -P ${PROJECT_SOURCE_DIR}/cmake/HashContent.cmake
  DEPENDS ${LB_CONTENT_SOURCES} ${LB_CONTENT_LIST} ${PROJECT_SOURCE_DIR}/cmake/HashContent.cmake
  COMMENT "Working out the content version"
  VERBATIM)
add_custom_target(lb_content_version_header DEPENDS ${LB_CONTENT_VERSION_HEADER})
add_library(lb_content_version INTERFACE)
target_include_directories(lb_content_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
add_dependencies(lb_content_version lb_content_version_header)

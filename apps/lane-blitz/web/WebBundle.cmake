# The browser bundle of lane-blitz: WebAssembly with WebGL 2 and the game's font packed into the
# data file the page loads beside the program. scripts/web.sh puts both builds and the page
# (index.html, beside this file) together into the site.
set(lb_font_dir /usr/share/fonts/truetype/dejavu)
set(lb_bundled_files)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${lb_font_dir}/${font})
    message(FATAL_ERROR "${lb_font_dir}/${font} is missing: run bash scripts/web-deps.sh")
  endif()
  # At the path the font locator looks at first, so the same code finds it.
  list(APPEND lb_bundled_files "SHELL:--preload-file ${lb_font_dir}/${font}@${lb_font_dir}/${font}")
endforeach()

target_link_options(lane-blitz PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB
  -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=FS
  ${lb_bundled_files})
if(LB_WEB_THREADS)
  # Workers made ready before main() runs, since a thread started later waits for the page's
  # thread: one for each of the start-up's loading tasks (the two typefaces, the sounds and the
  # catalogue's art) and the main thread's painting helpers (kBrowserWorkerThreads - 1 in
  # engine/core/background_work.h), with one to spare.
  target_link_options(lane-blitz PRIVATE -sPTHREAD_POOL_SIZE=8)
endif()
set_property(TARGET lane-blitz APPEND PROPERTY LINK_DEPENDS
  ${lb_font_dir}/DejaVuSans.ttf ${lb_font_dir}/DejaVuSans-Bold.ttf)

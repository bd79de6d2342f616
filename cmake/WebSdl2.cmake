# SDL2 for the browser, compiled from Debian's source package with SDL's own configuration for the
# emscripten platform (include/SDL_config_emscripten.h), less the subsystems the game does not use:
# the 2D renderer, haptics, sensors, power and shared-object loading. What is left is the core,
# events, the canvas video driver with its WebGL contexts, the Web Audio driver (and the dummy
# ones), game controllers (the browser's gamepads, which the desktop's haptics drive), timers,
# threads (or none), clipboard, locale and URLs.
set(sdl "${LB_WEB_SDL2_DIR}/src")
file(GLOB sdl_sources
  "${sdl}/*.c"
  "${sdl}/atomic/*.c"
  "${sdl}/audio/*.c" "${sdl}/audio/emscripten/*.c" "${sdl}/audio/dummy/*.c" "${sdl}/audio/disk/*.c"
  "${sdl}/cpuinfo/*.c"
  "${sdl}/events/*.c"
  "${sdl}/file/*.c"
  "${sdl}/joystick/*.c" "${sdl}/joystick/emscripten/*.c"
  "${sdl}/loadso/dummy/*.c"
  "${sdl}/sensor/*.c" "${sdl}/sensor/dummy/*.c"
  "${sdl}/filesystem/emscripten/*.c"
  "${sdl}/locale/*.c" "${sdl}/locale/emscripten/*.c"
  "${sdl}/misc/*.c" "${sdl}/misc/emscripten/*.c"
  "${sdl}/stdlib/*.c"
  "${sdl}/thread/*.c"
  "${sdl}/timer/*.c" "${sdl}/timer/unix/*.c"
  "${sdl}/video/*.c" "${sdl}/video/emscripten/*.c" "${sdl}/video/dummy/*.c"
  "${sdl}/video/yuv2rgb/*.c")
if(LB_WEB_THREADS)
  file(GLOB sdl_thread_sources "${sdl}/thread/pthread/*.c")
else()
  file(GLOB sdl_thread_sources "${sdl}/thread/generic/*.c")
endif()
add_library(lb_web_sdl2 STATIC ${sdl_sources} ${sdl_thread_sources})
target_include_directories(lb_web_sdl2 SYSTEM PUBLIC "${LB_WEB_SDL2_DIR}/include")
target_compile_definitions(lb_web_sdl2 PRIVATE
  SDL_RENDER_DISABLED=1 SDL_HAPTIC_DISABLED=1 SDL_SENSOR_DISABLED=1 SDL_POWER_DISABLED=1
  SDL_LOADSO_DISABLED=1 SDL_HIDAPI_DISABLED=1)
target_compile_options(lb_web_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS lb_web_sdl2)
# The page-side helpers SDL's audio driver calls: resuming the sound on the player's first touch,
# and calling back into the program. (The list is read from a file: its names start with '$',
# which the build's command lines would expand.)
set(sdl_page_helpers "${PROJECT_BINARY_DIR}/generated/sdl_page_helpers.json")
file(WRITE "${sdl_page_helpers}" [=[["$autoResumeAudioContext", "$dynCall"]]=])
target_link_options(lb_web_sdl2 INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_page_helpers}")

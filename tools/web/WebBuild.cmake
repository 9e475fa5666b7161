# The game for a web page, compiled with Emscripten by tools/web/build.sh. The libraries come from
# the script's cache (CMAKE_PREFIX_PATH); the content, built by the native tools, is packed from
# KORVAXION_WEB_CONTENT into /game. Only the game, its window layer and the headless machine for the
# golden-replay check are built here: no tools, tests or benchmarks.
set(KORVAXION_WEB_CONTENT "" CACHE PATH "content folder to pack (sheets, stages, rendered music, sounds, font)")
set(KORVAXION_WEB_GENERATED "" CACHE PATH "the native build's generated/ folder (the window icon)")
if(NOT KORVAXION_WEB_CONTENT OR NOT KORVAXION_WEB_GENERATED)
  message(FATAL_ERROR "Build the web page with tools/web/build.sh")
endif()

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_path(KORVAXION_STB_INCLUDE stb/stb_vorbis.h REQUIRED)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)

file(GLOB KORVAXION_FORMAT_SOURCES CONFIGURE_DEPENDS src/formats/*.cpp)
# The INI reader's library has no source Debian's mirror serves here: the page has its own IniText.
list(REMOVE_ITEM KORVAXION_FORMAT_SOURCES ${CMAKE_SOURCE_DIR}/src/formats/IniText.cpp)
file(GLOB_RECURSE KORVAXION_CORE_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/input/*.cpp src/player/*.cpp src/score/*.cpp src/enemies/*.cpp
  src/bosses/*.cpp src/screens/*.cpp src/resources/*.cpp src/audio/*.cpp)
file(GLOB KORVAXION_SURFACE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB KORVAXION_TEXT_SOURCES CONFIGURE_DEPENDS src/platform/text/*.cpp)
file(GLOB KORVAXION_HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp src/sim/*.cpp)
# The desktop's window layer, with the page's own sound (no synthesiser in the browser).
file(GLOB KORVAXION_SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp src/platform/web/*.cpp)
list(REMOVE_ITEM KORVAXION_SDL_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/sdl/SdlAudio.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/FluidSynthLibrary.cpp)

add_library(korvaxion_core STATIC ${KORVAXION_FORMAT_SOURCES} ${KORVAXION_CORE_SOURCES} ${KORVAXION_SURFACE_SOURCES})
target_include_directories(korvaxion_core PUBLIC src)
target_link_libraries(korvaxion_core PRIVATE PNG::PNG)
# The system font is the packed one: the page has no other.
target_compile_definitions(korvaxion_core PRIVATE KORVAXION_SYSTEM_FONT="/game/font.ttf")

add_library(korvaxion_text STATIC ${KORVAXION_TEXT_SOURCES})
target_link_libraries(korvaxion_text PUBLIC korvaxion_core SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)

add_library(korvaxion_headless STATIC ${KORVAXION_HEADLESS_SOURCES})
target_link_libraries(korvaxion_headless PUBLIC korvaxion_core korvaxion_text)

add_library(korvaxion_sdl STATIC ${KORVAXION_SDL_SOURCES})
target_link_libraries(korvaxion_sdl PUBLIC korvaxion_core korvaxion_text)
target_include_directories(korvaxion_sdl PRIVATE ${KORVAXION_WEB_GENERATED} SYSTEM ${KORVAXION_STB_INCLUDE})
# JavaScript inside C++ (EM_ASM) names its arguments $0, $1 ...
set_source_files_properties(src/platform/web/WebPage.cpp PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)

add_executable(korvaxion src/app/WebMain.cpp src/app/GamePaths.cpp)
target_link_libraries(korvaxion PRIVATE korvaxion_sdl korvaxion_headless)
set_target_properties(korvaxion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
file(GLOB KORVAXION_WEB_CONTENT_FILES CONFIGURE_DEPENDS ${KORVAXION_WEB_CONTENT}/*)
set_property(TARGET korvaxion APPEND PROPERTY LINK_DEPENDS ${KORVAXION_WEB_CONTENT_FILES})
# What SDL's own JavaScript calls (the SDL that Emscripten ships asks for these itself). In a file:
# CMake cannot pass a $ through to the linker.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-javascript.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(korvaxion PRIVATE
  "SHELL:--preload-file ${KORVAXION_WEB_CONTENT}@/game"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-javascript.json")

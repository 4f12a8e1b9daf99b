# The browser build (emscripten): SDL2, Bullet and SQLite built from Debian's
# sources by tools/web_deps.sh into its cache folder; the header-only
# libraries from Debian's own headers, linked one by one into a folder of this
# build so that the system's C headers stay out of the compiler's way. The
# targets carry the names the native build finds, so the rest of the build is
# the same.
execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/web_deps.sh
                OUTPUT_VARIABLE web_deps_out RESULT_VARIABLE web_deps_rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT web_deps_rc EQUAL 0)
  message(FATAL_ERROR "tools/web_deps.sh could not build the browser's libraries")
endif()
string(REGEX REPLACE ".*\n" "" WEB_DEPS "${web_deps_out}")
message(STATUS "browser libraries: ${WEB_DEPS}")

set(debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${debian_headers})
foreach(h nlohmann glm fmt stb tiny_gltf.h)
  if(NOT EXISTS ${debian_headers}/${h})
    file(CREATE_LINK /usr/include/${h} ${debian_headers}/${h} SYMBOLIC)
  endif()
endforeach()

# The game's errors are exceptions (a scene file that cannot load, a script
# that does not parse): caught as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# engine/time/coroutine.h takes the coroutine types from where libc++ 13 has them.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# SDL2's headers ahead of emscripten's own, older SDL.h.
target_include_directories(PkgConfig::SDL2 INTERFACE ${WEB_DEPS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${WEB_DEPS}/lib/libSDL2.a)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${WEB_DEPS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${WEB_DEPS}/lib/libBulletDynamics.a
                      ${WEB_DEPS}/lib/libBulletCollision.a ${WEB_DEPS}/lib/libLinearMath.a)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${WEB_DEPS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${WEB_DEPS}/lib/libsqlite3.a)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(web_debian_headers INTERFACE)
target_include_directories(web_debian_headers SYSTEM INTERFACE ${debian_headers})
target_compile_definitions(web_debian_headers INTERFACE FMT_HEADER_ONLY)
foreach(t nlohmann_json::nlohmann_json glm::glm fmt::fmt Threads::Threads)
  add_library(${t} INTERFACE IMPORTED)
  target_link_libraries(${t} INTERFACE web_debian_headers)
endforeach()

# The page: the game, its assets as one package the page preloads, the page
# around it. The package's loader runs after web/pre.js (which tells it, under
# node, where the package lies), so it is made here rather than by the linker.
# The package holds what the menu and the first race need; the other places'
# race music lies beside the page in assets/ and is fetched when a race of its
# place starts (web/pre.js). Left out: what a browser never reads (the
# package's icons, the level folder's notes); the fonts are cut down to the
# characters the game draws (Latin-1, no hinting: the glyph atlas bakes
# U+0020-U+00FF from the outlines).
set(VAULTLINE_WEB_FIRST_RACE_MUSIC race_music_forest.ogg)
function(vaultline_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
  set(assets ${CMAKE_CURRENT_SOURCE_DIR}/assets)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
  file(GLOB on_request_music RELATIVE ${assets} CONFIGURE_DEPENDS ${assets}/sounds/race_music*.ogg)
  list(REMOVE_ITEM on_request_music sounds/${VAULTLINE_WEB_FIRST_RACE_MUSIC})
  set(on_request_list "")
  set(on_request_copies "")
  set(excluded "")
  foreach(f ${on_request_music})
    list(APPEND on_request_list "\"/assets/${f}\"")
    list(APPEND on_request_copies ${CMAKE_BINARY_DIR}/assets/${f})
    list(APPEND excluded --exclude ${assets}/${f})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/${f}
                       COMMAND ${CMAKE_COMMAND} -E copy ${assets}/${f} ${CMAKE_BINARY_DIR}/assets/${f}
                       DEPENDS ${assets}/${f})
  endforeach()
  list(JOIN on_request_list ", " on_request_list)
  file(WRITE ${CMAKE_BINARY_DIR}/vaultline.on_request.js
       "Module['vaultlineOnRequest'] = [${on_request_list}];\n")
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  set(font_copies "")
  foreach(face OpenSans-Regular OpenSans-Bold)
    list(APPEND font_copies ${fonts}/${face}.ttf)
    add_custom_command(
      OUTPUT ${fonts}/${face}.ttf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
      COMMAND /usr/bin/python3 -m fontTools.subset ${assets}/fonts/${face}.ttf --unicodes=U+0020-00FF --no-hinting
              --layout-features= --output-file=${fonts}/${face}.ttf
      DEPENDS ${assets}/fonts/${face}.ttf)
  endforeach()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/vaultline.data ${CMAKE_BINARY_DIR}/vaultline.data.js
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            python3 /usr/share/emscripten/tools/file_packager.py vaultline.data
            --preload ${assets}@/assets
            ${fonts}/OpenSans-Regular.ttf@/assets/fonts/OpenSans-Regular.ttf
            ${fonts}/OpenSans-Bold.ttf@/assets/fonts/OpenSans-Bold.ttf
            --exclude ${assets}/icons/* ${assets}/levels/README.md ${assets}/fonts/*.ttf
            ${excluded}
            --js-output=vaultline.data.js
    DEPENDS ${asset_files} ${font_copies} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the assets for the page")
  add_custom_target(${target}_assets DEPENDS ${CMAKE_BINARY_DIR}/vaultline.data.js ${on_request_copies})
  add_dependencies(${target} ${target}_assets)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain,allocateUTF8]
    # SDL's audio starts the browser's sound at the first key, click or touch
    # (the list is in a file: its names start with a "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${CMAKE_BINARY_DIR}/vaultline.on_request.js" "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--pre-js ${CMAKE_BINARY_DIR}/vaultline.data.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${web}/shell.html ${web}/pre.js ${CMAKE_BINARY_DIR}/vaultline.data.js
               ${CMAKE_BINARY_DIR}/vaultline.on_request.js)
endfunction()

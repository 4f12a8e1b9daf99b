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
function(vaultline_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/vaultline.data ${CMAKE_BINARY_DIR}/vaultline.data.js
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            python3 /usr/share/emscripten/tools/file_packager.py vaultline.data
            --preload ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets
            --js-output=vaultline.data.js
    DEPENDS ${asset_files} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the assets for the page")
  add_custom_target(${target}_assets DEPENDS ${CMAKE_BINARY_DIR}/vaultline.data.js)
  add_dependencies(${target} ${target}_assets)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain,allocateUTF8]
    # SDL's audio starts the browser's sound at the first key, click or touch
    # (the list is in a file: its names start with a "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--pre-js ${CMAKE_BINARY_DIR}/vaultline.data.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${web}/shell.html ${web}/pre.js ${CMAKE_BINARY_DIR}/vaultline.data.js)
endfunction()

# The game linked as a page (make web): the app's sources with the web backend, from the objects
# the web test build compiles, into ${CMAKE_BINARY_DIR}/web/ with the packed assets (the page,
# app/piperocket/web/index.html, is put beside them by make web). Not part of `all`, so test-web
# links nothing more.

set(web_dir ${CMAKE_SOURCE_DIR}/platform/backend/web)
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

add_executable(piperocket_web EXCLUDE_FROM_ALL ${app_sources})
set_target_properties(piperocket_web PROPERTIES OUTPUT_NAME piperocket RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
target_link_libraries(piperocket_web PRIVATE game platform_headless platform_web)
target_compile_definitions(piperocket_web PRIVATE PIPEROCKET_HAS_WEB_BACKEND=1 PIPEROCKET_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                          PIPEROCKET_VERSION="${PROJECT_VERSION}")
piperocket_warnings(piperocket_web)
# -Os at the link: wasm-opt shrinks the download; the objects keep the test build's flags.
target_link_options(piperocket_web PRIVATE -Os -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -sFULL_ES3=1 -sEXIT_RUNTIME=0 -lidbfs.js
                    "SHELL:--js-library ${web_dir}/WebLibrary.js"
                    "SHELL:--pre-js ${web_dir}/WebRuntime.js"
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
                    "SHELL:--preload-file ${web_font}@/assets/fonts/DejaVuSans.ttf")
set_property(TARGET piperocket_web APPEND PROPERTY LINK_DEPENDS ${web_dir}/WebLibrary.js ${web_dir}/WebRuntime.js
                                                                ${web_assets})

# Compiler flags shared by every target, for g++ (desktop) and em++ (web).

function(piperocket_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual)
endfunction()

if(EMSCRIPTEN)
  # libc++ 13 ships coroutines only as <experimental/coroutine>, which clang 14 reports as
  # deprecated at every co_await.
  add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
  add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
endif()

if(PIPEROCKET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Executables that run under node in the web build of the tests and tools.
function(piperocket_executable target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
                                          -sEXIT_RUNTIME=1
                                          "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/NodeEnvironment.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/NodeEnvironment.js)
  endif()
endfunction()

# Third-party libraries, all from Debian's packages: fmt, nlohmann-json and stb are header-only here.
# em++ must not search /usr/include (glibc's headers would clash with its own libc), so the web
# build sees those three through a directory of links made at configure time.

add_library(piperocket_thirdparty INTERFACE)
target_compile_definitions(piperocket_thirdparty INTERFACE FMT_HEADER_ONLY)

if(EMSCRIPTEN)
  set(link_dir ${CMAKE_BINARY_DIR}/thirdparty-include)
  file(MAKE_DIRECTORY ${link_dir})
  foreach(lib fmt nlohmann stb)
    if(NOT EXISTS /usr/include/${lib})
      message(FATAL_ERROR "/usr/include/${lib} is missing: run 'make deps'")
    endif()
    file(CREATE_LINK /usr/include/${lib} ${link_dir}/${lib} SYMBOLIC)
  endforeach()
  target_include_directories(piperocket_thirdparty SYSTEM INTERFACE ${link_dir})

  # GoogleTest from the sources Debian ships.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
  add_library(GTest::gmock ALIAS gmock)
else()
  find_package(GTest REQUIRED)
  if(PIPEROCKET_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()

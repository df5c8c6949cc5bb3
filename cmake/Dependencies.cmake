# Third-party libraries, all from Debian's packages. nlohmann-json and stb are header-only; fmt is
# Debian's shared library on the desktop (its header-only form adds seconds to every source file
# that includes it) and header-only in the web build, which cannot link a desktop library.
# em++ must not search /usr/include (glibc's headers would clash with its own libc), so the web
# build sees those three through a directory of links made at configure time.

add_library(piperocket_thirdparty INTERFACE)

if(EMSCRIPTEN)
  target_compile_definitions(piperocket_thirdparty INTERFACE FMT_HEADER_ONLY)
  set(link_dir ${CMAKE_BINARY_DIR}/thirdparty-include)
  file(MAKE_DIRECTORY ${link_dir})
  foreach(lib fmt nlohmann stb)
    if(NOT EXISTS /usr/include/${lib})
      message(FATAL_ERROR "/usr/include/${lib} is missing: run 'make deps'")
    endif()
    file(CREATE_LINK /usr/include/${lib} ${link_dir}/${lib} SYMBOLIC)
  endforeach()
  target_include_directories(piperocket_thirdparty SYSTEM INTERFACE ${link_dir})

  # GoogleTest from the sources Debian ships, single-threaded like everything else in the web build.
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "/usr/src/googletest is missing: run 'make deps'")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Their headers are included like system headers, so our warning flags do not apply to them.
  foreach(lib gtest gmock)
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endforeach()
  # googletest defines the GTest:: names itself, as find_package(GTest) does on the desktop.
else()
  find_package(fmt REQUIRED)
  target_link_libraries(piperocket_thirdparty INTERFACE fmt::fmt)
  find_package(GTest REQUIRED)
  if(PIPEROCKET_BENCH)
    find_package(benchmark REQUIRED)
  endif()
  # The desktop backend: SDL2 and Mesa's GLES 3 (glesv2 carries GLES 3's entry points).
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  pkg_check_modules(GLESv2 QUIET IMPORTED_TARGET glesv2)
endif()

# The libretro core: the game as a shared library for RetroArch and other
# libretro front ends, built from the same core and session as the game. The
# core library is compiled as position-independent code so that it can be
# linked into the shared library; only the libretro entry points are exported.
set_target_properties(${DORB_LAYER_TARGETS} PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(dorb_tumbo_libretro SHARED src/libretro/core.cpp)
target_link_libraries(dorb_tumbo_libretro PRIVATE dorb_core)
target_compile_definitions(dorb_tumbo_libretro PRIVATE DORB_VERSION="${PROJECT_VERSION}")
set_target_properties(dorb_tumbo_libretro PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
# The version script keeps even the C++ library's template statics (which
# hidden visibility does not reach) out of the exported names.
target_link_options(dorb_tumbo_libretro PRIVATE LINKER:-z,defs LINKER:--exclude-libs,ALL
  LINKER:--version-script=${PROJECT_SOURCE_DIR}/src/libretro/exports.map)
set_property(TARGET dorb_tumbo_libretro APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/libretro/exports.map)

# Where Debian's RetroArch looks for cores and their descriptions; the .deb
# moves the core into the multiarch library folder (packaging/deb-layout.cmake).
install(TARGETS dorb_tumbo_libretro LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/libretro
  COMPONENT libretro)
install(FILES ${PROJECT_SOURCE_DIR}/src/libretro/dorb_tumbo_libretro.info
  DESTINATION ${CMAKE_INSTALL_DATADIR}/libretro/info COMPONENT libretro)

# The same core built on the core library compiled with AddressSanitizer and
# UndefinedBehaviorSanitizer, for the loader's save-state tests (built with
# the tests only).
if(TARGET dorb_core_sanitized)
  set_target_properties(dorb_core_sanitized PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(dorb_tumbo_libretro_sanitized SHARED src/libretro/core.cpp)
  target_link_libraries(dorb_tumbo_libretro_sanitized PRIVATE dorb_core_sanitized)
  target_compile_definitions(dorb_tumbo_libretro_sanitized PRIVATE DORB_VERSION="${PROJECT_VERSION}")
  set_target_properties(dorb_tumbo_libretro_sanitized PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(dorb_tumbo_libretro_sanitized PRIVATE
    LINKER:--version-script=${PROJECT_SOURCE_DIR}/src/libretro/exports.map)
endif()

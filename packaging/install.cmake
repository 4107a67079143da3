# Installing the game and building its Debian package: where each file goes,
# the release history, the AppStream description filled in from it, the man
# page, the copyright and changelog files a .deb carries, and CPack's
# settings. Included at the end of the top-level CMakeLists.txt.
#
# The version is written once, in project(); the release list below must
# start with it.

# Every release, newest first, as VERSION=YYYY-MM-DD.
set(DORB_RELEASES
  "1.0.0=2026-12-15")

# Where the screenshots in packaging/screenshots are published on the web;
# software centres fetch them from there.
set(DORB_SCREENSHOT_URL "https://dorbtumbo.io/screenshots" CACHE STRING
  "Web address of the folder holding the published screenshots")

set(DORB_MAINTAINER "The Dorb Tumbo Zuziva developers <developers@dorbtumbo.io>")
set(DORB_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/dorb-tumbo)

# "2026-12-15" -> "Tue, 15 Dec 2026 12:00:00 +0000", the date form of a Debian
# changelog (noon, so the day is the same in every time zone people read it).
function(dorb_changelog_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${iso}")
  if(NOT ok)
    message(FATAL_ERROR "Release date '${iso}' is not YYYY-MM-DD")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR d "1${CMAKE_MATCH_3} - 100")
  # Day of the week by Sakamoto's method, 0 = Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR i "${m} - 1")
  list(GET offsets ${i} offset)
  set(yy ${y})
  if(m LESS 3)
    math(EXPR yy "${y} - 1")
  endif()
  math(EXPR dow "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${offset} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${dow} day)
  list(GET months ${i} month)
  set(${out} "${day}, ${CMAKE_MATCH_3} ${month} ${y} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# The release entries of the AppStream file and of the Debian changelog.
set(DORB_RELEASE_ENTRIES "")
set(DORB_CHANGELOG "")
set(first TRUE)
foreach(release ${DORB_RELEASES})
  string(REPLACE "=" ";" parts "${release}")
  list(GET parts 0 version)
  list(GET parts 1 date)
  if(first AND NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest release (${version}) is not the project's version (${PROJECT_VERSION})")
  endif()
  if(first)
    set(DORB_RELEASE_DATE ${date})
  endif()
  set(first FALSE)
  string(APPEND DORB_RELEASE_ENTRIES "    <release version=\"${version}\" date=\"${date}\"/>\n")
  dorb_changelog_date(${date} stamp)
  string(APPEND DORB_CHANGELOG
    "dorb-tumbo (${version}) unstable; urgency=medium\n\n"
    "  * Release ${version}.\n\n"
    " -- ${DORB_MAINTAINER}  ${stamp}\n\n")
endforeach()
string(REGEX REPLACE "\n$" "" DORB_RELEASE_ENTRIES "${DORB_RELEASE_ENTRIES}")
string(REGEX REPLACE "\n\n$" "\n" DORB_CHANGELOG "${DORB_CHANGELOG}")

# The copyright file in Debian's machine-readable form, its licence text
# taken from LICENSE (Debian calls the MIT licence "Expat").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n(Copyright[^\n]*)\n\n" "" licence_body "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" licence_body "${licence_body}")
string(REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body " ${licence_body}")
set(DORB_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(WRITE ${DORB_PACKAGING_DIR}/copyright.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Dorb Tumbo Zuziva\n"
  "Upstream-Contact: ${DORB_MAINTAINER}\n\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "${licence_body}\n")
configure_file(${DORB_PACKAGING_DIR}/copyright.new ${DORB_PACKAGING_DIR}/copyright COPYONLY)
file(WRITE ${DORB_PACKAGING_DIR}/changelog.new "${DORB_CHANGELOG}")
configure_file(${DORB_PACKAGING_DIR}/changelog.new ${DORB_PACKAGING_DIR}/changelog COPYONLY)
# What the package check needs to know of this build.
file(WRITE ${DORB_PACKAGING_DIR}/facts.new "version=${PROJECT_VERSION}\nid=${DORB_APP_ID}\n")
configure_file(${DORB_PACKAGING_DIR}/facts.new ${DORB_PACKAGING_DIR}/facts COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dorb-tumbo.6.in ${DORB_PACKAGING_DIR}/dorb-tumbo.6 @ONLY)

if(DORB_BUILD_APP)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${DORB_APP_ID}.metainfo.xml.in
    ${DORB_PACKAGING_DIR}/${DORB_APP_ID}.metainfo.xml @ONLY)
  if(TARGET dorb-tumbo)
    target_compile_definitions(dorb-tumbo PRIVATE DORB_APP_ID="${DORB_APP_ID}")
  endif()
endif()

# The changelog and man page are shipped gzipped, without a time stamp in the
# gzip header so that two builds give the same bytes.
find_program(DORB_GZIP gzip REQUIRED)
set(DORB_GZIPPED ${DORB_PACKAGING_DIR}/changelog.gz ${DORB_PACKAGING_DIR}/dorb-tumbo.6.gz)
foreach(gz ${DORB_GZIPPED})
  string(REGEX REPLACE "\\.gz$" "" plain "${gz}")
  add_custom_command(OUTPUT ${gz}
    COMMAND ${DORB_GZIP} -9nc ${plain} > ${gz}
    DEPENDS ${plain}
    VERBATIM)
endforeach()
add_custom_target(dorb-packaging-files ALL DEPENDS ${DORB_GZIPPED})

# Everything an install needs built, and nothing else: `make install` and
# `make package` build this target in a Release tree and skip the tests.
add_custom_target(dorb-installables)
add_dependencies(dorb-installables dorb-packaging-files)
if(TARGET dorb-tumbo)
  add_dependencies(dorb-installables dorb-tumbo dorb-icon-files)
endif()
if(TARGET dorb_tumbo_libretro)
  add_dependencies(dorb-installables dorb_tumbo_libretro)
endif()
# Installing (and CPack) never builds the whole tree on its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# ---- What goes where ----
# Two components, one .deb each: the game, and the RetroArch core
# (src/libretro/libretro.cmake) with its own copy of the papers.
if(TARGET dorb-tumbo)
  install(TARGETS dorb-tumbo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
  foreach(size ${DORB_ICON_SIZES})
    install(FILES ${DORB_ICON_DIR}/${size}x${size}/apps/${DORB_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DORB_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${DORB_PACKAGING_DIR}/${DORB_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
endif()
install(FILES ${DORB_PACKAGING_DIR}/dorb-tumbo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  COMPONENT game)
install(FILES ${DORB_PACKAGING_DIR}/copyright ${DORB_PACKAGING_DIR}/changelog.gz
  DESTINATION ${DORB_DOC_DIR} COMPONENT game)
if(TARGET dorb_tumbo_libretro)
  install(FILES ${DORB_PACKAGING_DIR}/copyright ${DORB_PACKAGING_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libretro-dorb-tumbo COMPONENT libretro)
endif()

# ---- The Debian package: `make package` ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorb-tumbo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DORB_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Dorb Tumbo Zuziva developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade romp through a hotel full of tiny games")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's own touches on the staged tree: the program in /usr/games, stripped.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb-layout.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The About dialog asks for Liberation faces; Wayland sessions want Qt's
# Wayland plugin (without it the game runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
set(DORB_DEB_DESCRIPTION
  "Dorb Tumbo Zuziva is a small single-player arcade game. The hero, a boy
in a red cap, runs the corridors of a four-floor hotel while four guards
patrol them. Behind its 24 doors wait fourteen short timed arcade games
played on a television, a bar, three side rooms and a museum.")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${DORB_DEB_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SOURCE dorb-tumbo)
# One package per component: dorb-tumbo (the game) and, where the core is
# built, libretro-dorb-tumbo (the same game for RetroArch).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME dorb-tumbo)
# CPack puts the summary above each component's text itself.
set(CPACK_DEBIAN_GAME_DESCRIPTION "${DORB_DEB_DESCRIPTION}")
if(TARGET dorb_tumbo_libretro)
  list(APPEND CPACK_COMPONENTS_ALL libretro)
  set(CPACK_DEBIAN_LIBRETRO_PACKAGE_NAME libretro-dorb-tumbo)
  set(CPACK_DEBIAN_LIBRETRO_PACKAGE_RECOMMENDS "retroarch")
  set(CPACK_DEBIAN_LIBRETRO_DESCRIPTION
    "${DORB_DEB_DESCRIPTION}
.
This package holds the game as a libretro core, to be played in RetroArch
or another libretro front end, with its save states, rewind and shaders.")
endif()
include(CPack)

# The package of this very build tree passes its checks and lintian.
if(DORB_BUILD_TESTS AND TARGET dorb-tumbo)
  add_test(NAME packaging.deb
    COMMAND ${CMAKE_COMMAND} -E env CPACK=${CMAKE_CPACK_COMMAND}
      bash ${PROJECT_SOURCE_DIR}/packaging/check-deb.sh
      ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# Run by CPack on the staged install tree just before it packs the .deb:
# Debian keeps the programs of games in /usr/games (on every user's PATH
# there), and ships them stripped of symbols and of the compiler's notes.
# A plain `make install` keeps the program in bin/.
set(stage "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT EXISTS "${stage}/bin/dorb-tumbo")
  message(FATAL_ERROR "No usr/bin/dorb-tumbo in the staged tree ${CPACK_TEMPORARY_DIRECTORY}")
endif()
# The RetroArch core is not part of the game's package: `make install`
# installs it, the .deb leaves it out (it would want a package of its own).
file(REMOVE_RECURSE "${stage}/lib/libretro" "${stage}/share/libretro")
file(GLOB libs "${stage}/lib/*")
if(NOT libs)
  file(REMOVE_RECURSE "${stage}/lib")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${stage}/bin/dorb-tumbo" "${stage}/games/dorb-tumbo")
file(GLOB left "${stage}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/bin")
endif()
find_program(strip NAMES strip REQUIRED)
execute_process(
  COMMAND "${strip}" --remove-section=.comment --remove-section=.note "${stage}/games/dorb-tumbo"
  COMMAND_ERROR_IS_FATAL ANY)

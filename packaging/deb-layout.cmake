# Run by CPack on the staged install trees just before it packs the .debs
# (one tree per component): Debian keeps the programs of games in /usr/games
# (on every user's PATH there), libretro cores in the multiarch library
# folder where its RetroArch looks, and ships both stripped of symbols and of
# the compiler's notes. A plain `make install` keeps the program in bin/ and
# the core in lib/libretro.
find_program(strip NAMES strip REQUIRED)
function(dorb_strip file)
  execute_process(
    COMMAND "${strip}" --strip-unneeded --remove-section=.comment --remove-section=.note "${file}"
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
# Drops a folder of the staged tree once nothing is left in it.
function(dorb_drop_if_empty dir)
  file(GLOB left "${dir}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${dir}")
  endif()
endfunction()

set(game "${CPACK_TEMPORARY_DIRECTORY}/game/usr")
if(NOT EXISTS "${game}/bin/dorb-tumbo")
  message(FATAL_ERROR "No usr/bin/dorb-tumbo in the staged tree ${CPACK_TEMPORARY_DIRECTORY}/game")
endif()
file(MAKE_DIRECTORY "${game}/games")
file(RENAME "${game}/bin/dorb-tumbo" "${game}/games/dorb-tumbo")
dorb_drop_if_empty("${game}/bin")
execute_process(
  COMMAND "${strip}" --remove-section=.comment --remove-section=.note "${game}/games/dorb-tumbo"
  COMMAND_ERROR_IS_FATAL ANY)

set(core "${CPACK_TEMPORARY_DIRECTORY}/libretro/usr")
if(EXISTS "${core}")
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # Configured for /usr the core is in the multiarch folder already.
  if(EXISTS "${core}/lib/libretro")
    file(MAKE_DIRECTORY "${core}/lib/${multiarch}")
    file(RENAME "${core}/lib/libretro" "${core}/lib/${multiarch}/libretro")
  endif()
  file(GLOB cores "${core}/lib/${multiarch}/libretro/*.so")
  if(NOT cores)
    message(FATAL_ERROR "No core in ${core}/lib/${multiarch}/libretro")
  endif()
  foreach(so ${cores})
    # A plugin, not a program: no executable bit.
    file(CHMOD "${so}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    dorb_strip("${so}")
  endforeach()
endif()

# Installing the game: `cmake --install build --prefix P` puts the program in P/games (linked from
# P/bin), its assets in P/share/games/quibloftly (the installed program finds them beside itself),
# the launcher's icons, the .desktop entry, the AppStream metainfo and the man page where desktops
# look for them. `cmake --build build --target uninstall` removes what the last install put there.
# `cpack -G DEB` (in the build folder) makes a Debian package of the same tree under /usr.
# The web build has a page, not an install.
if(EMSCRIPTEN)
  return()
endif()
include(GNUInstallDirs)
# Every file belongs to one component, which the package installs by name: its staging install
# then writes install_manifest_game.txt, and install_manifest.txt stays the list of the last
# `cmake --install`, the one the uninstall removes.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

set(QUIB_APP_ID "org.quibloftly.Quibloftly" CACHE STRING "Reverse-DNS id of the desktop application")
set(QUIB_HOMEPAGE "https://quibloftly.org/" CACHE STRING "The game's home page")
set(QUIB_SCREENSHOT_URL "${QUIB_HOMEPAGE}screenshots/" CACHE STRING
    "Where the metainfo's screenshots (docs/screenshots/ by name) are published")
set(QUIB_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QUIB_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QUIB_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# Games live in games/ (Debian's place for them, on every player's PATH); bin/ holds a link, so the
# game is also found where a PATH without games/ looks (root's, a prefix of one's own).
set(QUIB_INSTALL_GAMESDIR games CACHE STRING "Where the program is installed, under the prefix")
install(TARGETS quibloftly RUNTIME DESTINATION ${QUIB_INSTALL_GAMESDIR})
file(MAKE_DIRECTORY ${QUIB_PACKAGING_OUT}/link)
file(CREATE_LINK ../${QUIB_INSTALL_GAMESDIR}/quibloftly ${QUIB_PACKAGING_OUT}/link/quibloftly SYMBOLIC)
install(FILES ${QUIB_PACKAGING_OUT}/link/quibloftly DESTINATION ${CMAKE_INSTALL_BINDIR})
# The contact sheet is for reviewing the art, not for playing.
install(DIRECTORY ${QUIB_ASSET_DIR}/ DESTINATION ${QUIB_INSTALL_ASSETDIR}
        PATTERN contact-sheet.png EXCLUDE)
foreach(size ${QUIB_ICON_SIZES})
  install(FILES ${QUIB_ASSET_DIR}/icons/quibloftly-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quibloftly.png)
endforeach()
install(FILES ${QUIB_PACKAGING_DIR}/quibloftly.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${QUIB_APP_ID}.desktop)

# The metainfo's screenshots: pictures of docs/screenshots/, by name, with their captions.
set(QUIB_SCREENSHOT_LIST
    "menu-1280x720.png|The title screen"
    "classic-play-1280x720.png|A Classic game in play"
    "discover-word-1280x720.png|A hidden word in Discover"
    "classic-gameover-1280x720.png|Game over, with the records")
set(QUIB_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(entry ${QUIB_SCREENSHOT_LIST})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 picture)
  list(GET parts 1 caption)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/screenshots/${picture})
    message(WARNING "the metainfo names docs/screenshots/${picture}, which does not exist")
  endif()
  string(APPEND QUIB_SCREENSHOTS
         "    <screenshot${kind}>\n"
         "      <caption>${caption}</caption>\n"
         "      <image>${QUIB_SCREENSHOT_URL}${picture}</image>\n"
         "    </screenshot>\n")
  set(kind "")
endforeach()
configure_file(${QUIB_PACKAGING_DIR}/quibloftly.metainfo.xml.in
               ${QUIB_PACKAGING_OUT}/${QUIB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QUIB_PACKAGING_OUT}/${QUIB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages are installed compressed, as Debian wants them.
find_program(QUIB_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${QUIB_PACKAGING_OUT}/quibloftly.6.gz
  COMMAND ${QUIB_GZIP} -9 -n -c ${QUIB_PACKAGING_DIR}/quibloftly.6 > ${QUIB_PACKAGING_OUT}/quibloftly.6.gz
  DEPENDS ${QUIB_PACKAGING_DIR}/quibloftly.6
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_command(
  OUTPUT ${QUIB_PACKAGING_OUT}/changelog.gz
  COMMAND ${QUIB_GZIP} -9 -n -c ${QUIB_PACKAGING_DIR}/changelog > ${QUIB_PACKAGING_OUT}/changelog.gz
  DEPENDS ${QUIB_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${QUIB_PACKAGING_OUT}/quibloftly.6.gz
                                       ${QUIB_PACKAGING_OUT}/changelog.gz)
install(FILES ${QUIB_PACKAGING_OUT}/quibloftly.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QUIB_PACKAGING_DIR}/copyright ${QUIB_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its run-time dependencies come from dpkg-shlibdeps on the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibloftly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quibloftly! developers <maintainers@quibloftly.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game: spell words from sixteen letter tiles")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quibloftly! deals a rack of sixteen lettered tiles. Tap, drag or type tiles\n"
    "into the play area to spell words against the clock. Classic mode adds\n"
    "seconds for every word and has add-time, hint and trash specials, Discover\n"
    "mode hides words to be found letter by letter.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUIB_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
include(CPack)

# Removes the files install_manifest.txt lists (those of the last install from this build folder)
# and the game's own folders once empty; nothing else, so a player's data folder stays.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)

# The install itself is tested: into a temporary prefix, the installed program run from a folder
# outside the build tree.
if(QUIB_BUILD_TESTS)
  add_test(NAME install.InstalledGameReachesTheClassicBoardAndUninstallsLeavingThePlayersFolder
           COMMAND bash ${QUIB_PACKAGING_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${QUIB_APP_ID}
                   ${CMAKE_SOURCE_DIR}/docs/screenshots ${CMAKE_SOURCE_DIR})
  add_test(NAME package.DebianPackageTouchesNothingButItsFilesUnderUsr
           COMMAND bash ${QUIB_PACKAGING_DIR}/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.DebianPackageTouchesNothingButItsFilesUnderUsr
                       PROPERTIES SKIP_RETURN_CODE 77)
endif()

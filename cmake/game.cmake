# The game: one folder per subsystem, all built into one library that the shell and the tests link.
file(GLOB_RECURSE QUIB_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/dictionary/*.cpp
  ${CMAKE_SOURCE_DIR}/common/*.cpp
  ${CMAKE_SOURCE_DIR}/menu/*.cpp
  ${CMAKE_SOURCE_DIR}/classic/*.cpp
  ${CMAKE_SOURCE_DIR}/discover/*.cpp)
add_library(quib_game STATIC ${QUIB_GAME_SOURCES})
target_include_directories(quib_game PUBLIC ${CMAKE_SOURCE_DIR})
# The game sees the engine only; SDL and the backends stay behind engine/.
target_link_libraries(quib_game PUBLIC quib_engine PRIVATE SQLite::SQLite3 Threads::Threads)
quib_warnings(quib_game)

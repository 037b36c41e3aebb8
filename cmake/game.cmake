# The game: one library per folder, linked as cmake/layers.txt allows.
set(QUIB_GAME_FOLDERS dictionary history common menu classic discover app)
foreach(folder ${QUIB_GAME_FOLDERS})
  # CONFIGURE_DEPENDS: new files in a folder join its library at the next build.
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  quib_folder_tree(${folder} ${folder})
  add_library(quib_${folder} STATIC ${sources})
  target_include_directories(quib_${folder} PUBLIC ${QUIB_LAYER_DIR}/${folder})
  quib_warnings(quib_${folder})
endforeach()
quib_link_layers(${QUIB_GAME_FOLDERS})
target_link_libraries(quib_dictionary PRIVATE SQLite::SQLite3)
target_link_libraries(quib_history PRIVATE SQLite::SQLite3)
target_link_libraries(quib_discover PRIVATE Threads::Threads)

# Everything of the game, for the tests and benchmarks.
list(TRANSFORM QUIB_GAME_FOLDERS PREPEND quib_ OUTPUT_VARIABLE QUIB_GAME_LIBRARIES)
add_library(quib_game INTERFACE)
target_link_libraries(quib_game INTERFACE ${QUIB_GAME_LIBRARIES} quib_engine)

# The browser build's libraries: static builds from the prefix scripts/web.sh makes
# (CMAKE_PREFIX_PATH), published under the names the desktop build finds through pkg-config, so
# the rest of the tree builds unchanged.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG with its built-in stb code, yet its config asks for the libraries.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(tinyxml2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static
                      SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
                      SDL2::SDL2-static)
add_library(PkgConfig::TINYXML2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::TINYXML2 INTERFACE tinyxml2::tinyxml2)

# Exceptions are caught in the game (a thread that cannot start, a number that does not parse).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The tools run on the build machine: the assets come from a desktop build.
set(QUIB_WEB_ASSETS "" CACHE PATH "Asset folder of a desktop build")
set(QUIB_ASSET_DIR /assets)
add_custom_target(assets)

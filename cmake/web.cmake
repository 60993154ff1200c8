# The browser build (Emscripten): its own GLFW, WebGL 2 for our OpenGL ES 3 renderer and its
# OpenAL; the header-only libraries reached through a folder of links to their headers, since the
# system's /usr/include must not be on the browser build's include path. The settings store is the
# page's storage, so SQLite is not used.
set(IRONPAW_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${IRONPAW_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${IRONPAW_WEB_INCLUDE}/nlohmann SYMBOLIC)
file(GLOB IRONPAW_STB_HEADERS /usr/include/stb/*.h)
foreach(header ${IRONPAW_STB_HEADERS})
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK ${header} ${IRONPAW_WEB_INCLUDE}/${name} SYMBOLIC)
endforeach()

add_library(ironpaw_web_headers INTERFACE)
target_include_directories(ironpaw_web_headers SYSTEM INTERFACE ${IRONPAW_WEB_INCLUDE})
add_library(ironpaw_web_libraries INTERFACE)
target_link_options(ironpaw_web_libraries INTERFACE -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -sFULL_ES3=1 -lopenal)
add_library(ironpaw_web_none INTERFACE)

# The names the native build takes from the system, for the same CMake files.
add_library(nlohmann_json::nlohmann_json ALIAS ironpaw_web_headers)
add_library(PkgConfig::STB ALIAS ironpaw_web_headers)
add_library(PkgConfig::GLFW ALIAS ironpaw_web_libraries)
add_library(PkgConfig::GLES ALIAS ironpaw_web_libraries)
add_library(PkgConfig::OPENAL ALIAS ironpaw_web_libraries)
add_library(PkgConfig::SQLITE ALIAS ironpaw_web_none)

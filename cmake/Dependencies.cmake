# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
# Each is an imported target whose headers are system headers, so their warnings stay theirs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLEW REQUIRED)
# glTF models; Debian builds tinygltf as a shared library with its JSON and image code inside.
find_package(TinyGLTF REQUIRED)

# Bullet: Debian's CMake config is broken as shipped; pkg-config gives the float build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recast_all INTERFACE)
target_include_directories(recast_all SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_all INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# GLM is used in engine headers as the math vocabulary; keep its options in one place.
add_library(glm_cfg INTERFACE)
target_link_libraries(glm_cfg INTERFACE glm::glm)
target_compile_definitions(glm_cfg INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)

# engine_module(NAME DEPS ...): one static library per engine folder, sources globbed
# from engine/NAME. The include root is the repository root, so headers read as
# "engine/core/GameObject.h". A module may only link and include the modules it names:
# the names go to the LONGSHOT_ENGINE_LAYERS property, which cmake/CheckLayers.cmake checks
# the includes against.
function(engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(layer "${name}:")
  foreach(dep IN LISTS M_DEPS M_PRIVATE_DEPS)
    if(dep MATCHES "^engine_(.+)$")
      string(APPEND layer " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LONGSHOT_ENGINE_LAYERS "${layer}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp)
  if(srcs)
    add_library(engine_${name} STATIC ${srcs})
    target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# longshot_tests(NAME SOURCES... LIBS ...): one gtest executable registered with ctest,
# linking only LIBS and the test framework.
function(longshot_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "LONGSHOT_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()

# Helpers shared by every folder's CMakeLists.txt.
#
# Each library picks up the sources of its own folder, so adding a file needs no build edit.
# A folder that has no sources yet becomes an interface library, which keeps its dependents linking.

function(qm_library name)
  cmake_parse_arguments(QL "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  set(_has_cpp FALSE)
  foreach(_f IN LISTS _src)
    if(_f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${QL_PUBLIC_DEPS} ${QL_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${QL_PUBLIC_DEPS} ${QL_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder; every *_test.cpp of the folder goes into it.
function(qm_test_folder name)
  cmake_parse_arguments(QT "QT_MAIN" "" "DEPS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_has_cpp FALSE)
  foreach(_f IN LISTS _src)
    if(_f MATCHES "_test\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(NOT _has_cpp)
    return()
  endif()
  add_executable(${name} ${_src})
  if(QT_QT_MAIN)
    set(_main qm_test_main_qt)
  else()
    set(_main qm_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${QT_DEPS} ${_main} qm_test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE QM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/New_York;LANG=C.UTF-8;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data;${QT_ENV}"
               TIMEOUT 300)
endfunction()

# The project's warnings. ZENDREL_WERROR turns them into errors: the project's own builds
# (scripts/build, CI) set it; a plain configure, as a packager runs it, leaves it off, so that a
# newer compiler's new warning does not stop a build of a release. The sanitizer build adds ASan
# and UBSan.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(ZENDREL_WERROR)
  add_compile_options(-Werror)
endif()
if(ZENDREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# zendrel_library(name SOURCES ... DEPS ...): one library per source folder.
function(zendrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY ZENDREL_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

include(GoogleTest)

# zendrel_test(name SOURCES ... DEPS ...): one GoogleTest binary, found by CTest.
function(zendrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zendrel_test_folder(prefix DEPS ... [ALONE test_x ... DEPS_ALONE ...]): every test_*.cpp of
# the current folder becomes one test binary named prefix_<file>, linked with DEPS; the files
# named in ALONE (without ".cpp") are linked with DEPS_ALONE instead.
function(zendrel_test_folder prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;ALONE;DEPS_ALONE" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(n ${t} NAME_WE)
    if(n IN_LIST ARG_ALONE)
      zendrel_test(${prefix}_${n} SOURCES ${t} DEPS ${ARG_DEPS_ALONE})
    else()
      zendrel_test(${prefix}_${n} SOURCES ${t} DEPS ${ARG_DEPS})
    endif()
  endforeach()
endfunction()

# zendrel_folder_library(name DEPS ...): the library of every .cpp and .h of the current folder.
function(zendrel_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  zendrel_library(${name} SOURCES ${srcs} DEPS ${ARG_DEPS})
endfunction()

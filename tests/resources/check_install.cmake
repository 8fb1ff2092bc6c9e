# Installs the build into a fresh prefix and checks what a desktop finds there: the programs,
# the help file, the desktop entry, the metainfo, the manual pages, the sample site with its
# project file made for the prefix, and the icon in every size, each PNG of its own size.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/zendrel bin/zendrel-upload share/zendrel/ZENDREL.HLP
          share/applications/zendrel.desktop share/metainfo/org.zendrel.zendrel.metainfo.xml
          share/man/man1/zendrel.1 share/man/man1/zendrel-upload.1
          share/doc/zendrel/examples/site/INDEX.HTM)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The sample's project file names its pages where they were installed.
string(REPLACE "/" "\\" site "Z:${PREFIX}/share/doc/zendrel/examples/site")
file(STRINGS ${PREFIX}/share/doc/zendrel/examples/site/site.zpj project)
if(NOT "${site}\\INDEX.HTM" IN_LIST project)
  message(FATAL_ERROR "the sample project does not name ${site}\\INDEX.HTM: ${project}")
endif()
file(STRINGS ${PREFIX}/share/applications/zendrel.desktop entry)
foreach(line "Exec=zendrel" "Icon=zendrel" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
foreach(n 16 22 24 32 48 64 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${n}x${n}/apps/zendrel.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${n} pixel icon")
  endif()
  # The PNG header: width and height as 32-bit big-endian numbers at offset 16.
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 wh)
  string(SUBSTRING ${header} 8 8 hh)
  math(EXPR w "0x${wh}")
  math(EXPR h "0x${hh}")
  if(NOT w EQUAL n OR NOT h EQUAL n)
    message(FATAL_ERROR "the ${n} pixel icon is ${w}x${h}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})

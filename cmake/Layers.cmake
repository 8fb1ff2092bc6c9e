# The layers of the house, lowest first. A library links only libraries of lower layers, and a
# source file includes only headers of its own library or of a library that its library links.
# The links are checked when the build is configured; the includes by the test "layers", from
# the list of each library's sources and links that the configuration writes.
set(ZENDREL_LAYERS
    "zendrel_core"
    "zendrel_text zendrel_ui zendrel_resources zendrel_handoff zendrel_preview_parts"
    "zendrel_model zendrel_check zendrel_uploadcore"
    "zendrel_app zendrel_uploadui"
    "zendrel_markup zendrel_publish zendrel_options zendrel_preview"
    "zendrel_program")

# The zendrel_ libraries that Lib links, directly and through them, in Out.
function(zendrel_links_of lib out)
  set(seen "")
  set(todo ${lib})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(links ${t} LINK_LIBRARIES)
    foreach(l IN LISTS links)
      if(l MATCHES "^zendrel_" AND NOT l IN_LIST seen)
        list(APPEND seen ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(zendrel_check_layers)
  get_property(libs GLOBAL PROPERTY ZENDREL_LIBRARIES)
  set(level 0)
  foreach(layer IN LISTS ZENDREL_LAYERS)
    separate_arguments(layer)
    foreach(l IN LISTS layer)
      set(level_${l} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()
  set(manifest "")
  foreach(lib IN LISTS libs)
    if(NOT DEFINED level_${lib})
      message(FATAL_ERROR "${lib} has no layer: place it in ZENDREL_LAYERS (cmake/Layers.cmake)")
    endif()
    get_target_property(direct ${lib} LINK_LIBRARIES)
    foreach(l IN LISTS direct)
      if(DEFINED level_${l} AND NOT level_${l} LESS level_${lib})
        message(FATAL_ERROR "${lib} links ${l}, which is not in a layer below it")
      endif()
    endforeach()
    zendrel_links_of(${lib} links)
    get_target_property(sources ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/]")
    string(APPEND manifest "set(${lib}_SOURCES \"${sources}\")\n"
                           "set(${lib}_LINKS \"${lib};${links}\")\n")
  endforeach()
  string(APPEND manifest "set(ZENDREL_LIBRARIES \"${libs}\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/layers.cmake "${manifest}")
endfunction()

# The two layers, checked when the build is configured.
#
# kelmora_check_layers(ROOT dir CORE target UI target... UI_UNITS unit... SCAN dir...)
#
# A core file is any source or header below ROOT that is neither in a ui/
# folder nor in one of the UI_UNITS (units that are windows only), and any
# file below the extra SCAN folders (programs built on the core alone). A core
# file may include no Qt header and nothing from a ui/ folder or a UI unit;
# the core target may compile only core files, the UI target no core file.
# The first file that breaks a rule stops the configuration with its name
# and line.

function(_kelmora_is_ui_path path ui_units out)
  set(ui FALSE)
  if(path MATCHES "(^|/)ui/")
    set(ui TRUE)
  endif()
  foreach(unit IN LISTS ui_units)
    if(path MATCHES "^${unit}/")
      set(ui TRUE)
    endif()
  endforeach()
  set(${out} ${ui} PARENT_SCOPE)
endfunction()

function(_kelmora_check_includes file shown ui_units)
  file(READ "${file}" text)
  string(REGEX MATCHALL "#[ \t]*include[ \t]*[<\"][^>\"\n]*[>\"]" includes "${text}")
  foreach(directive IN LISTS includes)
    string(REGEX REPLACE "^#[ \t]*include[ \t]*[<\"]([^>\"\n]*)[>\"]$" "\\1" header "${directive}")
    set(why "")
    if(header MATCHES "^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z]+\\.h$)")
      set(why "a Qt header")
    else()
      _kelmora_is_ui_path("${header}" "${ui_units}" ui)
      if(ui)
        set(why "a window file")
      endif()
    endif()
    if(why)
      string(FIND "${text}" "${directive}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line)
      math(EXPR line "${line} + 1")
      message(FATAL_ERROR "${shown}:${line}: the core includes ${why}, ${directive}\n"
        "The core is standard C++ only: move what needs Qt into a ui/ folder, or take the rule it needs into the core.")
    endif()
  endforeach()
endfunction()

function(_kelmora_core_files root ui_units scan out)
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)  # a file added or removed configures again
  endif()
  file(GLOB_RECURSE files ${again} RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp" "${root}/*.inc" "${root}/*.h.in")
  set(core_files "")
  foreach(path IN LISTS files)
    _kelmora_is_ui_path("${path}" "${ui_units}" ui)
    if(NOT ui AND NOT path MATCHES "^app/")
      list(APPEND core_files "${root}/${path}")
    endif()
  endforeach()
  foreach(dir IN LISTS scan)
    file(GLOB_RECURSE more ${again} "${dir}/*.h" "${dir}/*.cpp")
    list(APPEND core_files ${more})
  endforeach()
  set(${out} ${core_files} PARENT_SCOPE)
endfunction()

function(_kelmora_check_all_includes core_files ui_units top)
  foreach(file IN LISTS core_files)
    file(RELATIVE_PATH shown "${top}" "${file}")
    _kelmora_check_includes("${file}" "${shown}" "${ui_units}")
  endforeach()
endfunction()

function(_kelmora_check_target target layer root core_files)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE full)
    cmake_path(IS_PREFIX root "${full}" NORMALIZE inside)
    if(NOT inside)
      continue()  # generated files
    endif()
    list(FIND core_files "${full}" at)
    if((layer STREQUAL "core" AND at EQUAL -1) OR (layer STREQUAL "ui" AND NOT at EQUAL -1))
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${full}")
      message(FATAL_ERROR "${shown}: compiled into ${target}, but its folder is not of the ${layer} layer")
    endif()
  endforeach()
endfunction()

set(_kelmora_layers_module "${CMAKE_CURRENT_LIST_FILE}")

function(kelmora_check_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "ROOT;CORE" "UI;UI_UNITS;SCAN")
  _kelmora_core_files("${arg_ROOT}" "${arg_UI_UNITS}" "${arg_SCAN}" core_files)
  _kelmora_check_all_includes("${core_files}" "${arg_UI_UNITS}" "${PROJECT_SOURCE_DIR}")
  _kelmora_check_target(${arg_CORE} core "${arg_ROOT}" "${core_files}")
  foreach(target IN LISTS arg_UI)
    if(TARGET ${target})
      _kelmora_check_target(${target} ui "${arg_ROOT}" "${core_files}")
    endif()
  endforeach()

  # Again at build time whenever a core file changes (the configuration does
  # not run again for an edit): the core is built only after it passes.
  string(REPLACE ";" "|" units "${arg_UI_UNITS}")
  string(REPLACE ";" "|" scan "${arg_SCAN}")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/core_layer_checked.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DROOT=${arg_ROOT}" "-DUI_UNITS=${units}" "-DSCAN=${scan}"
      "-DTOP=${PROJECT_SOURCE_DIR}" "-DSTAMP=${stamp}" -P "${_kelmora_layers_module}"
    DEPENDS ${core_files} "${_kelmora_layers_module}"
    COMMENT "Checking that the core includes no Qt and no window file"
    VERBATIM)
  add_custom_target(kelmora_core_layer_check DEPENDS "${stamp}")
  add_dependencies(${arg_CORE} kelmora_core_layer_check)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "|" ";" UI_UNITS "${UI_UNITS}")
  string(REPLACE "|" ";" SCAN "${SCAN}")
  _kelmora_core_files("${ROOT}" "${UI_UNITS}" "${SCAN}" core_files)
  _kelmora_check_all_includes("${core_files}" "${UI_UNITS}" "${TOP}")
  file(TOUCH "${STAMP}")
endif()

# Reads the package facts of debian/control and debian/changelog, so that the build (the
# metainfo, the version check) and cpack's packages take them from the one place a Debian
# build takes them from.

# The value of FIELD in the stanza whose first field is "Source: NAME" or "Package: NAME",
# continuation lines joined with newlines and their one leading space dropped (a Description's
# long text keeps its lines, "." for an empty one).
function(debian_control_field control stanza field out)
  file(STRINGS "${control}" lines)
  set(in_stanza FALSE)
  set(in_field FALSE)
  set(value "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      set(in_stanza FALSE)
      set(in_field FALSE)
    elseif(line MATCHES "^(Source|Package): (.*)$")
      set(in_field FALSE)
      if(CMAKE_MATCH_2 STREQUAL "${stanza}")
        set(in_stanza TRUE)
      endif()
    elseif(in_stanza AND line MATCHES "^${field}: ?(.*)$")
      set(value "${CMAKE_MATCH_1}")
      set(in_field TRUE)
    elseif(in_field AND line MATCHES "^ (.*)$")
      set(value "${value}\n${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[A-Za-z]")
      set(in_field FALSE)
    endif()
  endforeach()
  if(value STREQUAL "")
    message(FATAL_ERROR "${control}: ${stanza} has no ${field}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The version of the changelog's first entry ("0.1.0-1"); stops unless its upstream part is
# the project's version.
function(debian_changelog_version changelog project_version out)
  file(STRINGS "${changelog}" top LIMIT_COUNT 1)
  if(NOT top MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog} does not begin with a Debian changelog entry: ${top}")
  endif()
  set(version "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "-[^-]+$" "" upstream "${version}")
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${upstream}")
  if(NOT upstream STREQUAL "${project_version}")
    message(FATAL_ERROR "${changelog} begins with version ${version}, not the project's ${project_version}")
  endif()
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# The source package's name (the first line, "Source: NAME").
function(debian_source_name control out)
  file(STRINGS "${control}" top LIMIT_COUNT 1)
  if(NOT top MATCHES "^Source: ([a-z0-9.+-]+)$")
    message(FATAL_ERROR "${control} does not begin with its Source field: ${top}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

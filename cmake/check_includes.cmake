# Fails when one of the files listed in LIST names a header by a path that
# climbs out of its folder or starts at the file system's root: headers are
# named from their layer's include root, which is what keeps the layers apart.
file(READ "${LIST}" FILES)
set(bad "")
foreach(f ${FILES})
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\.|/|[^>\"]*/\\.\\./)")
  foreach(h ${hits})
    string(APPEND bad "\n  ${f}: ${h}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Headers are named from their layer's include root, never by a relative or absolute path:${bad}")
endif()
file(TOUCH "${STAMP}")

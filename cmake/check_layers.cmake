# Fails when one of the files listed in LIST includes the window, the script
# runner or Qt.
file(READ "${LIST}" FILES)
set(bad "")
foreach(f ${FILES})
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](shell|script|qt)/|^[ \t]*#[ \t]*include[ \t]*<Q")
  foreach(h ${hits})
    string(APPEND bad "\n  ${f}: ${h}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Algorithm files may not include the window, the script runner or Qt:${bad}")
endif()
file(TOUCH "${STAMP}")

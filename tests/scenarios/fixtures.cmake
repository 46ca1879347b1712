# Helpers for the NAME.setup.cmake files of the scenarios.

# Sets `out` to 500,000 lines "voceI=word" with CR LF (I from 0 to 999, repeated).
function(lines_500k out)
  set(block "")
  foreach(i RANGE 0 999)
    string(APPEND block "voce${i}=word\r\n")
  endforeach()
  string(REPEAT "${block}" 500 lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Writes NAME.voc with 2100 sorted entries v0001=p1 .. v2100=p2100, and an
# empty NAME.PRC, into WORKDIR.
function(write_numbered_vocabulary name)
  set(lines "")
  foreach(i RANGE 1 2100)
    string(LENGTH "${i}" n)
    math(EXPR pad "4 - ${n}")
    string(REPEAT "0" ${pad} zeros)
    string(APPEND lines "v${zeros}${i}=p${i}\r\n")
  endforeach()
  file(WRITE ${WORKDIR}/${name}.voc "${lines}")
  file(WRITE ${WORKDIR}/${name}.PRC "")
endfunction()

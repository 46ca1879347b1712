# troppi.voc holds 500,001 lines, more than a load keeps; its first line has
# capitals that any save would lower.
set(block "")
foreach(i RANGE 0 999)
  string(APPEND block "voce${i}=word\r\n")
endforeach()
string(REPEAT "${block}" 500 lines)
file(WRITE ${WORKDIR}/troppi.voc "Capitale=Prima\r\n${lines}")
file(WRITE ${WORKDIR}/troppi.PRC "")

# exactly.voc holds 500,000 lines; over.voc one line more.
include(${CMAKE_CURRENT_LIST_DIR}/fixtures.cmake)
lines_500k(lines)
file(WRITE ${WORKDIR}/exactly.voc "${lines}")
file(WRITE ${WORKDIR}/exactly.PRC "")
file(WRITE ${WORKDIR}/over.voc "${lines}zzz=ultima\r\n")
file(WRITE ${WORKDIR}/over.PRC "")

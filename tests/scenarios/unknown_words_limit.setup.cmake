# pieno.voc holds 500,000 lines, the most that opening reads.
include(${CMAKE_CURRENT_LIST_DIR}/fixtures.cmake)
lines_500k(lines)
file(WRITE ${WORKDIR}/pieno.voc "${lines}")
file(WRITE ${WORKDIR}/pieno.PRC "")

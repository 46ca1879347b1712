# troppi.voc holds 500,001 lines, more than a load keeps; its first line has
# capitals that any save would lower.
include(${CMAKE_CURRENT_LIST_DIR}/fixtures.cmake)
lines_500k(lines)
file(WRITE ${WORKDIR}/troppi.voc "Capitale=Prima\r\n${lines}")
file(WRITE ${WORKDIR}/troppi.PRC "")

# pagine.voc holds 2100 sorted entries v0001=p1 .. v2100=p2100.
include(${CMAKE_CURRENT_LIST_DIR}/fixtures.cmake)
write_numbered_vocabulary(pagine)

# rotto.voc has a folder in the place of its copy, so the copy cannot be written.
file(WRITE ${WORKDIR}/rotto.voc "a=b\r\n")
file(WRITE ${WORKDIR}/rotto.PRC "")
file(MAKE_DIRECTORY ${WORKDIR}/rotto.COP)

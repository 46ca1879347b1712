# Special files in the places of a vocabulary, a pronunciation file and a
# text to translate, and a folder where a text is expected.
execute_process(COMMAND mkfifo ${WORKDIR}/fifo.voc ${WORKDIR}/buono.PRC ${WORKDIR}/fifo.txt
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
file(CREATE_LINK /dev/zero ${WORKDIR}/zero.voc SYMBOLIC)
file(WRITE ${WORKDIR}/zero.PRC "")
file(WRITE ${WORKDIR}/buono.voc "casa=house\r\n")
file(MAKE_DIRECTORY ${WORKDIR}/cartella.txt)
file(MAKE_DIRECTORY ${WORKDIR}/docs)

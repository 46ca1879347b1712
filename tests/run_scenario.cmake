# Runs one scenario script in a fresh scratch folder (with copies of the
# samples and test data) and compares its output with the expected file.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(COPY ${SAMPLES}/ DESTINATION ${WORKDIR}/samples)
if(EXISTS ${DATA})
  file(COPY ${DATA}/ DESTINATION ${WORKDIR}/data)
endif()
# A scenario may generate large fixtures with NAME.setup.cmake (run in WORKDIR).
get_filename_component(setup_dir ${SCRIPT} DIRECTORY)
get_filename_component(setup_name ${SCRIPT} NAME_WE)
if(EXISTS ${setup_dir}/${setup_name}.setup.cmake)
  include(${setup_dir}/${setup_name}.setup.cmake)
endif()
execute_process(COMMAND ${QUENLOR} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# The scratch folder differs from run to run: it is shown as ${PWD}.
string(REPLACE "${WORKDIR}" "\${PWD}" out "${out}")
file(WRITE ${WORKDIR}/actual.out "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${err}\n--- output ---\n${out}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.out OUTPUT_VARIABLE d)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${d}")
endif()

# lungo.txt: two lines of 1,120 characters without a full stop, one group
# of 2,241 once joined.
string(REPEAT "la nave " 140 line)
file(WRITE ${WORKDIR}/lungo.txt "${line}\r\n${line}\r\n")

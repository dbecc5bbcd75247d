# SPDX-License-Identifier: MIT
# Writes the source of a program's data model, for the benchmark's floor
# of it: the program's own source, SOURCE, as it stands, but for the
# function void FUNCTION(...), whose whole definition, from its first line
# to the first line that is a closing brace alone, is replaced by the file
# BODY.
# cmake -DSOURCE=main.cpp -DFUNCTION=tomorit -DBODY=... -DOUTPUT=... -P modell.cmake
file(READ ${SOURCE} source)
string(FIND "${source}" "\nvoid ${FUNCTION}(" begins)
if(begins EQUAL -1)
  message(FATAL_ERROR "${SOURCE} defines no void ${FUNCTION}(): the data model cannot be made")
endif()
string(SUBSTRING "${source}" ${begins} -1 rest)
string(FIND "${rest}" "\n}\n" length)
if(length EQUAL -1)
  message(FATAL_ERROR "${FUNCTION}... of ${SOURCE} ends with no line of its own")
endif()
math(EXPR after "${begins} + ${length} + 3")
string(SUBSTRING "${source}" 0 ${begins} before)
string(SUBSTRING "${source}" ${after} -1 tail)
file(READ ${BODY} body)
file(WRITE ${OUTPUT}.new "#include <cstdlib>\n${before}\n${body}${tail}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

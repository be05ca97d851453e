cmake_policy(VERSION 3.25)
# Writes OUTPUT, the definition of SourceRevision: `git describe` of the
# source tree at SOURCE (with -dirty for uncommitted changes), or "unknown"
# outside a git checkout. The file is rewritten only when its text changes.
execute_process(COMMAND git describe --always --tags --dirty
                WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR revision STREQUAL "")
    set(revision "unknown")
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Written at every build by SourceRevision.cmake.
#include \"BuildVersion.h\"

const char* const SourceRevision = \"@revision@\";
" @ONLY)

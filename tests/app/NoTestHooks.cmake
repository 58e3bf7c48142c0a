# Fails when a shipped program's symbols name a test hook: the fault injection of GDI and
# DirectDraw, the counts and records of the hooked DirectDraw objects, the settable clock and
# whatever else is named for tests. The hooks belong to the test programs alone, which link them
# in place of the program's plain functions.
#
#   cmake -DNM=<nm> -DPROGRAM=<executable> [-DALLOWED=<name,...>] -P NoTestHooks.cmake
#
# ALLOWED lists names the program may still hold (matched as plain text in the demangled line).
if(NOT NM OR NOT PROGRAM)
  message(FATAL_ERROR "NoTestHooks.cmake needs -DNM=<nm> and -DPROGRAM=<executable>")
endif()
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR symbols STREQUAL "")
  message(FATAL_ERROR "${NM} -C ${PROGRAM} gave no symbols (${result}): ${errors}")
endif()

set(test_names
    ForTesting TestHook Hooked DestroyForms
    GdiCall FailGdiCall ClearGdiFaults ConsumeGdiFault
    DDrawOperation FailDDrawOperation ClearDDrawFaults InjectedFault
    DDrawObjectCounts LiveDDrawObjects DDrawReleaseErrors CountLiveObject CountLockedSurface
    CountReleaseError BltRecord PrimaryBlt SetTimeSource)
# Brackets and semicolons in demangled names would group or split CMake's list elements.
string(REGEX REPLACE "[][;]" "_" symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
set(found)
foreach(line IN LISTS lines)
  foreach(name IN LISTS test_names)
    string(FIND "${line}" "${name}" at)
    if(at EQUAL -1)
      continue()
    endif()
    set(allowed FALSE)
    foreach(exception IN LISTS ALLOWED)
      string(FIND "${line}" "${exception}" excepted)
      if(NOT excepted EQUAL -1)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      list(APPEND found "${line}")
    endif()
    break()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "${PROGRAM} holds test hooks:\n  ${listed}")
endif()
message(STATUS "${PROGRAM}: no test hook among its symbols")

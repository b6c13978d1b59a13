cmake_minimum_required(VERSION 3.25)
# Runs the layering check on the fixture tree beside this file, which holds one fault of
# each kind, and passes only if the check fails naming every one of them.
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURE} -DLAYERS=${FIXTURE}/layers.txt -P "${CHECK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with wrong includes:\n${all}")
endif()
set(expected
    "engine/low/Low.h: includes \"engine/high/High.h\", but low declares only: nothing"
    "engine/mid/Mid.cpp: includes \"game/units/Unit.h\": the engine sits below the game"
    "engine/high/: declares mid but includes nothing of it"
    "engine/stray/: a folder with no engine_module line"
    "tests/engine/low/LowTest.h: includes \"engine/mid/Mid.h\", but low declares only: nothing"
    "5 fault(s)")
foreach(e IN LISTS expected)
  string(FIND "${all}" "${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not report: ${e}\nIt said:\n${all}")
  endif()
endforeach()

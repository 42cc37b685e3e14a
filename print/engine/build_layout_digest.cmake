# Makes the digest of the print engine's layouts (run with cmake -P): the
# engine lists the layout folders a job given RESOURCES/xml looks in and
# reads every layout file in full, and writes what it found into DIGEST,
# beside the engine's jar (LayoutDigest.java). The engine takes a folder's
# listing or a file's layout from it only while the folder or file is as it
# was then, so a stale digest costs time, never a wrong print.
#
# Variables: JAVA JAR RESOURCES DIGEST STAMP (the layout export's stamp)
# Up to date when the digest is newer than the jar, the export's stamp, the
# layout folders and this script: then nothing is done.

cmake_minimum_required(VERSION 3.16)

set(folders ${RESOURCES}/xml ${RESOURCES}/xml/print ${RESOURCES}/../bin/BFormxml)
if(EXISTS ${DIGEST})
  set(stale FALSE)
  foreach(input ${JAR} ${STAMP} ${CMAKE_CURRENT_LIST_FILE} ${folders})
    if(EXISTS ${input} AND ${input} IS_NEWER_THAN ${DIGEST})
      set(stale TRUE)
    endif()
  endforeach()
  if(NOT stale)
    return()
  endif()
endif()

execute_process(
  COMMAND ${JAVA} -Xshare:auto -XX:TieredStopAtLevel=1 -XX:+UseSerialGC -cp ${JAR}
          vodarevivo.makereport.LayoutDigest ${RESOURCES} ${DIGEST}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${DIGEST})
  message(FATAL_ERROR "print engine: the layouts' digest was not made (status ${rc}):\n${out}${err}")
endif()

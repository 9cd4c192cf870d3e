# Runs the screenshot cases of every area, on the tests' 1366 x 768 screen and again on a
# 1024 x 768 one, into FOLDER/<area>/ and FOLDER/1024x768/<area>/, then writes the contact
# sheet (gallery.cmake).
#   -DFOLDER=<screenshot folder> -DBIN=<folder of the tests_gui_<area> programs>
#   -DAREAS=<area>,<area>,...    -DMARIADB_SCRIPT=<fixture script> -DMARIADB_DIR=<its state folder>
# The cases of a MariaDB campaign need a server: the script starts a private one, as the
# tests' fixture does, and stops it at the end whatever happened. A run that fails (no
# server could start, a case failed) does not keep the other areas from their pictures;
# the gallery fails at the end and names it.
foreach(variable FOLDER BIN AREAS MARIADB_SCRIPT MARIADB_DIR)
  if(NOT ${variable})
    message(FATAL_ERROR "galleryruns.cmake needs -D${variable}=...")
  endif()
endforeach()
string(REPLACE "," ";" AREAS "${AREAS}")

execute_process(COMMAND bash ${MARIADB_SCRIPT} start ${MARIADB_DIR} RESULT_VARIABLE started)
if(started EQUAL 0)
  set(ENV{KELVOR_MARIADB_INFO} ${MARIADB_DIR}/connection.ini)
else()
  unset(ENV{KELVOR_MARIADB_INFO})
  message(WARNING "No private MariaDB server could start: the screenshots of a MariaDB campaign "
                  "are missing (see the messages above); every other one is made.")
endif()

set(failed)
foreach(area ${AREAS})
  foreach(screen 1366x768 1024x768)
    if(screen STREQUAL "1366x768")
      set(folder ${FOLDER}/${area})
      unset(ENV{KELVOR_TEST_SCREEN})
    else()
      set(folder ${FOLDER}/${screen}/${area})
      set(ENV{KELVOR_TEST_SCREEN} ${screen})
    endif()
    file(REMOVE_RECURSE ${folder})
    execute_process(COMMAND ${BIN}/tests_gui_${area} --screenshots --language en WORKING_DIRECTORY ${BIN}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      list(APPEND failed "${area} on ${screen}")
    endif()
  endforeach()
endforeach()

if(started EQUAL 0)
  execute_process(COMMAND bash ${MARIADB_SCRIPT} stop ${MARIADB_DIR})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${FOLDER} -P ${CMAKE_CURRENT_LIST_DIR}/gallery.cmake)
if(failed)
  list(JOIN failed ", " failed)
  message(FATAL_ERROR "Screenshot cases failed in: ${failed} (the messages above say which); "
                      "the other areas' screenshots are made.")
endif()

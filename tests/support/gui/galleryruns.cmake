# Runs the screenshot cases of every area, on the tests' 1366 x 768 screen and again on a
# 1024 x 768 one, into FOLDER/<area>/ and FOLDER/1024x768/<area>/, then writes the contact
# sheet (gallery.cmake).
#   -DFOLDER=<screenshot folder> -DBIN=<folder of the tests_gui_<area> programs>
#   -DAREAS=<area>,<area>,...    -DFIXTURES=<folder of the fixture scripts>
#   -DSTATE=<folder for the servers' state>
# The cases of a MariaDB campaign and of a web site need their servers: the script starts
# private ones, as the tests' fixtures do, and stops them at the end whatever happened. A run
# that fails (a server could not start, a case failed) does not keep the other areas from
# their pictures; the gallery fails at the end and names it.
foreach(variable FOLDER BIN AREAS FIXTURES STATE)
  if(NOT ${variable})
    message(FATAL_ERROR "galleryruns.cmake needs -D${variable}=...")
  endif()
endforeach()
string(REPLACE "," ";" AREAS "${AREAS}")

# Each server: its fixture script, and the variable that tells the tests its connection data.
set(servers mariadb KELVOR_MARIADB_INFO ftp KELVOR_FTP_INFO)
set(started)
while(servers)
  list(POP_FRONT servers server variable)
  execute_process(COMMAND bash ${FIXTURES}/${server}.sh start ${STATE}/${server} RESULT_VARIABLE result)
  if(result EQUAL 0)
    set(ENV{${variable}} ${STATE}/${server}/connection.ini)
    list(APPEND started ${server})
  else()
    unset(ENV{${variable}})
    message(WARNING "The private ${server} server could not start: the screenshots that need it are "
                    "missing (see the messages above); every other one is made.")
  endif()
endwhile()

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

foreach(server ${started})
  execute_process(COMMAND bash ${FIXTURES}/${server}.sh stop ${STATE}/${server})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${FOLDER} -P ${CMAKE_CURRENT_LIST_DIR}/gallery.cmake)
if(failed)
  list(JOIN failed ", " failed)
  message(FATAL_ERROR "Screenshot cases failed in: ${failed} (the messages above say which); "
                      "the other areas' screenshots are made.")
endif()

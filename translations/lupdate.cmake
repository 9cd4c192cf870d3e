# Updates the translation files of one folder from the sources of a checkout: the program's
# texts (gui/) go into kelvor_*.ts, the libraries' (core/, reports/) into libkelvor_*.ts.
# The `lupdate` target runs it on translations/; the shell tests run it on copies.
#
#   cmake -DLUPDATE=<lupdate> -DSOURCES=<checkout> -DTS_FOLDER=<folder of .ts files> -P lupdate.cmake
#
# A text that left the sources keeps its translation, marked vanished, so that no
# correction is lost unseen. No locations are written: the files change only when texts do.
foreach(variable LUPDATE SOURCES TS_FOLDER)
  if(NOT ${variable})
    message(FATAL_ERROR "lupdate.cmake needs -D${variable}=...")
  endif()
endforeach()

# The include folders let lupdate read the classes that the sources name through their
# headers ("people/order.h"), so that it finds the context of each tr().
set(options -locations none -I ${SOURCES} -I ${SOURCES}/core -I ${SOURCES}/gui)

file(GLOB program_files ${TS_FOLDER}/kelvor_*.ts)
file(GLOB library_files ${TS_FOLDER}/libkelvor_*.ts)
foreach(run "program_files;gui" "library_files;core;reports")
  list(POP_FRONT run files)
  if(NOT ${files})
    continue()
  endif()
  list(TRANSFORM run PREPEND ${SOURCES}/)
  execute_process(COMMAND ${LUPDATE} ${options} ${run} -ts ${${files}} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}) on ${run}")
  endif()
endforeach()

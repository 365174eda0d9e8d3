# Installs the build into a fresh prefix and runs the installed game headless from "/", so
# nothing of the build tree or the working directory can stand in for the installed files.
#   cmake -DBUILD=<build dir> -DPREFIX=<temp prefix> -P installed_copy.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(f bin/gravity-diary share/applications/gravity-diary.desktop
          share/icons/hicolor/512x512/apps/gravity-diary.png share/gravity-diary/Scenes/Init.json
          share/man/man6/gravity-diary.6
          share/metainfo/example.c_seed_4469ca4e.gravity_diary.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/gravity-diary --headless --frames 5
                        --screenshot ${PREFIX}/shot.png --data-dir ${PREFIX}/data
                WORKING_DIRECTORY / RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${status}): ${err}")
endif()
if(NOT EXISTS ${PREFIX}/shot.png)
  message(FATAL_ERROR "the installed game wrote no screenshot")
endif()
file(REMOVE_RECURSE ${PREFIX})

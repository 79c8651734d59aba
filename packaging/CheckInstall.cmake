# Installs the build into a scratch prefix and checks that everything a
# desktop looks for is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
set(expected bin/tensorquadrantix
             bin/tensorquadrantix-batch
             share/man/man1/tensorquadrantix-batch.1.gz
             share/applications/example.tquad.Tensorquadrantix.desktop
             share/metainfo/example.tquad.Tensorquadrantix.metainfo.xml
             share/doc/tensorquadrantix/copyright
             share/doc/tensorquadrantix/changelog.gz)
# Every program comes with its manual page.
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
foreach(program ${programs})
  list(APPEND expected share/man/man1/${program}.1.gz)
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tensorquadrantix.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})

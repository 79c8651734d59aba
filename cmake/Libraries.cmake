# tq_library(name [PURE] [QT] SOURCES ... [PUBLIC ...] [PRIVATE ...])
# A static library tq_<name>, its headers included by path from the source
# root. QT runs moc over it, which only a library with Q_OBJECT classes
# needs. PURE promises that nothing of Qt is linked into it, not even
# through another library; the check below holds it to that. The folder it
# is declared in places it in a layer (TQ_LAYERS below).
function(tq_library name)
  cmake_parse_arguments(L "PURE;QT" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(tq_${name} STATIC ${L_SOURCES})
  target_include_directories(tq_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tq_${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  if(L_QT)
    set_target_properties(tq_${name} PROPERTIES AUTOMOC ON)
  endif()
  if(L_PURE)
    tq_pure(tq_${name})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(tq_${name} PROPERTIES TQ_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY TQ_LIBRARIES tq_${name})
endfunction()

# The layers, lowest first, in the order of README.md's map: a library links
# only libraries of its own layer or of a lower one, which the check below
# holds it to. One entry a layer; folders side by side in one layer are one
# entry, apart by spaces. The texts stand above the analyses whose results
# they write out; a cycle between libraries of one layer is refused as well.
set(TQ_LAYERS
    analysis/plane
    "analysis/wholestate analysis/rosette"
    analysis/criteria
    analysis/text
    analysis/report
    analysis/solution
    drawing/raster
    drawing/diagrams
    "drawing/solution drawing/formula"
    drawing/qt
    files
    files/qt
    desktop/services
    desktop/widgets
    windows/toolwindow
    "windows/stress3d windows/rosette windows/solution windows/criteria"
    windows/about
    windows/main
    programs/batch)

# Where the check of each library's includes (cmake/CheckIncludes.cmake, a
# test) finds the folders, their targets and what each target links.
set(TQ_LIBRARY_FOLDERS_FILE ${CMAKE_BINARY_DIR}/tq_library_folders.cmake)

# Marks a target (a pure library, or a program that links only pure ones)
# for the check that its link closure holds no Qt.
function(tq_pure target)
  set_property(GLOBAL APPEND PROPERTY TQ_PURE_TARGETS ${target})
endfunction()

# The targets target links by name, for its own build and for its users
# (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES): $<LINK_ONLY:...> is taken
# off, as is the mark of a link made from another folder; other generator
# expressions are left out.
function(tq_direct_links target out)
  get_target_property(kind ${target} TYPE)
  set(links)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
  if(usage)
    list(APPEND links ${usage})
  endif()
  set(names)
  foreach(link ${links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    string(REGEX REPLACE "^::@\\([^)]*\\)::" "" link "${link}")
    if(NOT link MATCHES "^\\$<|^::@")
      list(APPEND names ${link})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Run once everything is declared: a pure target whose link closure reaches
# a Qt target, however deep and through generator expressions such as
# $<LINK_ONLY:...>, fails the configure step, naming the way it got there.
function(tq_check_pure_closures)
  get_property(pure GLOBAL PROPERTY TQ_PURE_TARGETS)
  foreach(target ${pure})
    set(seen)
    set(queue ${target})
    set(way_${target} ${target})
    while(queue)
      list(POP_FRONT queue current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt[0-9]*::")
        string(REPLACE ";" " -> " way "${way_${current}}")
        message(FATAL_ERROR "${target} is pure, but its link closure holds ${current}: ${way}")
      endif()
      if(NOT TARGET ${current})
        continue()
      endif()
      tq_direct_links(${current} links)
      foreach(link ${links})
        if(link IN_LIST seen)
          continue()
        endif()
        if(NOT DEFINED way_${link})
          set(way_${link} ${way_${current}} ${link})
        endif()
        list(APPEND queue ${link})
      endforeach()
    endwhile()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tq_check_pure_closures)

# Every target target reaches through its links, however deep.
function(tq_link_closure target out)
  set(seen)
  tq_direct_links(${target} queue)
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    tq_direct_links(${current} links)
    list(APPEND queue ${links})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Run once everything is declared: a library in a folder TQ_LAYERS does not
# place, a link to a library of a higher layer, or two libraries that reach
# each other fails the configure step, naming each. Then it writes
# TQ_LIBRARY_FOLDERS_FILE for the check of the includes, which the links
# alone do not hold to the layers (every library may include from the whole
# source root).
function(tq_check_layers)
  set(rank 0)
  foreach(layer ${TQ_LAYERS})
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder ${folders})
      set(rank_${folder} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()

  get_property(libraries GLOBAL PROPERTY TQ_LIBRARIES)
  set(folders)
  foreach(library ${libraries})
    get_target_property(folder ${library} TQ_FOLDER)
    list(APPEND folders ${folder})
    list(APPEND libraries_${folder} ${library})
    if(NOT DEFINED rank_${folder})
      message(SEND_ERROR "${library} is declared in ${folder}/, a folder of no layer: TQ_LAYERS in "
                         "cmake/Libraries.cmake places each folder in one")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  foreach(library ${libraries})
    get_target_property(folder ${library} TQ_FOLDER)
    tq_direct_links(${library} links)
    foreach(link ${links})
      if(NOT link IN_LIST libraries)
        continue()
      endif()
      get_target_property(to ${link} TQ_FOLDER)
      if(DEFINED rank_${folder} AND DEFINED rank_${to} AND "${rank_${to}}" GREATER "${rank_${folder}}")
        message(SEND_ERROR "${library} (${folder}/) links ${link} (${to}/), a higher layer: a library "
                           "links only its own layer or lower ones (TQ_LAYERS in cmake/Libraries.cmake)")
      endif()
    endforeach()
    tq_link_closure(${library} reach)
    if(library IN_LIST reach)
      message(SEND_ERROR "${library} (${folder}/) reaches itself through its links: libraries of one layer "
                         "may link each other one way only")
    endif()
  endforeach()

  # Each folder's targets (its libraries, and programs such as the batch
  # program that live beside them), their sources and the libraries each
  # reaches, itself included.
  set(text "set(TQ_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(TQ_FOLDERS \"${folders}\")\n")
  foreach(folder ${folders})
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    set(built)
    foreach(target ${targets})
      get_target_property(kind ${target} TYPE)
      if(NOT kind MATCHES "LIBRARY|EXECUTABLE")
        continue()
      endif()
      list(APPEND built ${target})
      get_target_property(sources ${target} SOURCES)
      set(names)
      foreach(source ${sources})
        get_filename_component(name ${source} NAME)
        list(APPEND names ${name})
      endforeach()
      tq_link_closure(${target} closure)
      set(reach ${target})
      foreach(other ${closure})
        if(other IN_LIST libraries)
          list(APPEND reach ${other})
        endif()
      endforeach()
      string(APPEND text "set(TQ_SOURCES_${target} \"${names}\")\nset(TQ_REACH_${target} \"${reach}\")\n")
    endforeach()
    string(APPEND text "set(TQ_TARGETS_${folder} \"${built}\")\n"
                       "set(TQ_LIBRARIES_${folder} \"${libraries_${folder}}\")\n")
  endforeach()
  file(WRITE ${TQ_LIBRARY_FOLDERS_FILE} "${text}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tq_check_layers)

# Fails when a test folder with its own link list links a layer above the
# layers it tests. TABLE gives the layers: each library's layer
# (vr_layer_of_<library>), what each layer sees (vr_layer_sees_<layer>),
# the layers each test folder tests (vr_test_folder_layers_<folder>) and the
# libraries that are no layer (vr_no_layer_libraries). LINKS gives the test
# programs (vr_linked_tests), the folder of each (vr_test_folder_of_<target>)
# and what each links (vr_test_links_of_<target>): every library the program
# links by itself, whatever line of the build added it.
cmake_minimum_required(VERSION 3.16) # IN_LIST
include("${TABLE}")
include("${LINKS}")

if(NOT vr_linked_tests)
  message(FATAL_ERROR "no test programs in ${LINKS}: not the tests' link lists")
endif()

set(faults "")
foreach(target IN LISTS vr_linked_tests)
  set(folder ${vr_test_folder_of_${target}})
  if(NOT DEFINED vr_test_folder_layers_${folder})
    string(APPEND faults "  test folder ${folder} (${target}) links a list of its own but tests no layer of the table\n")
    continue()
  endif()
  set(visible "")
  foreach(layer IN LISTS vr_test_folder_layers_${folder})
    list(APPEND visible ${vr_layer_sees_${layer}})
  endforeach()
  foreach(library IN LISTS vr_test_links_of_${target})
    if(library IN_LIST vr_no_layer_libraries)
      continue()
    endif()
    if(NOT DEFINED vr_layer_of_${library})
      string(APPEND faults "  test folder ${folder} (${target}) links ${library}, which is no layer of the table\n")
      continue()
    endif()
    set(layer ${vr_layer_of_${library}})
    if(NOT layer IN_LIST visible)
      string(APPEND faults "  test folder ${folder} (${target}) links ${library}, a layer above "
                           "the ones it tests (${vr_test_folder_layers_${folder}})\n")
    endif()
  endforeach()
endforeach()

# Indented, so that each fault stays on one line.
if(faults)
  message(FATAL_ERROR "test folders that link a layer above the ones they test:\n${faults}")
endif()
message(STATUS "every test folder links only the layers it tests and the ones below them")

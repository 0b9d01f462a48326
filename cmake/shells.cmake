# The shells kite's completion adapters serve, read from the one table of them
# (src/generate/shells.hpp), so that an adapter added there is generated, installed, packaged
# and tested without another list to keep. For each shell NAME in kite_shells:
#   kite_shell_NAME_file           the adapter's file as the build writes it
#   kite_shell_NAME_folder         the folder under share/ it is installed in
#   kite_shell_NAME_installed      its name there
#   kite_shell_NAME_debian_folder  the folder under share/ when the prefix is /usr
set(kite_shells)
set(kite_shell_files)  # SHELL:FILE, the file's name with @PROGRAM@ for the program's
file(STRINGS "${PROJECT_SOURCE_DIR}/src/generate/shells.hpp" kite_shell_rows
     REGEX "^ *\\{Shell::[A-Za-z]+, \"")
foreach(row IN LISTS kite_shell_rows)
  if(NOT row MATCHES "^ *\\{Shell::[A-Za-z]+, \"([a-z]+)\", \"([^\"]+)\", \"([^\"]+)\", \"([^\"]+)\", \"([^\"]+)\"\\},$")
    message(FATAL_ERROR "src/generate/shells.hpp: a row of kShells this build cannot read: ${row}")
  endif()
  set(shell ${CMAKE_MATCH_1})
  list(APPEND kite_shells ${shell})
  string(REPLACE "@PROGRAM@" kite kite_shell_${shell}_file "${CMAKE_MATCH_2}")
  list(APPEND kite_shell_files "${shell}:${CMAKE_MATCH_2}")
  set(kite_shell_${shell}_folder "${CMAKE_MATCH_3}")
  string(REPLACE "@PROGRAM@" kite kite_shell_${shell}_installed "${CMAKE_MATCH_4}")
  set(kite_shell_${shell}_debian_folder "${CMAKE_MATCH_5}")
endforeach()
if(NOT kite_shells)
  message(FATAL_ERROR "src/generate/shells.hpp: no row of kShells found")
endif()

# The shells and their adapters' files as the test scripts read them, from the same table:
# KITE_SHELLS="bash zsh ..." and KITE_SHELL_FILES="bash:@PROGRAM@.bash zsh:_@PROGRAM@ ...".
list(JOIN kite_shells " " kite_shells_words)
list(JOIN kite_shell_files " " kite_shell_files_words)
set(kite_shell_environment "KITE_SHELLS=${kite_shells_words}"
    "KITE_SHELL_FILES=${kite_shell_files_words}")

# "bash, zsh, fish and elvish", for texts that list them.
list(LENGTH kite_shells kite_shell_count)
math(EXPR kite_last_shell "${kite_shell_count} - 1")
list(GET kite_shells ${kite_last_shell} kite_shells_text)
if(kite_shell_count GREATER 1)
  list(SUBLIST kite_shells 0 ${kite_last_shell} kite_shells_before)
  list(JOIN kite_shells_before ", " kite_shells_before)
  set(kite_shells_text "${kite_shells_before} and ${kite_shells_text}")
endif()

# The table is read when the build is configured: a row added to it configures the build again,
# so an existing build makes, installs and tests the new shell's adapter too.
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/src/generate/shells.hpp")

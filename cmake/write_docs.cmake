# Writes the committed documents made from kite's tables again, each whole or not at all:
# cmake -DKITE_GEN=PATH -DSOURCE_DIR=DIR -P write_docs.cmake (the build's `docs` target runs it).
foreach(document IN ITEMS "markdown:docs/commands.md" "json:docs/grammar.json" "errors:docs/errors.md")
  string(REPLACE ":" ";" parts "${document}")
  list(GET parts 0 kind)
  list(GET parts 1 file)
  set(written "${SOURCE_DIR}/${file}.new")
  execute_process(COMMAND "${KITE_GEN}" ${kind} OUTPUT_FILE "${written}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE "${written}")
    message(FATAL_ERROR "kite-gen ${kind} failed (${status}): ${file} left as it was")
  endif()
  file(RENAME "${written}" "${SOURCE_DIR}/${file}")
endforeach()

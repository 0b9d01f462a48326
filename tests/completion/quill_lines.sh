# The lines of quill, the example program on the engine (examples/), that completion_test.sh
# completes in each shell, and what each must offer: its own adapters, written by quill itself.
# shellcheck shell=bash disable=SC2154  # $shell and $files are the harness's

# Each level's visible words (the shown aliases among them), and the help command's.
check "quill " "book find new search sync write"
check "quill book " "archive create share"
check "quill book share " "grant list revoke"
check "quill -C $files book share g" "grant"
check "quill help book sh" "share"
# Options and flags of each level, the root's global one below it; one given, or excluded by one
# given, is not offered again.
check "quill -" "--help --notes-dir --version -C -V -h"
check "quill find q -" "--book --help --ignore-case --limit --notes-dir --regex --since --whole-word -C -b -h -i -r -w"
check "quill search q -r -" "--book --help --ignore-case --limit --notes-dir --since -C -b -h -i"
check "quill book share grant ann bob --" "--expires-in --help --notes-dir --write"
check "quill write t --pu" "--publish"
check "quill write t --draft --pu" ""
# A path value offers files, a number nothing.
check "quill write t --template " "-dash.txt at:one.txt at:two.txt drafts nope.md notes.txt"
check "quill write t --template no" "nope.md notes.txt"
check "quill sync --timeout " ""
# After "--", and inside a list that takes the rest of the line, no options.
check "quill write t -- -" ""
check "quill write t first -" ""
# The hidden command and the unshown aliases are never offered.
check_never "quill " reindex f w
check_never "quill re" reindex
check_never "quill help re" reindex

# The lines of quill, the example program on the engine (examples/), that completion_test.sh
# completes in each shell, and what each must offer: its own adapters, written by quill itself.
# shellcheck shell=bash disable=SC2154  # $shell and $files are the harness's

# Each level's visible words (the shown aliases among them), and the help command's.
check "quill " "book edit export find new run search sync tag write"
check "quill book " "archive create share"
check "quill book share " "grant list revoke"
check "quill -C $files book share g" "grant"
check "quill help book sh" "share"
# Options and flags of each level, the root's global one below it; one given, or excluded by one
# given, is not offered again.
check "quill -" "--help --notes-dir --version -C -V -h -q"
check "quill find q -" "--book --help --ignore-case --limit --notes-dir --regex --since --whole-word -C -b -h -i -name -newer -r -w"
check "quill search q -r -" "--book --help --ignore-case --limit --notes-dir --since -C -b -h -i -name -newer"
check "quill book share grant ann bob --" "--expires-in --help --notes-dir --write"
check "quill write t --pu" "--publish"
check "quill write t --draft --pu" ""
# An option given many times and a counted flag are offered again after they were given; a long
# name other than the id is offered as declared.
check "quill write t -t a --ta" "--tag"
check "quill write t --tag=a -t b --ta" "--tag"
check "quill write t -vv --verb" "--verbose"
check "quill write t --in-r" "--in-reply-to"
check_never "quill write t --re" --reply-to
# A choice offers its choices, those that begin with what is typed; a mistyped one the choice it
# must mean.
check "quill write t --format " "markdown org plain"
check "quill write t --format p" "plain"
# Listed at the terminal as they are, with no description to show.
[[ $shell == zsh ]] && check_listing "quill write t --format " "markdown org plain"
# After "--format=", bash shows the part after the '=' it breaks words at, the others the word.
case $shell in
  bash*) after_equals="" ;;
  *) after_equals="--format=" ;;
esac
check "quill write t --format=" "${after_equals}markdown ${after_equals}org ${after_equals}plain"
if [[ $shell == elvish ]]; then
  # elvish keeps only candidates that begin with the word typed (its matcher, the user's to set).
  check "quill write t --format mardown" ""
else
  check "quill write t --format mardown" "markdown"
  check "quill write t --format=mardown" "${after_equals}markdown"
fi
# A list that stops at an option word: options after its first word, and its values again after
# them.
check "quill book archive old -" "--force --help --notes-dir -C -f -h"
check "quill book archive old -f older --" "--help --notes-dir"
# A path value offers files, a number nothing.
check "quill write t --template " "-dash.txt at:one.txt at:two.txt drafts nope.md notes.txt"
check "quill write t --template no" "nope.md notes.txt"
check "quill sync --timeout " ""
# After "--", and inside a list that takes the rest of the line, no options.
check "quill write t -- -" ""
check "quill write t first -" ""
# Values only quill knows, from its own sources: the notebooks (the folders of the notes folder
# the line names, before or after the command) and the tags its notes are filed under.
notes=$talk/notes
mkdir -p "$notes/inbox" "$notes/recipes" "$notes/work" "$notes/my notes"
printf 'tags: soup, dinner\n\nLeeks and stock.\n' >"$notes/recipes/soup.txt"
printf 'tags: urgent\n\nThe plan.\n' >"$notes/work/plan.txt"
# bash is handed what it puts in the line, and zsh escapes what it adds, a blank escaped; fish
# and elvish offer the word as it is.
case $shell in
  bash* | zsh) spaced="my\\ notes" ;;
  *) spaced="my notes" ;;
esac
check "quill -C $notes write t --book " "inbox $spaced recipes work"
check "quill write t -C $notes --book r" "recipes"
check "quill --notes-dir=$notes find q -b w" "work"
check "quill -C $notes book archive inbox r" "recipes"
check "quill -C $notes book share grant w" "work"
check "quill -C $notes book share list m" "$spaced"
check "quill -C $notes write t --tag " "dinner soup urgent"
check "quill -C $notes write t -t u" "urgent"
check "quill -C $notes write t --tag=s" "${after_equals/--format=/--tag=}soup"
if [[ $shell != elvish ]]; then
  # A quote left open: bash is handed the rest of the word and the quote closed after it.
  case $shell in
    bash*) check "quill -C $notes write t --book 'my" "my notes'" ;;
    *) check "quill -C $notes write t --book 'my" "my notes" ;;
  esac
fi
# A folder that is not there has no notebooks, and breaks nothing.
check "quill -C $notes/none write t --book " ""

# Its positional or a subcommand: the subcommand before the positional, not after it.
check "quill tag " "add"
check_never "quill tag food " add
# Every word up to the next option, then the options left; a wrapper's command and its words.
check "quill export --to a b -" "--as --help --notes-dir -C -h"
check "quill run vi -" ""
# The word after a value that may be left out is not its value.
check "quill write t --color --pu" "--publish"
# The hidden command and the unshown aliases are never offered.
check_never "quill " reindex f w
check_never "quill re" reindex
check_never "quill help re" reindex

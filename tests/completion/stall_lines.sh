# The lines of `stall` (tests/completion/stall.cpp), whose sources of values misbehave, that
# completion_test.sh completes in each shell: each is answered, with what the others offer.
# shellcheck shell=bash disable=SC2154  # $shell is the harness's

# A source that never answers, or crashes, offers nothing, and the line goes on.
check "stall --book " ""
check "stall --book x --b" "--bold"
check "stall --tag " ""
check "stall --tag x --s" "--shelf"
# What a source writes itself reaches no shell; what it answers does.
check "stall --shelf " "shelf-one"
check "stall --shelf=s" "$([[ $shell == bash* ]] && echo shelf-one || echo --shelf=shelf-one)"
check_never "stall --shelf " leaked
check "stall --shelf s --b" "--bold --book"

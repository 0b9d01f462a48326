# The lines of kite that completion_test.sh completes in each shell, and what each must offer.
# shellcheck shell=bash disable=SC2154  # $shell, $files and $marker are the harness's
visible="cleanup-session doctor gsd-setup list list-working live new-alarm plugin-session-start poll reboot ring send session-resume setup stop whoami"
live="amend-signoff boot-spine clear-psyche commune fork list list-psyches pick-spec psyche-download pulse-wait revive signoff start stop suppress-drift"

# Each level's visible words; the help command's words.
check "kite " "$visible"
check "kite li" "list list-working live"
check "kite live " "$live"
check "kite live st" "start stop"
check "kite help li" "list list-working live"
check "kite help live st" "start stop"
# Options and flags, long and short, --help, and --version at the root only.
check "kite -" "--help --version -V -h"
check "kite send x -" "--deferred --help --reply-to -h"
check "kite live signoff q -" "--help --message -h -m"
check "kite live list " "--all --help --here --offline --verbose -h"
# Nothing given twice; --all and --offline exclude each other; a short option takes the next
# word, in a cluster or alone.
check "kite send x --deferred -" "--help --reply-to -h"
check "kite live list --all -" "--help --here --verbose -h"
check "kite live list --offline -" "--help --here --verbose -h"
check "kite live signoff q -m bye -" "--help -h"
check "kite live signoff q -m " ""
# A value given with '=' or as the next word leaves <ID> due all the same.
check "kite live start --period=5 " "--help --pulse-psyche -h"
check "kite live start --period 5 " "--help --pulse-psyche -h"
# A path value completes files; other values complete nothing, never an option. A next word
# that begins with '-' is not taken as the value, so no file is offered for it.
check "kite new-alarm me 5m --message-file " "-dash.txt at:one.txt at:two.txt drafts nope.md notes.txt"
check "kite new-alarm me 5m --message-file no" "nope.md notes.txt"
check "kite new-alarm me 5m --message-file -d" ""
# A name holding ':' or '=', alone or after "--option=". bash replaces only what follows the last
# of them typed, so that part alone is offered; zsh the value after "--option="; fish and elvish
# the whole word.
case $shell in
  bash*) alone="one.txt two.txt" after_option="one.txt two.txt" ;;
  zsh) alone="at:one.txt at:two.txt" after_option="at:one.txt at:two.txt" ;;
  *) alone="at:one.txt at:two.txt" after_option="--message-file=at:one.txt --message-file=at:two.txt" ;;
esac
check "kite new-alarm me 5m --message-file at:" "$alone"
check "kite new-alarm me 5m --message-file=at:" "$after_option"
# The word being completed, quoted or escaped, is read as the shell reads it too; a quoted or
# escaped ':' is no break, so bash too replaces the word from its start (or its open quote).
if [[ $shell != elvish ]]; then
  check "kite 'li" "list list-working live"
  check "kite new-alarm me 5m --message-file 'no" "nope.md notes.txt"
  check "kite new-alarm me 5m --message-file \"at:o" "at:one.txt"
  check "kite new-alarm me 5m --message-file at\\:o" "at:one.txt"
  check "kite new-alarm me 5m --message-file 'at':o" "$(sed 's/ [^ ]*two.txt//' <<<"$alone")"
fi
check "kite poll me --timeout " ""
check "kite poll me --timeout -" ""
check "kite live pulse-wait " "--help -h"
check "kite live start q --period " ""
# After "--", and inside a list that takes the rest of the line, no options.
check "kite send x -- " ""
check "kite send x -- -" ""
check "kite live amend-signoff q a -" ""
check "kite new-alarm me 5m first --" ""
# Words that a shell would run or expand are passed as they stand, never run.
check "kite send x\$(touch\${IFS}$marker) -" "--deferred --help --reply-to -h"
# (bash itself never asks for completion on a line that holds a command in backquotes.)
[[ $shell != bash* ]] && check "kite send \`touch\${IFS}$marker\` --d" "--deferred"
check "kite send 'a b' --r" "--reply-to"
check "kite send \"\$HOME\" --r" "--reply-to"
[[ -e $marker ]] && { echo "FAIL  a word of the line was run"; failures=$((failures + 1)); }
# Quoted and escaped words are read as the shell reads them.
if [[ $shell != elvish ]]; then
  check "kite 'live' st" "start stop"
  check "kite \"live\" \\list --a" "--all"
fi
# ANSI-C quoting ($'...'), where the shells have it: escapes are read, an escaped quote closes
# nothing, and a word opened that way is completed after its quote.
if [[ $shell == bash* || $shell == zsh ]]; then
  check "kite send \$'a\\'b' --r" "--reply-to"
  check "kite \$'\\x6civ\\145' st" "start stop"
  check "kite \$'li" "list list-working live"
  # bash's $"..." (a text to translate) reads as a double-quoted one.
  [[ $shell == bash* ]] && check "kite \$\"live\" st" "start stop"
fi
# A line of a thousand words is answered by one request.
long="kite live amend-signoff q"
for i in $(seq 1000); do long+=" w$i"; done
check "$long " ""
check "kite live list --verbose --here -" "--all --help --offline -h"
# bash's adapter reads the line 256 characters at a time: an escape, and a quote, that straddle
# two pieces are read as one.
if [[ $shell == bash* ]]; then
  straddling="kite new-alarm me 5m --message-file ."
  while ((${#straddling} < 255)); do straddling+=/; done
  path=${straddling#kite new-alarm me 5m --message-file }
  check "$straddling\\no" "${path}nope.md ${path}notes.txt"
  straddling="kite send x --reply-to \"$(printf '%0300d' 0)"
  while ((${#straddling} < 511)); do straddling+=0; done
  check "$straddling\\\"\" --d" "--deferred"
fi
# With no kite on the PATH, the adapter completes nothing and prints nothing.
if [[ $shell != elvish && ! -e /usr/bin/kite && ! -e /bin/kite ]]; then
  saved_path=$PATH
  if [[ $shell == fish ]]; then PATH=/usr/bin:/bin; else shell_command "PATH=/usr/bin:/bin"; fi
  check "kite live st" ""
  if [[ $shell == fish ]]; then PATH=$saved_path; else shell_command "PATH='$saved_path'"; fi
  check "kite live st" "start stop"
fi
# Hidden commands and unshown aliases are never offered.
hidden="signoff stash reply version-remind hook-subagent-start hook-subagent-stop _psyche-wrapper _spine-wrapper _touch-wrapper hook-check hook-idle hook-prompt _echo-commune"
check_never "kite " $hidden deliver ask
check_never "kite sig" signoff
check_never "kite del" deliver
check_never "kite as" ask
check_never "kite _" _psyche-wrapper _spine-wrapper _touch-wrapper _echo-commune
check_never "kite hook-" hook-check hook-idle hook-prompt hook-subagent-start hook-subagent-stop
check_never "kite help sig" signoff


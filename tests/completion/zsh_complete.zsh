#!/usr/bin/env zsh
# Prints, one a line, what zsh's own completion system offers for a command line, in an
# interactive zsh on a pseudo-terminal with compinit and the completion folder $1 on fpath.
# usage: zsh_complete.zsh COMPLETION_DIR WORKING_DIR 'kite li'
zmodload zsh/zpty
zpty kite_shell zsh -f -i
zpty -w kite_shell "PS1='' PROMPT='' RPROMPT=''; unsetopt zle_bracketed_paste 2>/dev/null"
zpty -w kite_shell "fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D; cd ${(q)2}"
zpty -w kite_shell "bindkey '^I' complete-word; zstyle ':completion:*' list-prompt ''; zstyle ':completion:*' menu no"
# Every word added for display passes here; print it, then let zsh add it as usual.
zpty -w kite_shell 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  local -a kite_hits; builtin compadd -A kite_hits "$@"; local kite_status=$?
  local kite_hit; for kite_hit in $kite_hits; do print -r -- "<H""IT>$kite_hit"; done
  return $kite_status
}'
zpty -w kite_shell 'kite_finish() { print -r -- "<E""ND>"; exit }; comppostfuncs=(kite_finish)'
zpty -n -w kite_shell "$3"$'\t'
local line
while zpty -r kite_shell line; do
  line=${line//$'\r'/}
  [[ $line == *'<END>'* ]] && break
  [[ $line == *"<HIT>"* && -n ${line##*<HIT>} ]] && print -r -- "${line##*<HIT>}"
done
zpty -d kite_shell

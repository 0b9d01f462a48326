#include "generate/completion.hpp"

#include <charconv>

#include "cmdline/complete.hpp"
#include "cmdline/text.hpp"

namespace cmdline::generate {
namespace {

// The adapters. Each hands the words up to the cursor to the program and gives its answer back
// to the shell: descriptions where the shell shows them, file names by the shell's own file
// completion. None reads a rule of the grammar, and none evaluates a word of the line.
constexpr std::string_view kBashAdapter =
    R"(# bash completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
# The words up to the cursor are read from the line here, as bash would read them (quotes,
# $'...' and $"..." included, backslashes removed, nothing expanded or run), so completion works
# the same with or without the bash-completion package. Of the last word, bash replaces what
# follows the last of its word breaks ('=', ':') standing unquoted, or, in a quote left open,
# what follows the quote: `kept` is how much of the word read stands before that.
_@ID@_words() {
  local line=${COMP_LINE:0:COMP_POINT} word="" size=0 quote="" escaped=0 started=0 opened=0
  local dollar=0 after_dollar ansi="" chunk c i j length
  words=()
  kept=0
  length=${#line}
  # A piece at a time, and the word's length counted: bash finds the Nth character of a string,
  # and its length, by counting from its start, so a long line read a character at a time from
  # the whole would take time growing with its square.
  for ((i = 0; i < length; i += 256)); do
    chunk=${line:i:256}
    for ((j = 0; j < ${#chunk}; j++)); do
      c=${chunk:j:1}
      after_dollar=$dollar
      dollar=0
      # An escape of $'...' ends at the first character that cannot extend it.
      [[ -n $ansi ]] && ! _@ID@_ansi_extends "$c" && _@ID@_ansi_end
      if [[ -n $ansi ]]; then
        ansi+=$c
        _@ID@_ansi_extends "" || _@ID@_ansi_end
      elif ((escaped)); then
        # In double quotes a backslash escapes only $ ` " and itself.
        [[ $quote == '"' && $c != [\$\`\"\\] ]] && word+='\' && ((++size))
        word+=$c
        ((++size))
        escaped=0
      elif [[ $quote == "'" ]]; then
        if [[ $c == "'" ]]; then quote=""; else word+=$c && ((++size)); fi
      elif [[ $quote == '$' ]]; then
        if [[ $c == "'" ]]; then
          quote=""
        elif [[ $c == '\' ]]; then
          ansi=$c
        else
          word+=$c
          ((++size))
        fi
      elif [[ $quote == '"' ]]; then
        if [[ $c == '"' ]]; then
          quote=""
        elif [[ $c == '\' ]]; then
          escaped=1
        else
          word+=$c
          ((++size))
        fi
      elif ((after_dollar)) && [[ $c == "'" || $c == '"' ]]; then
        # $'...' and $"...": the '$' read last opens the quote instead.
        word=${word%?}
        ((--size))
        [[ $c == "'" ]] && quote='$' || quote='"'
        opened=$size
      elif [[ $c == "'" || $c == '"' ]]; then
        quote=$c
        opened=$size
        started=1
      elif [[ $c == '\' ]]; then
        escaped=1
        started=1
      elif [[ $c == [[:blank:]] ]]; then
        ((started)) && words+=("$word")
        word=""
        size=0
        started=0
        kept=0
      else
        word+=$c
        ((++size))
        started=1
        [[ $COMP_WORDBREAKS == *"$c"* ]] && kept=$size
        [[ $c == '$' ]] && dollar=1
      fi
    done
  done
  [[ -n $ansi ]] && _@ID@_ansi_end
  ((escaped)) && [[ $quote == '"' ]] && word+='\'
  [[ -n $quote ]] && kept=$opened
  words+=("$word")
}
# Whether the escape of $'...' read so far (`ansi`, its backslash first) goes on with the
# character `1` (with none, whether it may go on at all): \nnn octal, \xHH, \uHHHH, \UHHHHHHHH
# and \cX take more than one.
_@ID@_ansi_extends() {
  local next=${1:-0} digits max
  case ${ansi:1:1} in
    "") return 0 ;;
    [0-7]) digits='[0-7]' max=4 ;;
    x) digits='[[:xdigit:]]' max=4 ;;
    u) digits='[[:xdigit:]]' max=6 ;;
    U) digits='[[:xdigit:]]' max=10 ;;
    c) digits='?' max=3 ;;
    *) return 1 ;;
  esac
  [[ $next == $digits ]] && ((${#ansi} < max))
}
# Ends the escape of $'...' in `ansi`: what it stands for joins the word.
_@ID@_ansi_end() {
  local text code
  case ${ansi:1:1} in
    [abeEfnrtv0-7xuU\\\"?])
      # printf reads these escapes as $'...' does; the text holds a backslash and these alone.
      printf -v text "$ansi" 2>/dev/null ;;
    "'") text="'" ;;
    c)
      printf -v code %d "'${ansi:2:1}"
      printf -v code %x $((code & 31))
      printf -v text "\\x$code" ;;
    *) text=$ansi ;;
  esac
  word+=$text
  ((size += ${#text}))
  ansi=""
}
_@ID@_complete() {
  COMPREPLY=()
  command -v @PROGRAM@ >/dev/null 2>&1 || return 0
  local -a words
  local kept
  _@ID@_words
  local cword=$((${#words[@]} - 1))
  local cur=${words[cword]}
  local before=${cur:0:kept}
  local kind word description file whole
  while IFS=$'\t' read -r kind word description; do
    if [[ $kind == file ]]; then
      compopt -o filenames 2>/dev/null
      while IFS= read -r file; do
        whole=$word$file
        COMPREPLY+=("${whole#"$before"}")
      done < <(compgen -f -- "${cur#"$word"}")
    elif [[ -n $word ]]; then
      COMPREPLY+=("${word#"$before"}")
    fi
  done < <(@VARIABLE@=bash command @PROGRAM@ "$cword" "${words[@]}" 2>/dev/null)
}
complete -F _@ID@_complete @PROGRAM@
)";

constexpr std::string_view kZshAdapter = R"(#compdef @PROGRAM@
# zsh completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
(( $+commands[@PROGRAM@] )) || return 1
local -a commands_ options_ values_ in_place_
local line kind rest word description file_prefix files=0 ret=1
# The words as zsh reads them: quotes and backslashes removed, nothing expanded.
for line in "${(@f)$(@VARIABLE@=zsh command @PROGRAM@ $((CURRENT - 1)) "${(@Q)words[1,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}"; do
  kind=${line%%$'\t'*}
  rest=${line#*$'\t'}
  word=${rest%%$'\t'*}
  description=${rest#*$'\t'}
  case $kind in
    command) commands_+=("${word//:/\\:}:$description") ;;
    option) options_+=("${word//:/\\:}:$description") ;;
    # A value that does not begin with what is typed stands in its place (the choice a
    # mistyped one must mean), which _describe would filter out.
    value)
      if [[ $word == "${(Q)PREFIX}"* ]]; then values_+=("${word//:/\\:}:$description")
      else in_place_+=("$word"); fi ;;
    file) files=1; file_prefix=$word ;;
  esac
done
(( $#commands_ )) && _describe -t commands command commands_ && ret=0
# The engine offers options only where they may come, so they need no '-' typed first (-O).
(( $#options_ )) && _describe -O option options_ && ret=0
(( $#values_ )) && _describe -t values value values_ && ret=0
(( $#in_place_ )) && compadd -U -- "${in_place_[@]}" && ret=0
if (( files )); then
  [[ -n $file_prefix ]] && compset -P "${(b)file_prefix}"
  _files && ret=0
fi
return ret
)";

constexpr std::string_view kFishAdapter =
    R"(# fish completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
function __@ID@_complete
    command -q @PROGRAM@; or return
    # The word being completed as fish reads it: quotes and backslashes removed, nothing expanded.
    set -l current (commandline -ct | string unescape)
    set -l words (commandline -opc) "$current"
    env @VARIABLE@=fish @PROGRAM@ (math (count $words) - 1) $words 2>/dev/null | while read -l -d \t kind word description
        if test "$kind" = file
            # The names that begin with what is typed, folders marked; fish's own path helper
            # hands them to ls unguarded, so a name beginning with '-' would break it.
            set -l stem (string sub -s (math (string length -- "$word") + 1) -- "$current")
            for path in "$stem"*
                test -d "$path"; and set path "$path/"
                printf '%s%s\n' "$word" "$path"
            end
        else if test -n "$word"
            printf '%s\t%s\n' "$word" "$description"
        end
    end
end
complete -c @PROGRAM@ -f -a '(__@ID@_complete)'
)";

constexpr std::string_view kElvishAdapter =
    R"(# elvish completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
# Load it with `use @PROGRAM@` in ~/.config/elvish/rc.elv.
use str
set edit:completion:arg-completer[@PROGRAM@] = {|@words|
  if (not (has-external @PROGRAM@)) { return }
  e:env @VARIABLE@=elvish @PROGRAM@ (- (count $words) 1) $@words 2>/dev/null | from-lines | each {|line|
    var fields = [(str:split "\t" $line)]
    if (!= (count $fields) 3) { return }
    var kind word description = (all $fields)
    if (eq $kind file) {
      edit:complete-filename (str:trim-prefix $words[-1] $word) | each {|c|
        edit:complex-candidate $word$c[stem] &code-suffix=$c[code-suffix]
      }
    } elif (!=s $word '') {
      if (eq $description '') {
        edit:complex-candidate $word
      } else {
        edit:complex-candidate $word &display=$word' ('$description')'
      }
    }
  }
}
)";

// The program's name as it may stand in a shell function's name.
std::string identifier_for(std::string_view program) {
  std::string out;
  for (const char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  return out;
}

// `text` with every @NAME@ replaced.
std::string filled(std::string text, std::string_view name, std::string_view value) {
  std::string marker(1, '@');
  marker.append(name).push_back('@');
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

// The candidates for the request `index_text` over `line`, or why the request cannot be
// answered: the index must be a word's position in the line (0 is the program's name).
std::optional<std::string> candidate_lines(const Command& root, std::span<const std::string> line,
                                           std::string_view index_text, std::string& why) {
  std::size_t index = 0;
  const auto [end, error] =
      std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
  if (error != std::errc{} || end != index_text.data() + index_text.size() || index_text.empty() ||
      index >= line.size()) {
    why = line.empty() ? "no line is given after the word to complete, " + quoted(index_text)
                       : "the word to complete is given as " + quoted(index_text) +
                             ", which is not the position of a word of the line (0 to " +
                             std::to_string(line.size() - 1) + ")";
    return std::nullopt;
  }
  std::string out;
  for (const Candidate& candidate : complete(root, line, index)) {
    out += name_of(candidate.kind);
    out += '\t';
    out += candidate.word;  // complete() leaves no control in either field
    out += '\t';
    out += candidate.description;
    out += '\n';
  }
  return out;
}

}  // namespace

std::string unsupported_shell(std::string_view named_by, std::string_view name) {
  return std::string{named_by} + " names the unsupported shell " + quoted(name);
}

std::string completion_adapter(std::string_view program, std::string_view variable, Shell shell) {
  std::string_view adapter;
  switch (shell) {
    case Shell::Bash:
      adapter = kBashAdapter;
      break;
    case Shell::Zsh:
      adapter = kZshAdapter;
      break;
    case Shell::Fish:
      adapter = kFishAdapter;
      break;
    case Shell::Elvish:
      adapter = kElvishAdapter;
      break;
  }
  std::string text = filled(std::string{adapter}, "PROGRAM", program);
  text = filled(std::move(text), "ID", identifier_for(program));
  return filled(std::move(text), "VARIABLE", variable);
}

std::optional<CompletionAnswer> completion_answer(const Command& root, std::string_view program,
                                                  std::string_view variable, const char* request,
                                                  std::span<const std::string> words) {
  // Set but empty is not set, as NO_COLOR reads.
  if (request == nullptr || *request == '\0') return std::nullopt;
  const auto shell = shell_named(request);
  if (!shell) {
    return CompletionAnswer{"error: " + unsupported_shell(variable, request) +
                                "\n\nSupported shells: " + std::string{kSupportedShells} + "\n",
                            2, true};
  }
  if (words.size() <= 1) return CompletionAnswer{completion_adapter(program, variable, *shell)};
  std::string why;
  if (auto lines = candidate_lines(root, words.subspan(2), words[1], why)) {
    return CompletionAnswer{std::move(*lines)};
  }
  return CompletionAnswer{
      "error: " + std::string{variable} + " asks to complete a word, but " + why + "\n", 2, true};
}

}  // namespace cmdline::generate

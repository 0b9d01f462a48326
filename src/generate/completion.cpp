#include "generate/completion.hpp"

#include <charconv>

#include "cmdline/complete.hpp"
#include "cmdline/text.hpp"

namespace cmdline {
namespace {

// The adapters. Each hands the words up to the cursor to the program and gives its answer back
// to the shell: descriptions where the shell shows them, file names by the shell's own file
// completion. None reads a rule of the grammar, and none evaluates a word of the line.
constexpr std::string_view kBashAdapter =
    R"(# bash completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
_@ID@_complete() {
  COMPREPLY=()
  command -v @PROGRAM@ >/dev/null 2>&1 || return 0
  local cur words cword
  if declare -F _get_comp_words_by_ref >/dev/null 2>&1; then
    _get_comp_words_by_ref -n =: -c cur -w words -i cword
  else
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
  fi
  local kind word description file
  while IFS=$'\t' read -r kind word description; do
    if [[ $kind == file ]]; then
      compopt -o filenames 2>/dev/null
      while IFS= read -r file; do
        # Where '=' breaks words, the shell replaces only what follows it.
        if [[ $COMP_WORDBREAKS == *=* && $word == *= ]]; then
          COMPREPLY+=("$file")
        else
          COMPREPLY+=("$word$file")
        fi
      done < <(compgen -f -- "${cur#"$word"}")
    elif [[ -n $word ]]; then
      COMPREPLY+=("$word")
    fi
  done < <(@VARIABLE@=bash command @PROGRAM@ "$cword" "${words[@]:0:cword}" "$cur" 2>/dev/null)
}
complete -F _@ID@_complete @PROGRAM@
)";

constexpr std::string_view kZshAdapter = R"(#compdef @PROGRAM@
# zsh completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
(( $+commands[@PROGRAM@] )) || return 1
local -a commands_ options_ values_
local line kind rest word description file_prefix files=0 ret=1
for line in "${(@f)$(@VARIABLE@=zsh command @PROGRAM@ $((CURRENT - 1)) "${(@)words[1,CURRENT-1]}" "$PREFIX" 2>/dev/null)}"; do
  kind=${line%%$'\t'*}
  rest=${line#*$'\t'}
  word=${rest%%$'\t'*}
  description=${rest#*$'\t'}
  case $kind in
    command) commands_+=("${word//:/\\:}:$description") ;;
    option) options_+=("${word//:/\\:}:$description") ;;
    value) values_+=("${word//:/\\:}:$description") ;;
    file) files=1; file_prefix=$word ;;
  esac
done
(( $#commands_ )) && _describe -t commands command commands_ && ret=0
# The engine offers options only where they may come, so they need no '-' typed first (-O).
(( $#options_ )) && _describe -O option options_ && ret=0
(( $#values_ )) && _describe -t values value values_ && ret=0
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
    set -l words (commandline -opc) (commandline -ct)
    env @VARIABLE@=fish @PROGRAM@ (math (count $words) - 1) $words 2>/dev/null | while read -l -d \t kind word description
        if test "$kind" = file
            set -l stem (string sub -s (math (string length -- "$word") + 1) -- (commandline -ct))
            for path in (__fish_complete_path "$stem")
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

// A field of an answer line: a declared text, which holds no tab or line break (complete()
// writes descriptions on one line), or a typed prefix, whose controls are left out.
void append_field(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) out += c;
  }
}

std::string candidate_lines(const Command& root, std::span<const std::string> line,
                            std::string_view index_text) {
  std::size_t index = 0;
  const auto [end, error] =
      std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
  if (error != std::errc{} || end != index_text.data() + index_text.size()) return {};
  std::string out;
  for (const Candidate& candidate : complete(root, line, index)) {
    out += name_of(candidate.kind);
    out += '\t';
    append_field(out, candidate.word);
    out += '\t';
    append_field(out, candidate.description);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string_view name_of(Shell shell) noexcept {
  switch (shell) {
    case Shell::Bash:
      return "bash";
    case Shell::Zsh:
      return "zsh";
    case Shell::Fish:
      return "fish";
    case Shell::Elvish:
      return "elvish";
  }
  return "bash";
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish, Shell::Elvish}) {
    if (name == name_of(shell)) return shell;
  }
  return std::nullopt;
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
  if (request == nullptr) return std::nullopt;
  const auto shell = shell_named(request);
  if (!shell) {
    return CompletionAnswer{"error: " + std::string{variable} + " names the unsupported shell " +
                                quoted(request) +
                                "\n\nSupported shells: " + std::string{kSupportedShells} + "\n",
                            2, true};
  }
  if (words.size() <= 1) return CompletionAnswer{completion_adapter(program, variable, *shell)};
  return CompletionAnswer{candidate_lines(root, words.subspan(2), words[1])};
}

}  // namespace cmdline

#include "generate/completion.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/text.hpp"
#include "generate/bash_line.hpp"
#include "generate/bounded_source.hpp"

namespace cmdline::generate {
namespace {

// The adapters. Each hands the words up to the cursor to the program and gives its answer back
// to the shell: descriptions where the shell shows them, file names by the shell's own file
// completion. None reads a rule of the grammar, and none evaluates a word of the line.
constexpr std::string_view kBashAdapter =
    R"(# bash completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
# It is handed the line and the cursor, and reads the line as bash does; it answers what bash
# puts in place of the word at the cursor ("reply"), or that file names are due ("file": the
# word before the path, what bash keeps of the word, the path typed).
_@ID@_complete() {
  COMPREPLY=()
  command -v @PROGRAM@ >/dev/null 2>&1 || return 0
  local kind text kept stem file
  while IFS=$'\t' read -r kind text kept stem; do
    if [[ $kind == reply ]]; then
      COMPREPLY+=("$text")
    elif [[ $kind == file ]]; then
      compopt -o filenames 2>/dev/null
      while IFS= read -r file; do
        file=${text#:}$file
        COMPREPLY+=("${file#"${kept#:}"}")
      done < <(compgen -f -- "${stem#:}")
    fi
  done < <(@VARIABLE@=bash command @PROGRAM@ line "$COMP_POINT" "${#COMP_LINE}" "$COMP_WORDBREAKS" "$COMP_LINE" 2>/dev/null)
}
complete -F _@ID@_complete @PROGRAM@
)";

constexpr std::string_view kZshAdapter = R"(#compdef @PROGRAM@
# zsh completion for @PROGRAM@: @PROGRAM@ itself answers, by the rules that parse its line.
(( $+commands[@PROGRAM@] )) || return 1
local -a commands_ options_ values_ in_place_
local line kind rest word description entry file_prefix files=0 ret=1
# The words as zsh reads them: quotes and backslashes removed, nothing expanded.
for line in "${(@f)$(@VARIABLE@=zsh command @PROGRAM@ $((CURRENT - 1)) "${(@Q)words[1,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}"; do
  kind=${line%%$'\t'*}
  rest=${line#*$'\t'}
  word=${rest%%$'\t'*}
  description=${rest#*$'\t'}
  # Without a description a word stands alone: _describe would show an empty one as "--".
  entry=${word//:/\\:}
  [[ -n $description ]] && entry+=":$description"
  case $kind in
    command) commands_+=("$entry") ;;
    option) options_+=("$entry") ;;
    # A value that does not begin with what is typed stands in its place (the choice a
    # mistyped one must mean), which _describe would filter out.
    value)
      if [[ $word == "${(Q)PREFIX}"* ]]; then values_+=("$entry")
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

// The quotes around $current matter: an empty word must still be passed as an argument, or the
// index would point at the word before it. With `kite live --fi` the list has three words and the
// index is 2. For a file candidate, the stem starts just after the prefix: "--message-file=" has
// 15 characters, so the path is read from character 16, and the prefix is put back before each
// name printed. The -f at the end keeps fish from adding file names of its own.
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

// Here $words includes the program's name, so its count less one is the index of the last word. A
// line is used only if it splits into exactly three fields, which is why an empty description must
// still be preceded by its tab. File names are completed without the prefix, which is then joined
// to each stem again; the description is only displayed, never inserted.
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
  // Every byte outside ASCII letters and digits becomes one underscore, so "my-tool" gives
  // "my_tool". A leading digit needs no care, as the templates put an underscore before @ID@.
  std::string out;
  for (const char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  return out;
}

// `text` with every @NAME@ replaced.
std::string filled(std::string text, std::string_view name, std::string_view value) {
  // Both '@' signs belong to the marker, so a lone '@' in shell code, as in "${words[@]}", is left
  // as it is.
  std::string marker(1, '@');
  marker.append(name).push_back('@');
  // The search resumes after the inserted value, so a value that contains the marker itself cannot
  // make the loop endless.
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
  for (const Candidate& candidate : complete(root, line, index, ask_bounded)) {
    out += name_of(candidate.kind);
    out += '\t';
    out += candidate.word;  // complete() leaves no control in either field
    out += '\t';
    out += candidate.description;
    out += '\n';
  }
  return out;
}

// A number of the request, all digits.
std::optional<std::size_t> number_in(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// bash's request, `line POINT LENGTH WORDBREAKS LINE` (COMP_POINT, the line's length as bash
// counts it, COMP_WORDBREAKS, COMP_LINE): what bash puts in place of the word at the cursor, a
// line each, "reply TAB TEXT"; or "file TAB :WORD TAB :KEPT TAB :PATH" where file names are due
// (WORD stands before the path, KEPT is what bash keeps of the word, PATH is typed; each after a
// ':' so that none is empty).
std::optional<std::string> bash_replies(const Command& root, std::span<const std::string> request,
                                        std::string& why) {
  const auto point = request.size() == 5 ? number_in(request[1]) : std::nullopt;
  const auto length = request.size() == 5 ? number_in(request[2]) : std::nullopt;
  if (!point || !length) {
    why = "bash's request is line POINT LENGTH WORDBREAKS LINE";
    return std::nullopt;
  }
  const BashLine read = read_bash_line(request[4], *point, *length, request[3]);
  const std::string& current = read.words.back();
  const std::string_view kept = std::string_view{current}.substr(0, read.kept);
  const std::vector<Candidate> candidates =
      complete(root, read.words, read.words.size() - 1, ask_bounded);
  bool files = false;
  std::vector<std::string_view> replies;
  for (const Candidate& candidate : candidates) {
    if (candidate.kind == CandidateKind::File) {
      files = true;
    } else if (!candidate.word.empty()) {
      std::string_view text = candidate.word;
      if (text.starts_with(kept)) text.remove_prefix(kept.size());
      replies.push_back(text);
    }
  }
  std::string out;
  for (const Candidate& candidate : candidates) {
    if (candidate.kind != CandidateKind::File) continue;
    out.append("file\t:").append(candidate.word).append("\t:").append(kept).append("\t:");
    out.append(std::string_view{current}.substr(std::min(candidate.word.size(), current.size())));
    out += '\n';
  }
  for (const std::string_view text : replies) {
    // Where file names are due bash quotes every reply itself, as a file name; a single reply
    // closes the quote open before it, so that the blank bash adds comes after it.
    out.append("reply\t");
    out.append(files ? std::string{text} : typed_for_bash(text, read.quote, replies.size() == 1));
    out += '\n';
  }
  return out;
}

}  // namespace

// Gives the bare sentence, without "error: " or a line end, so the caller can build it into a
// longer message.
std::string unsupported_shell(std::string_view named_by, std::string_view name) {
  return std::string{named_by} + " names the unsupported shell " + quoted(name);
}

std::string completion_adapter(std::string_view program, std::string_view variable, Shell shell) {
  std::string_view adapter;
  // There is no default case, so a compiler that checks enum switches can point out a Shell added
  // without an adapter.
  switch (shell) {
    case Shell::Bash:
      // The bash adapter splits the line itself and strips what bash will keep: for "--file=a"
      // with '=' among the word breaks, `kept` is 7, so the candidate "--file=abc" is returned as
      // "abc".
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
  // The program's name goes in as given where the command is run or registered, while function
  // names take the identifier form: "my-tool" is completed by _my_tool_complete in bash.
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
  if (*shell == Shell::Bash && words[1] == "line") {
    if (auto replies = bash_replies(root, words.subspan(1), why)) {
      return CompletionAnswer{std::move(*replies)};
    }
    return CompletionAnswer{
        "error: " + std::string{variable} + " asks to complete a word, but " + why + "\n", 2, true};
  }
  if (auto lines = candidate_lines(root, words.subspan(2), words[1], why)) {
    return CompletionAnswer{std::move(*lines)};
  }
  return CompletionAnswer{
      "error: " + std::string{variable} + " asks to complete a word, but " + why + "\n", 2, true};
}

}  // namespace cmdline::generate

/*
 * Builds the reference of error codes twice, as a Markdown page and as a JSON document, by walking
 * the engine's code lists. Each parse code is matched by its reason to a sample command line,
 * which goes through kite's real parser while the document is built, so the message shown is the
 * one the parser gives now. A sample that yields another code is marked in the Markdown and
 * becomes null in the JSON. Tool-call codes come after the parse codes and carry no sample. The
 * tables here are constant, so the two builders can run in either order.
 */
#include "tools/error_codes_doc.hpp"

#include <vector>

#include "cli/parse.hpp"
#include "cmdline/text.hpp"
#include "generate/documents.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"

namespace kite::tools {
namespace {

using cmdline::ErrorReason;

// The samples leave out the program name, which outcome_of puts in front. The byte 0xff can't
// occur in UTF-8, so this word is invalid wherever it stands.
constexpr std::string_view kInvalidUtf8[] = {"setup", "bad\xff"};
// The misspellings "sedn" here and "--defered" below are the mistakes being shown: `send target
// --deferred` parses, so correcting them would leave no error to document.
constexpr std::string_view kUnknownSubcommand[] = {"sedn", "target"};
constexpr std::string_view kUnknownOption[] = {"send", "target", "--defered"};
constexpr std::string_view kDashPositional[] = {"live", "amend-signoff", "-me"};
constexpr std::string_view kValueForFlag[] = {"send", "target", "--deferred=yes"};
// Nothing follows `--timeout`, so its value is missing. In kDashValue a word does follow but
// begins with '-', which has a code of its own.
constexpr std::string_view kMissingValue[] = {"poll", "me", "--timeout"};
constexpr std::string_view kDashValue[] = {"send", "target", "--reply-to", "-bob"};
constexpr std::string_view kInvalidValue[] = {"poll", "me", "--timeout", "5s"};
constexpr std::string_view kGivenTwice[] = {"send", "target", "--deferred", "--deferred"};
constexpr std::string_view kConflict[] = {"live", "list", "--all", "--offline"};
constexpr std::string_view kUnexpectedWord[] = {"whoami", "extra"};
constexpr std::string_view kRequiredMissing[] = {"_spine-wrapper"};
constexpr std::string_view kHelpRequested[] = {"live", "start", "--help"};
constexpr std::string_view kHelpOnEmpty[] = {"live"};
constexpr std::string_view kVersionRequested[] = {"--version"};

// Looked up by reason, so the order here doesn't affect either document. A second entry for the
// same reason would never be used, as example_of stops at the first.
constexpr CodeExample kExamples[] = {
    {ErrorReason::InvalidUtf8, kInvalidUtf8},
    {ErrorReason::UnknownSubcommand, kUnknownSubcommand},
    {ErrorReason::UnknownOption, kUnknownOption},
    {ErrorReason::DashPositional, kDashPositional},
    {ErrorReason::ValueForFlag, kValueForFlag},
    {ErrorReason::MissingValue, kMissingValue},
    {ErrorReason::DashValue, kDashValue},
    {ErrorReason::InvalidValue, kInvalidValue},
    {ErrorReason::GivenTwice, kGivenTwice},
    {ErrorReason::Conflict, kConflict},
    {ErrorReason::UnexpectedWord, kUnexpectedWord},
    {ErrorReason::RequiredMissing, kRequiredMissing},
    {ErrorReason::HelpRequested, kHelpRequested},
    {ErrorReason::HelpOnEmpty, kHelpOnEmpty},
    {ErrorReason::VersionRequested, kVersionRequested},
};

// A word as a shell user types it: bare when plain, else quoted, with $'...' for bytes that
// are not printable ASCII.
std::string shell_word(std::string_view word) {
  // An empty word doesn't count as plain, so it comes out as '' and still shows as an argument.
  bool plain = !word.empty();
  bool printable = true;
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) printable = false;
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '=' || c == '.' || c == '/';
    if (!safe) plain = false;
  }
  std::string out;
  if (plain) return out.append(word);
  if (printable) return out.append("'").append(word).append("'");
  out = "$'";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    // Inside $'...' a quote would end the string and a backslash would start an escape, so both
    // are written in hex too. The width is fixed at two digits because bash reads at most two
    // after \x: a letter such as 'a' that follows stays a separate character.
    if (byte < 0x20 || byte >= 0x7f || c == '\'' || c == '\\') {
      out += "\\x";
      cmdline::append_hex(out, byte, 2);
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Gives null for a reason without a sample, which both builders check before they use the result.
const CodeExample* example_of(ErrorReason reason) {
  for (const CodeExample& example : kExamples) {
    if (example.reason == reason) return &example;
  }
  return nullptr;
}

// What an example gives: the words after "kite", the parse's failure, or why it is wrong.
struct ExampleOutcome {
  // Unquoted and beginning with "kite"; filled in even when the sample turns out wrong.
  std::vector<std::string> words;
  std::string message;  // its first line, for a request
  // Empty means the sample gave the expected code. When it is set, message stays empty.
  std::string wrong;    // the code it gives instead, when it is not the one it stands for
};

ExampleOutcome outcome_of(const CodeExample& example, ErrorReason reason) {
  ExampleOutcome out;
  out.words.emplace_back("kite");
  for (const std::string_view word : example.words) out.words.emplace_back(word);
  const auto parsed = kite::cli::Cli::try_parse_args(out.words);
  // A parse that succeeds is as wrong for a sample as one that fails for another reason. Success
  // is tested first, so the error is read only when there is one.
  if (parsed || parsed.error().reason != reason) {
    out.wrong = parsed ? "no error" : std::string{parsed.error().code()};
    return out;
  }
  out.message = parsed.error().message;
  // A table row must stay on one line. "a\nb" becomes "a …", while "a\n" becomes plain "a", since
  // nothing follows its line feed.
  if (const auto end = out.message.find('\n'); end != std::string::npos) {
    // A request's text: its first line stands for it.
    out.message = out.message.substr(0, end) + (end + 1 < out.message.size() ? " …" : "");
  }
  return out;
}

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const CodeExample> code_examples() {
  return kExamples;
}

std::string error_codes_doc() {
  std::string out =
      "# Error codes\n\n"
      "Every failure of a kite parse, and every request for help or the version, carries a "
      "code: a stable kebab-case name that scripts can test instead of the message. `kite-gen "
      "explain` shows it in its JSON (`error.code`, `request.code`), and the library holds it "
      "as `Error::code()`. Codes are only ever added: none is renamed, reused or dropped.\n\n"
      "Made from the engine's list of codes by `kite-gen errors`.\n\n"
      "| Code | Kind | Meaning | Example | Message |\n"
      "|---|---|---|---|---|\n";
  // Rows follow the order of the engine's list, and a code without a sample still gets its row.
  for (const cmdline::ErrorCode& code : cmdline::kErrorCodes) {
    out += "| `" + std::string{code.code} + "` | `" + std::string{cmdline::name_of(code.kind)} +
           "` | " + cmdline::generate::markdown_text(code.meaning) + " | ";
    const CodeExample* example = example_of(code.reason);
    if (example == nullptr) {
      // Fills the example cell and leaves the message cell empty, so the row keeps its five
      // columns.
      out += "none in kite's grammar | |\n";
      continue;
    }
    const ExampleOutcome outcome = outcome_of(*example, code.reason);
    std::string line = "kite";
    // Quoted for a shell, unlike outcome.words: the sample with the invalid byte appears as
    // $'bad\xff' and can be typed as shown.
    for (const std::string_view word : example->words) line.append(" ").append(shell_word(word));
    if (!outcome.wrong.empty()) {
      // The tests look for this: an example must give the code it stands for.
      out.append(cmdline::generate::markdown_text("`" + line + "`"))
          .append(" | WRONG EXAMPLE: it gives `");
      out.append(outcome.wrong).append("` |\n");
      continue;
    }
    out.append(cmdline::generate::markdown_text("`" + line + "`")).append(" | ");
    out.append(cmdline::generate::markdown_text("`" + outcome.message + "`")).append(" |\n");
  }
  out +=
      "\n## Codes of a tool call\n\n"
      "The MCP server (`kite-gen mcp`) answers a call it refuses before it becomes a line with "
      "one of these codes, in the document's `error.code` (outcome `refused`); a call that "
      "becomes a line fails with the codes above.\n\n"
      "| Code | Kind | Meaning |\n"
      "|---|---|---|\n";
  for (const cmdline::generate::CallCode& code : cmdline::generate::kCallCodes) {
    out += "| `" + std::string{code.code} + "` | `" + std::string{cmdline::name_of(code.kind)} +
           "` | " + cmdline::generate::markdown_text(code.meaning) + " |\n";
  }
  return out;
}

std::string error_codes_json() {
  using cmdline::generate::JsonObject;
  std::string out;
  {
    // The inner scope ends this writer before the text is returned at the bottom.
    JsonObject document{out};
    std::string& codes = document.key("codes");
    codes += '[';
    bool first = true;
    // Writes one code's object up to `"example":` and leaves it open. The caller must append the
    // value and the closing brace to the returned string, which is the array's own text.
    const auto entry = [&](std::string_view code, cmdline::ErrorKind kind, std::string_view meaning,
                           std::string_view source) -> std::string& {
      // The flag is shared by both loops, so a comma also separates the last parse code from the
      // first tool-call code.
      if (!first) codes += ',';
      first = false;
      codes += R"({"code":)";
      cmdline::generate::append_json_string(codes, code);
      codes += R"(,"kind":)";
      cmdline::generate::append_json_string(codes, cmdline::name_of(kind));
      codes += R"(,"meaning":)";
      cmdline::generate::append_json_string(codes, meaning);
      codes += R"(,"source":)";
      cmdline::generate::append_json_string(codes, source);
      codes += R"(,"example":)";
      return codes;
    };
    for (const cmdline::ErrorCode& code : cmdline::kErrorCodes) {
      std::string& example_out = entry(code.code, code.kind, code.meaning, "parse");
      const CodeExample* example = example_of(code.reason);
      // Without a sample there is nothing to dereference, so an empty outcome stands in and the
      // test below writes null.
      const ExampleOutcome outcome =
          example != nullptr ? outcome_of(*example, code.reason) : ExampleOutcome{};
      if (example == nullptr || !outcome.wrong.empty()) {
        example_out += "null}";
        continue;
      }
      {
        // Scoped so that the nested writer is finished before the brace that closes the entry is
        // added.
        JsonObject shown{example_out};
        shown.texts("words", outcome.words);
        shown.text("message", outcome.message);
      }
      example_out += '}';
    }
    for (const cmdline::generate::CallCode& code : cmdline::generate::kCallCodes) {
      // The append lands on the string that entry returns, completing the object it left open.
      entry(code.code, code.kind, code.meaning, "tool-call") += "null}";
    }
    codes += ']';
  }
  return out + "\n";
}

}  // namespace kite::tools

/*
 * Builds a Markdown table of the parser's error codes whose messages come from real parses.
 * error_codes_doc walks cmdline::kErrorCodes in its own order, looks up a sample command line by
 * reason, and runs that sample through Cli::try_parse_args. A sample whose outcome does not match
 * its row becomes a WRONG EXAMPLE entry in the text instead of stopping the run. The samples are
 * constants with static storage, so the spans and pointers handed out stay valid for the whole
 * program.
 */
#include "tools/error_codes_doc.hpp"

#include <vector>

#include "cli/parse.hpp"
#include "cmdline/text.hpp"
#include "generate/documents.hpp"

namespace kite::tools {
namespace {

using cmdline::ErrorReason;

// These are named arrays because CodeExample holds only a span, which needs storage that outlives
// it.
constexpr std::string_view kInvalidUtf8[] = {"setup", "bad\xff"};
constexpr std::string_view kUnknownSubcommand[] = {"sedn", "target"};
constexpr std::string_view kUnknownOption[] = {"send", "target", "--defered"};
constexpr std::string_view kDashPositional[] = {"live", "amend-signoff", "-me"};
constexpr std::string_view kValueForFlag[] = {"send", "target", "--deferred=yes"};
constexpr std::string_view kMissingValue[] = {"poll", "me", "--timeout"};
constexpr std::string_view kDashValue[] = {"send", "target", "--reply-to", "-bob"};
// The timeout takes a whole number, so the trailing unit is what makes 5s invalid.
constexpr std::string_view kInvalidValue[] = {"poll", "me", "--timeout", "5s"};
constexpr std::string_view kGivenTwice[] = {"send", "target", "--deferred", "--deferred"};
constexpr std::string_view kConflict[] = {"live", "list", "--all", "--offline"};
constexpr std::string_view kUnexpectedWord[] = {"whoami", "extra"};
constexpr std::string_view kRequiredMissing[] = {"_spine-wrapper"};
constexpr std::string_view kHelpRequested[] = {"live", "start", "--help"};
constexpr std::string_view kHelpOnEmpty[] = {"live"};
constexpr std::string_view kVersionRequested[] = {"--version"};

// The order here does not affect the table. A second entry for the same reason would never be
// found, since the lookup stops at the first match.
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
  // An empty word starts out not plain but printable, so it comes out as '' and still counts as
  // one word to the shell.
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
    // A quote would end the $'...' form and a backslash would begin an escape, so both are written
    // as hex too. For the word made of b, a, d and byte 0xff, the letters pass through and the
    // result is $'bad\xff'.
    if (byte < 0x20 || byte >= 0x7f || c == '\'' || c == '\\') {
      out += "\\x";
      cmdline::append_hex(out, byte, 2);
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Returns null for a code that has no sample, which error_codes_doc turns into a row without a
// command line.
const CodeExample* example_of(ErrorReason reason) {
  for (const CodeExample& example : kExamples) {
    if (example.reason == reason) return &example;
  }
  return nullptr;
}

}  // namespace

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
  for (const cmdline::ErrorCode& code : cmdline::kErrorCodes) {
    // The first three cells are written before the outcome is known, so each of the three ways out
    // of this loop body has to add the last two cells and the line feed, or the table breaks.
    out += "| `" + std::string{code.code} + "` | `" + std::string{cmdline::name_of(code.kind)} +
           "` | " + cmdline::generate::markdown_text(code.meaning) + " | ";
    const CodeExample* example = example_of(code.reason);
    if (example == nullptr) {
      out += "none in kite's grammar | |\n";
      continue;
    }
    // The parser gets the raw bytes in words, while line holds the same command quoted for
    // display.
    std::vector<std::string> words{"kite"};
    std::string line = "kite";
    for (const std::string_view word : example->words) {
      words.emplace_back(word);
      line.append(" ").append(shell_word(word));
    }
    const auto parsed = kite::cli::Cli::try_parse_args(words);
    // The success case is tested first because error() is meaningful only when the parse failed.
    if (parsed || parsed.error().reason != code.reason) {
      // The tests look for this: an example must give the code it stands for.
      out.append(cmdline::generate::markdown_text("`" + line + "`"))
          .append(" | WRONG EXAMPLE: it gives `");
      out.append(parsed ? "no error" : parsed.error().code()).append("` |\n");
      continue;
    }
    std::string message = parsed.error().message;
    if (const auto end = message.find('\n'); end != std::string::npos) {
      // A request's text: its first line stands for it.
      message = message.substr(0, end) + (end + 1 < message.size() ? " …" : "");
    }
    out.append(cmdline::generate::markdown_text("`" + line + "`")).append(" | ");
    out.append(cmdline::generate::markdown_text("`" + message + "`")).append(" |\n");
  }
  return out;
}

}  // namespace kite::tools

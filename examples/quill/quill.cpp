// quill: keeps notes in plain text files. This example runs nothing: it reads its command line
// with the engine, serves completion, and says what it would do.
#include <chrono>
#include <concepts>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/completion.hpp"
#include "records.hpp"
#include "terminal/terminal.hpp"
#include "tree.hpp"

namespace {

using cmdline::CommandMatch;

// Words from the command line are shown quoted and escaped, never as they came.
void add(std::string& out, std::string_view name, std::string_view text) {
  out.append(", ").append(name).append(" ").append(cmdline::quoted(text));
}
void add(std::string& out, std::string_view name, const std::filesystem::path& path) {
  add(out, name, std::string_view{path.native()});
}
template <class Number>
requires std::same_as<Number, std::uint64_t> || std::same_as<Number, std::uint32_t> ||
    std::same_as<Number, std::int32_t>
void add(std::string& out, std::string_view name, Number number) {
  out.append(", ").append(name).append(" ").append(std::to_string(number));
}
void add(std::string& out, std::string_view name, double number) {
  out.append(", ").append(name).append(" ").append(
      cmdline::number_text(cmdline::Bound::of(number)));
}
// A duration as it would be given: its parts from days down to milliseconds ("1h30m", "0s").
void add(std::string& out, std::string_view name, std::chrono::milliseconds duration) {
  constexpr std::pair<std::int64_t, std::string_view> kUnits[] = {
      {86'400'000, "d"}, {3'600'000, "h"}, {60'000, "m"}, {1'000, "s"}, {1, "ms"}};
  std::int64_t left = duration.count();
  std::string parts;
  for (const auto& [milliseconds, unit] : kUnits) {
    if (left < milliseconds) continue;
    parts.append(std::to_string(left / milliseconds)).append(unit);
    left %= milliseconds;
  }
  out.append(", ").append(name).append(" ").append(parts.empty() ? "0s" : parts);
}
void add(std::string& out, std::string_view name, bool set) {
  if (set) out.append(", ").append(name);
}
// A negatable flag given either way: "index on" or "index off".
void add(std::string& out, std::string_view name, const std::optional<bool>& set) {
  if (set) out.append(", ").append(name).append(*set ? " on" : " off");
}
template <class T>
void add(std::string& out, std::string_view name, const std::optional<T>& value) {
  if (value) add(out, name, *value);
}
// A choice by the word it was given as.
void add(std::string& out, std::string_view name, quill::Format format) {
  add(out, name, quill::kFormats[static_cast<std::size_t>(format)]);
}
void add(std::string& out, std::string_view name, quill::ExportFormat format) {
  add(out, name, quill::kExportFormats[static_cast<std::size_t>(format)]);
}
// Each time's values of an option that takes several.
void add(std::string& out, std::string_view name, const quill::Pairs& pairs) {
  out.append(", ")
      .append(name)
      .append(" of ")
      .append(std::to_string(pairs.size()))
      .append(" pairs");
  for (const auto& pair : pairs) {
    out.append(" ").append(cmdline::quoted(pair[0])).append("=").append(cmdline::quoted(pair[1]));
  }
}
// A list's words: those of the rest of the line, or each value of a many argument.
template <class Words>
requires std::same_as<Words, quill::Words> || std::same_as<Words, quill::Values>
void add(std::string& out, std::string_view name, const Words& words) {
  out.append(", ")
      .append(name)
      .append(" of ")
      .append(std::to_string(words.size()))
      .append(" words");
  for (const std::string_view word : words) out.append(" ").append(cmdline::quoted(word));
}

// Every field of a record that has a value, by its argument's id.
template <cmdline::Record R>
void describe(std::string& out, const R& record) {
  cmdline::for_each_field<R>([&](const auto& field) {
    add(out, field.name, cmdline::member_of(record, field));
    return true;
  });
}

// Reads `match` as the first of the records whose command it is.
template <cmdline::DeclaredRecord... Records>
void describe_any(std::string& out, const CommandMatch& match) {
  const auto read_as = [&]<class R>() {
    const std::optional<R> record = cmdline::read_record<R>(match);
    if (record) describe(out, *record);
    return record.has_value();
  };
  (read_as.template operator()<Records>() || ...);
}

// The command's words from the root, then every value the root and the command were given.
std::string describe(const cmdline::Matches& matches) {
  std::string out = "quill";
  const CommandMatch& command = matches.level(matches.depth() - 1);
  for (std::size_t level = 1; level < matches.depth(); ++level) {
    out.append(" ").append(matches.level(level).command().word);
  }
  if (const auto root = cmdline::read_record<quill::Root>(matches.level(0))) describe(out, *root);
  describe_any<quill::Write, quill::Find, quill::BookCreate, quill::BookArchive, quill::ShareGrant,
               quill::ShareRevoke, quill::ShareList, quill::Sync, quill::Reindex, quill::Edit,
               quill::Tag, quill::TagAdd, quill::Export, quill::Run>(out, command);
  // An external command, which quill would run as quill-WORD with the words after it.
  if (const auto external = matches.external()) {
    const std::string program = "quill-" + std::string{external->word};
    add(out, "external", std::string_view{program});
    add(out, "args", quill::Words{external->words});
  }
  return out + "\n";
}

// Whether `day` is written YYYY-MM-DD, a month from 01 to 12 and a day from 01 to 31.
bool is_day(std::string_view day) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
      if (day[i] < '0' || day[i] > '9') return false;
    }
    return true;
  };
  if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
      !digits(8, 2)) {
    return false;
  }
  const int month = (day[5] - '0') * 10 + (day[6] - '0');
  const int of_month = (day[8] - '0') * 10 + (day[9] - '0');
  return month >= 1 && month <= 12 && of_month >= 1 && of_month <= 31;
}

// What quill checks itself once its line has matched: a day written YYYY-MM-DD, which a text
// argument does not hold to. Reported at the command it concerns, with that command's usage, as
// matching reports its own.
std::optional<cmdline::Error> own_check(const cmdline::Matches& matches) {
  const std::optional<quill::Write> write = cmdline::read_record<quill::Write>(matches.level(1));
  if (!write || !write->due || is_day(*write->due)) return std::nullopt;
  cmdline::Error error;
  error.kind = cmdline::ErrorKind::ValueRejected;
  error.argument_id = "due";
  error.argument = "--due <DUE>";
  error.word = std::string{*write->due};
  error.message = "invalid value " + cmdline::quoted(error.word) + " for " +
                  cmdline::quoted(error.argument) + ": a day is written YYYY-MM-DD";
  return cmdline::error_at(matches, std::move(error));
}

// Whether a program of the name `name` is in a folder of PATH, to be run. A name with a '/' in it
// is none: a word of the line never names a file elsewhere.
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || name.find('/') != std::string::npos) return false;
  for (std::string_view rest = path; !rest.empty();) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string file = std::string{folder} + "/" + name;
    if (::access(file.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Writes `text` and returns `status`; a failed write is reported and fails.
int finish(std::ostream& stream, const std::string& text, int status) {
  stream << text << std::flush;
  if (stream) return status;
  std::cerr << "quill: could not write the output\n" << std::flush;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, reported
  const std::vector<std::string> words(argv, argv + argc);
  // A shell's adapter asks through QUILL_COMPLETE; the engine answers from the same tree.
  if (const auto answer = cmdline::generate::completion_answer(
          quill::kRoot, "quill", "QUILL_COMPLETE", std::getenv("QUILL_COMPLETE"), words)) {
    return finish(answer->to_error ? std::cerr : std::cout, answer->text, answer->status);
  }
  cmdline::Matches matches;
  // Arguments not given take their environment variables' values (QUILL_BOOK for --book).
  if (const auto error =
          cmdline::match(quill::kRoot, words, matches, cmdline::terminal::process_environment())) {
    // Help asked for, or the version: standard output and success. Help because nothing was
    // given, and every mistake: standard error and status 2. Each laid out for its stream
    // (wrapped and coloured at a terminal).
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(quill::kRoot, *error);
    return finish(reply.fd == 1 ? std::cout : std::cerr, reply.text, reply.status);
  }
  // An external command quill finds no program for is a word no command has, as git tells one.
  if (const auto external = matches.external();
      external && !on_path("quill-" + std::string{external->word})) {
    const cmdline::terminal::Reply reply =
        cmdline::terminal::reply_to(quill::kRoot, cmdline::unknown_external(matches));
    return finish(std::cerr, reply.text, reply.status);
  }
  if (const auto error = own_check(matches)) {
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(quill::kRoot, *error);
    return finish(std::cerr, reply.text, reply.status);
  }
  return finish(std::cout, describe(matches), 0);
}

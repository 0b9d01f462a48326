// quill: keeps notes in plain text files. This example runs nothing: it reads its command line
// with the engine, serves completion, and says what it would do.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "generate/completion.hpp"
#include "read.hpp"
#include "terminal/terminal.hpp"
#include "tree.hpp"

namespace {

using cmdline::CommandMatch;
using quill::declared_at;
using quill::Read;

constexpr const cmdline::Command& kWrite = quill::kCommands[0];

// What `quill write` was asked, read field by field; each id and kind is checked while
// compiling.
struct WriteNote {
  std::string_view title;
  std::span<const std::string> body;
  std::string_view book;
  std::optional<std::string_view> tag;
  std::string_view format;
  std::uint64_t priority = 0;
  std::uint64_t wrap = 0;
  std::optional<std::uint64_t> remind_in;
  std::optional<std::string_view> template_file, editor, from_file;
  bool draft = false, publish = false, verbose = false, quiet = false, dry_run = false;
  std::optional<std::string_view> author, summary, due, location, link, color, icon, share_with;
  std::string_view language, timezone;
  std::optional<std::uint64_t> expire_days, max_size, word_limit;
  std::uint64_t indent = 0;
  std::optional<std::string_view> attach, output, backup_dir, key_file, mood, source_url;
  bool pin = false, encrypt = false, sign = false, lock = false, no_index = false, no_sync = false,
       open = false, force = false, checksum = false, title_case = false;
};

WriteNote read_write(const CommandMatch& m) {
  WriteNote note;
  // Required or defaulted: always there once the parse succeeded.
  note.title = *m.text(declared_at(kWrite, "title", Read::Text));
  note.book = *m.text(declared_at(kWrite, "book", Read::Text));
  note.format = *m.text(declared_at(kWrite, "format", Read::Text));
  note.priority = *m.number(declared_at(kWrite, "priority", Read::Number));
  note.wrap = *m.number(declared_at(kWrite, "wrap", Read::Number));
  note.body = m.list(declared_at(kWrite, "body", Read::Text));
  note.tag = m.text(declared_at(kWrite, "tag", Read::Text));
  note.remind_in = m.number(declared_at(kWrite, "remind_in", Read::Number));
  note.template_file = m.text(declared_at(kWrite, "template", Read::Text));
  note.editor = m.text(declared_at(kWrite, "editor", Read::Text));
  note.from_file = m.text(declared_at(kWrite, "from_file", Read::Text));
  note.draft = *m.flag(declared_at(kWrite, "draft", Read::Flag));
  note.publish = *m.flag(declared_at(kWrite, "publish", Read::Flag));
  note.verbose = *m.flag(declared_at(kWrite, "verbose", Read::Flag));
  note.quiet = *m.flag(declared_at(kWrite, "quiet", Read::Flag));
  note.dry_run = *m.flag(declared_at(kWrite, "dry_run", Read::Flag));
  note.author = m.text(declared_at(kWrite, "author", Read::Text));
  note.summary = m.text(declared_at(kWrite, "summary", Read::Text));
  note.due = m.text(declared_at(kWrite, "due", Read::Text));
  note.location = m.text(declared_at(kWrite, "location", Read::Text));
  note.link = m.text(declared_at(kWrite, "link", Read::Text));
  note.color = m.text(declared_at(kWrite, "color", Read::Text));
  note.icon = m.text(declared_at(kWrite, "icon", Read::Text));
  note.share_with = m.text(declared_at(kWrite, "share_with", Read::Text));
  note.attach = m.text(declared_at(kWrite, "attach", Read::Text));
  note.output = m.text(declared_at(kWrite, "output", Read::Text));
  note.backup_dir = m.text(declared_at(kWrite, "backup_dir", Read::Text));
  note.key_file = m.text(declared_at(kWrite, "key_file", Read::Text));
  note.mood = m.text(declared_at(kWrite, "mood", Read::Text));
  note.source_url = m.text(declared_at(kWrite, "source_url", Read::Text));
  note.expire_days = m.number(declared_at(kWrite, "expire_days", Read::Number));
  note.max_size = m.number(declared_at(kWrite, "max_size", Read::Number));
  note.word_limit = m.number(declared_at(kWrite, "word_limit", Read::Number));
  note.language = *m.text(declared_at(kWrite, "language", Read::Text));
  note.timezone = *m.text(declared_at(kWrite, "timezone", Read::Text));
  note.indent = *m.number(declared_at(kWrite, "indent", Read::Number));
  note.pin = *m.flag(declared_at(kWrite, "pin", Read::Flag));
  note.encrypt = *m.flag(declared_at(kWrite, "encrypt", Read::Flag));
  note.sign = *m.flag(declared_at(kWrite, "sign", Read::Flag));
  note.lock = *m.flag(declared_at(kWrite, "lock", Read::Flag));
  note.no_index = *m.flag(declared_at(kWrite, "no_index", Read::Flag));
  note.no_sync = *m.flag(declared_at(kWrite, "no_sync", Read::Flag));
  note.open = *m.flag(declared_at(kWrite, "open", Read::Flag));
  note.force = *m.flag(declared_at(kWrite, "force", Read::Flag));
  note.checksum = *m.flag(declared_at(kWrite, "checksum", Read::Flag));
  note.title_case = *m.flag(declared_at(kWrite, "title_case", Read::Flag));
  return note;
}

// Words from the command line are shown quoted and escaped, never as they came.
void add(std::string& out, std::string_view name, std::optional<std::string_view> value) {
  if (value) out.append(", ").append(name).append(" ").append(cmdline::quoted(*value));
}
void add(std::string& out, std::string_view name, std::optional<std::uint64_t> number) {
  if (number) out.append(", ").append(name).append(" ").append(std::to_string(*number));
}
void add(std::string& out, std::string_view name, bool set) {
  if (set) out.append(", ").append(name);
}

std::string describe(const WriteNote& note) {
  std::string out = "write " + cmdline::quoted(note.title) + " in " + cmdline::quoted(note.book);
  add(out, "format", note.format);
  out += ", priority " + std::to_string(note.priority) + ", wrap " + std::to_string(note.wrap);
  add(out, "tag", note.tag);
  if (note.remind_in) out += ", reminder in " + std::to_string(*note.remind_in) + " minutes";
  add(out, "template", note.template_file);
  add(out, "editor", note.editor);
  add(out, "from file", note.from_file);
  add(out, "draft", note.draft);
  add(out, "publish", note.publish);
  add(out, "verbose", note.verbose);
  add(out, "quiet", note.quiet);
  add(out, "dry run", note.dry_run);
  add(out, "author", note.author);
  add(out, "summary", note.summary);
  add(out, "due", note.due);
  add(out, "location", note.location);
  add(out, "link", note.link);
  add(out, "color", note.color);
  add(out, "icon", note.icon);
  add(out, "share with", note.share_with);
  if (note.language != "en") add(out, "language", note.language);
  if (note.timezone != "UTC") add(out, "timezone", note.timezone);
  add(out, "expire days", note.expire_days);
  add(out, "max size", note.max_size);
  add(out, "word limit", note.word_limit);
  if (note.indent != 0) add(out, "indent", std::optional<std::uint64_t>(note.indent));
  add(out, "attach", note.attach);
  add(out, "output", note.output);
  add(out, "backup dir", note.backup_dir);
  add(out, "key file", note.key_file);
  add(out, "mood", note.mood);
  add(out, "source url", note.source_url);
  add(out, "pin", note.pin);
  add(out, "encrypt", note.encrypt);
  add(out, "sign", note.sign);
  add(out, "lock", note.lock);
  add(out, "no index", note.no_index);
  add(out, "no sync", note.no_sync);
  add(out, "open", note.open);
  add(out, "force", note.force);
  add(out, "checksum", note.checksum);
  add(out, "title case", note.title_case);
  out += "; body of " + std::to_string(note.body.size()) + " words";
  for (const std::string& word : note.body) out.append(" ").append(cmdline::quoted(word));
  return out + "\n";
}

// Any other command: its words from the root, then every argument on the way that has a value.
std::string describe(const cmdline::Matches& matches) {
  std::string path = "quill";
  std::string values;
  for (std::size_t level = 0; level < matches.depth(); ++level) {
    const CommandMatch& m = matches.level(level);
    if (level > 0) path.append(" ").append(m.command().word);
    for (std::size_t index = 0; index < m.command().arg_list.size(); ++index) {
      const cmdline::Arg& arg = m.command().arg_list[index];
      if (arg.form == cmdline::ArgForm::Flag) {
        add(values, arg.id, *m.flag(index));
      } else {
        add(values, arg.id, m.text(index));
      }
    }
  }
  return path + values + "\n";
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
  if (const auto error = cmdline::match(quill::kRoot, words, matches)) {
    // Help asked for, or the version: standard output and success. Help because nothing was
    // given, and every mistake: standard error and status 2. Each laid out for its stream
    // (wrapped and coloured at a terminal).
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(quill::kRoot, *error);
    return finish(reply.fd == 1 ? std::cout : std::cerr, reply.text, reply.status);
  }
  if (matches.depth() > 1 && &matches.level(1).command() == &kWrite) {
    return finish(std::cout, describe(read_write(matches.level(1))), 0);
  }
  return finish(std::cout, describe(matches), 0);
}

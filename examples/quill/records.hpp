// What each quill command was asked, as typed records: each a struct whose members are its
// fields, matched to the arguments by name while compiling, so a misspelt name or a field of a
// type its argument cannot fill stops the build, naming the field.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/record.hpp"
#include "tree.hpp"

namespace quill {

using cmdline::RecordOf;
using Path = std::filesystem::path;
using Words = std::span<const std::string>;    // views into the argument vector
using Values = std::vector<std::string_view>;  // views into the argument vector too

// What --format chose: the enumerators stand for kFormats in its order, as many (checked).
enum class Format { markdown, plain, org };
// What export --as chose, likewise for kExportFormats.
enum class ExportFormat { md, html, txt };
// A tag and a note's title, as --pair gives them each time.
using Pairs = std::vector<std::array<std::string_view, 2>>;

// quill [--notes-dir DIR]: what the root itself was given.
struct Root : RecordOf<kRoot> {
  std::optional<Path> notes_dir;
  bool quiet = false;
};

struct Write : RecordOf<kCommands[0]> {
  std::string_view title;
  Words body;
  std::string_view book;
  Values tag;
  Format format = Format::markdown;
  std::uint32_t priority = 0;
  std::optional<double> weight;
  std::optional<Path> template_;  // the argument "template", a word C++ keeps for itself
  std::optional<std::string_view> editor;
  std::optional<Path> from_file;
  std::optional<std::chrono::milliseconds> remind_in;
  std::uint32_t wrap = 0;
  bool draft = false, publish = false;
  std::uint32_t verbose = 0;  // counted: -vv says more than -v
  bool quiet = false, dry_run = false;
  std::optional<std::string_view> author;
  std::string_view language;
  std::optional<std::string_view> summary, due, location, link, color, icon, share_with;
  std::string_view timezone;
  std::optional<std::uint32_t> expire_days;
  std::optional<std::uint64_t> max_size;
  std::optional<std::uint32_t> word_limit;
  std::uint32_t indent = 0;
  std::optional<Path> attach, output, backup_dir, key_file;
  std::optional<std::string_view> mood, source_url;
  bool pin = false, encrypt = false, sign = false, lock = false;
  std::optional<bool> index;  // --index or --no-index, the last given; empty when neither
  bool no_sync = false, open = false, force = false, checksum = false, title_case = false;
  std::optional<std::string_view> reply_to;
  bool debug_index = false;
};

struct Find : RecordOf<kCommands[1]> {
  std::optional<std::string_view> query;
  std::optional<std::string_view> name;
  std::optional<Path> newer;
  std::optional<std::string_view> book;
  std::uint32_t limit = 0;
  std::optional<std::string_view> since;
  bool regex = false, whole_word = false, ignore_case = false;
};

// A field may take any name its argument has, `name` among them.
struct BookCreate : RecordOf<kBookCommands[0]> {
  std::string_view name;
  std::optional<std::string_view> description;
  std::optional<Path> folder;
};

struct BookArchive : RecordOf<kBookCommands[1]> {
  Values name;
  bool force = false;
};

struct ShareGrant : RecordOf<kShareCommands[0]> {
  std::string_view book;
  std::string_view person;
  bool write = false;
  std::optional<std::uint32_t> expires_in;
};

struct ShareRevoke : RecordOf<kShareCommands[1]> {
  std::string_view book;
  std::string_view person;
};

struct ShareList : RecordOf<kShareCommands[2]> {
  std::optional<std::string_view> book;
};

// quill edit TITLE [--line N]: a signed number.
struct Edit : RecordOf<kCommands[5]> {
  std::string_view title;
  std::optional<std::int32_t> line;
};

struct Sync : RecordOf<kCommands[3]> {
  std::string_view remote;
  std::uint64_t timeout = 0;
  bool dry_run = false;
  std::optional<Path> git_dir;
};

// quill tag NAME: with a subcommand given instead, its level holds no name.
struct Tag : RecordOf<kCommands[6]> {
  std::optional<std::string_view> name;
};

struct TagAdd : RecordOf<kTagCommands[0]> {
  Pairs pair;
};

struct Export : RecordOf<kCommands[7]> {
  Values to;
  ExportFormat as = ExportFormat::md;
};

// quill run PROGRAM ARGS...: the program and its words, as the wrapper hands them on.
struct Run : RecordOf<kCommands[8]> {
  bool background = false;
  std::string_view program;
  Words args;
};

struct Reindex : RecordOf<kCommands[4]> {};

}  // namespace quill

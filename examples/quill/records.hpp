// What each quill command was asked, as typed records: one list of fields per record, each named
// by its argument's id and checked against the tree while compiling, so a misspelt id or a field
// of a type its argument cannot fill stops the build, naming the field.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cmdline/record.hpp"
#include "tree.hpp"

namespace quill {

using cmdline::Field;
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
struct Root {
  static constexpr const Command& declaration = kRoot;
  static constexpr std::string_view name = "Root";
  std::optional<Path> notes_dir;
  static constexpr auto fields() { return std::tuple{Field{"notes_dir", &Root::notes_dir}}; }
};

struct Write {
  static constexpr const Command& declaration = kCommands[0];
  static constexpr std::string_view name = "Write";
  std::string_view title;
  Words body;
  std::string_view book;
  Values tag;
  Format format = Format::markdown;
  std::uint32_t priority = 0;
  std::optional<Path> template_file;
  std::optional<std::string_view> editor;
  std::optional<Path> from_file;
  std::optional<std::uint64_t> remind_in;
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
  bool pin = false, encrypt = false, sign = false, lock = false, no_index = false, no_sync = false,
       open = false, force = false, checksum = false, title_case = false;
  std::optional<std::string_view> reply_to;

  static constexpr auto fields() {
    return std::tuple{
        Field{"title", &Write::title},
        Field{"body", &Write::body},
        Field{"book", &Write::book},
        Field{"tag", &Write::tag},
        Field{"format", &Write::format},
        Field{"priority", &Write::priority},
        Field{"template", &Write::template_file},
        Field{"editor", &Write::editor},
        Field{"from_file", &Write::from_file},
        Field{"remind_in", &Write::remind_in},
        Field{"wrap", &Write::wrap},
        Field{"draft", &Write::draft},
        Field{"publish", &Write::publish},
        Field{"verbose", &Write::verbose},
        Field{"quiet", &Write::quiet},
        Field{"dry_run", &Write::dry_run},
        Field{"author", &Write::author},
        Field{"language", &Write::language},
        Field{"summary", &Write::summary},
        Field{"due", &Write::due},
        Field{"location", &Write::location},
        Field{"link", &Write::link},
        Field{"color", &Write::color},
        Field{"icon", &Write::icon},
        Field{"share_with", &Write::share_with},
        Field{"timezone", &Write::timezone},
        Field{"expire_days", &Write::expire_days},
        Field{"max_size", &Write::max_size},
        Field{"word_limit", &Write::word_limit},
        Field{"indent", &Write::indent},
        Field{"attach", &Write::attach},
        Field{"output", &Write::output},
        Field{"backup_dir", &Write::backup_dir},
        Field{"key_file", &Write::key_file},
        Field{"mood", &Write::mood},
        Field{"source_url", &Write::source_url},
        Field{"pin", &Write::pin},
        Field{"encrypt", &Write::encrypt},
        Field{"sign", &Write::sign},
        Field{"lock", &Write::lock},
        Field{"no_index", &Write::no_index},
        Field{"no_sync", &Write::no_sync},
        Field{"open", &Write::open},
        Field{"force", &Write::force},
        Field{"checksum", &Write::checksum},
        Field{"title_case", &Write::title_case},
        Field{"reply_to", &Write::reply_to},
    };
  }
};

struct Find {
  static constexpr const Command& declaration = kCommands[1];
  static constexpr std::string_view name = "Find";
  std::string_view query;
  std::optional<std::string_view> book;
  std::uint32_t limit = 0;
  std::optional<std::string_view> since;
  bool regex = false, whole_word = false, ignore_case = false;
  static constexpr auto fields() {
    return std::tuple{Field{"query", &Find::query},
                      Field{"book", &Find::book},
                      Field{"limit", &Find::limit},
                      Field{"since", &Find::since},
                      Field{"regex", &Find::regex},
                      Field{"whole_word", &Find::whole_word},
                      Field{"ignore_case", &Find::ignore_case}};
  }
};

struct BookCreate {
  static constexpr const Command& declaration = kBookCommands[0];
  static constexpr std::string_view name = "BookCreate";
  std::string_view book_name;
  std::optional<std::string_view> description;
  std::optional<Path> folder;
  static constexpr auto fields() {
    return std::tuple{Field{"name", &BookCreate::book_name},
                      Field{"description", &BookCreate::description},
                      Field{"folder", &BookCreate::folder}};
  }
};

struct BookArchive {
  static constexpr const Command& declaration = kBookCommands[1];
  static constexpr std::string_view name = "BookArchive";
  Values names;
  bool force = false;
  static constexpr auto fields() {
    return std::tuple{Field{"name", &BookArchive::names}, Field{"force", &BookArchive::force}};
  }
};

struct ShareGrant {
  static constexpr const Command& declaration = kShareCommands[0];
  static constexpr std::string_view name = "ShareGrant";
  std::string_view book;
  std::string_view person;
  bool write = false;
  std::optional<std::uint32_t> expires_in;
  static constexpr auto fields() {
    return std::tuple{Field{"book", &ShareGrant::book}, Field{"person", &ShareGrant::person},
                      Field{"write", &ShareGrant::write},
                      Field{"expires_in", &ShareGrant::expires_in}};
  }
};

struct ShareRevoke {
  static constexpr const Command& declaration = kShareCommands[1];
  static constexpr std::string_view name = "ShareRevoke";
  std::string_view book;
  std::string_view person;
  static constexpr auto fields() {
    return std::tuple{Field{"book", &ShareRevoke::book}, Field{"person", &ShareRevoke::person}};
  }
};

struct ShareList {
  static constexpr const Command& declaration = kShareCommands[2];
  static constexpr std::string_view name = "ShareList";
  std::optional<std::string_view> book;
  static constexpr auto fields() { return std::tuple{Field{"book", &ShareList::book}}; }
};

struct Sync {
  static constexpr const Command& declaration = kCommands[3];
  static constexpr std::string_view name = "Sync";
  std::string_view remote;
  std::uint64_t timeout = 0;
  bool dry_run = false;
  std::optional<Path> git_dir;
  static constexpr auto fields() {
    return std::tuple{Field{"remote", &Sync::remote}, Field{"timeout", &Sync::timeout},
                      Field{"dry_run", &Sync::dry_run}, Field{"git_dir", &Sync::git_dir}};
  }
};

// quill tag NAME: with a subcommand given instead, its level holds no name.
struct Tag {
  static constexpr const Command& declaration = kCommands[5];
  static constexpr std::string_view name = "Tag";
  std::optional<std::string_view> tag;
  static constexpr auto fields() { return std::tuple{Field{"name", &Tag::tag}}; }
};

struct TagAdd {
  static constexpr const Command& declaration = kTagCommands[0];
  static constexpr std::string_view name = "TagAdd";
  Pairs pair;
  static constexpr auto fields() { return std::tuple{Field{"pair", &TagAdd::pair}}; }
};

struct Export {
  static constexpr const Command& declaration = kCommands[6];
  static constexpr std::string_view name = "Export";
  Values to;
  ExportFormat as = ExportFormat::md;
  static constexpr auto fields() {
    return std::tuple{Field{"to", &Export::to}, Field{"as", &Export::as}};
  }
};

// quill run PROGRAM ARGS...: the program and its words, as the wrapper hands them on.
struct Run {
  static constexpr const Command& declaration = kCommands[7];
  static constexpr std::string_view name = "Run";
  bool background = false;
  std::string_view program;
  Words args;
  static constexpr auto fields() {
    return std::tuple{Field{"background", &Run::background}, Field{"program", &Run::program},
                      Field{"args", &Run::args}};
  }
};

struct Reindex {
  static constexpr const Command& declaration = kCommands[4];
  static constexpr std::string_view name = "Reindex";
  static constexpr auto fields() { return std::tuple{}; }
};

}  // namespace quill

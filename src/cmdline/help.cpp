#include "cmdline/help.hpp"

#include <algorithm>
#include <vector>

#include "cmdline/text.hpp"

namespace cmdline {
namespace {

void append_value_name(std::string& out, const Arg& arg) {
  for (const char c : arg.id) out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
}

std::string positional_usage(const Arg& arg) {
  std::string out = arg.is_required ? "<" : "[";
  append_value_name(out, arg);
  out += arg.is_required ? ">" : "]";
  if (arg.takes_rest) out += "...";
  return out;
}

std::string named_usage(const Arg& arg) {
  std::string out = arg.short_name != '\0' ? std::string{'-', arg.short_name} + ", " : "    ";
  out += "--";
  append_long_name(out, arg);
  if (arg.takes_value()) {
    out += " <";
    append_value_name(out, arg);
    out += ">";
  }
  return out;
}

std::size_t display_width(std::string_view text) {
  // Code points, not bytes: the left column holds names, which carry no wide characters.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct Row {
  std::string left;
  std::string right;
};

void append_section(std::string& out, std::string_view title, const std::vector<Row>& rows) {
  if (rows.empty()) return;
  std::size_t width = 0;
  for (const Row& row : rows) width = std::max(width, display_width(row.left));
  out += "\n";
  out += title;
  out += ":\n";
  for (const Row& row : rows) {
    out += "  " + row.left;
    if (!row.right.empty()) {
      out.append(width - display_width(row.left) + 2, ' ');
      out += row.right;
    }
    out += "\n";
  }
}

std::string described(const Arg& arg) {
  std::string text{arg.help_text};
  if (arg.default_text) {
    if (!text.empty()) text += " ";
    text += "[default: ";
    text += *arg.default_text;
    text += "]";
  }
  return text;
}

}  // namespace

void append_long_name(std::string& out, const Arg& arg) {
  for (const char c : arg.id) out.push_back(long_name_char(c));
}

std::string display_name(const Arg& arg) {
  std::string out;
  if (arg.is_named()) {
    out = "--";
    append_long_name(out, arg);
    if (!arg.takes_value()) return out;
    out += " ";
  }
  out += "<";
  append_value_name(out, arg);
  out += ">";
  if (arg.takes_rest) out += "...";
  return out;
}

std::string path_text(const CommandPath& path) {
  std::string out{path.program_name};
  for (std::size_t i = 1; i < path.chain.size(); ++i) {
    out += " ";
    out += path.chain[i]->word;
  }
  return out;
}

std::string usage_line(const CommandPath& path) {
  const Command& command = path.last();
  std::string out = path_text(path);
  if (std::any_of(command.arg_list.begin(), command.arg_list.end(),
                  [](const Arg& a) { return a.is_named(); })) {
    out += " [OPTIONS]";
  }
  for (const Arg& arg : command.arg_list) {
    if (!arg.is_named()) {
      out += ' ';
      out += positional_usage(arg);
    }
  }
  if (!command.subcommand_list.empty()) {
    out += command.requires_subcommand ? " <COMMAND>" : " [COMMAND]";
  }
  return out;
}

std::string help_text(const CommandPath& path) {
  const Command& command = path.last();
  std::string out;
  if (!command.about_text.empty()) {
    out += command.about_text;
    out += "\n\n";
  }
  out += "Usage: " + usage_line(path) + "\n";

  std::vector<Row> commands;
  for (const Command& sub : command.subcommand_list) {
    if (sub.is_hidden) continue;
    std::string left{sub.word};
    for (const Alias& alias : sub.alias_list) {
      if (alias.shown) left += ", " + std::string{alias.word};
    }
    commands.push_back({std::move(left), std::string{sub.about_text}});
  }
  append_section(out, "Commands", commands);

  std::vector<Row> positionals;
  std::vector<Row> options;
  for (const Arg& arg : command.arg_list) {
    auto& rows = arg.is_named() ? options : positionals;
    rows.push_back({arg.is_named() ? named_usage(arg) : positional_usage(arg), described(arg)});
  }
  append_section(out, "Arguments", positionals);
  options.push_back({"-h, --help", "Print help"});
  if (!command.version_text.empty()) options.push_back({"-V, --version", "Print version"});
  append_section(out, "Options", options);
  return out;
}

std::string version_line(const CommandPath& path) {
  return std::string{path.program_name} + " " + std::string{path.last().version_text} + "\n";
}

}  // namespace cmdline

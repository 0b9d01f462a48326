// The reports of a comparison: as JSON for scripts, as text for a person, a change a line.
#include <ostream>
#include <string>

#include "cmdline/text.hpp"
#include "generate/compat.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {
namespace {

// Maps each alternative of the variant to its own JSON type, so a place 2 is written as 2 and a
// text "2" keeps its quotes. The last branch takes std::monostate, which becomes null.
void write_value(std::string& out, const ChangeValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    append_json_string(out, *text);
  } else if (const auto* place = std::get_if<std::size_t>(&value)) {
    out += std::to_string(*place);
  } else if (const auto* mark = std::get_if<bool>(&value)) {
    out += *mark ? "true" : "false";
  } else {
    out += "null";
  }
}

}  // namespace

// Writes `where` and `what` as they are, unlike changes_text(), and ends without a newline.
std::ostream& operator<<(std::ostream& out, const GrammarChange& change) {
  return out << (change.breaking() ? "breaking " : "compatible ") << name_of(change.code) << ' '
             << change.where << ": " << change.what;
}

std::string changes_json(const std::vector<GrammarChange>& changes, std::string_view baseline,
                         std::string_view current) {
  // Counted in a pass of its own because both totals are written ahead of the list of changes.
  std::size_t breaking = 0;
  for (const GrammarChange& change : changes) breaking += change.breaking() ? 1 : 0;
  std::string out;
  {
    JsonObject report{out};
    report.key("schema_version") += "1";
    report.text("baseline", baseline);
    std::string& compared = report.key("current");
    if (current.empty()) {
      compared += "null";
    } else {
      append_json_string(compared, current);
    }
    report.key("breaking") += std::to_string(breaking);
    report.key("compatible") += std::to_string(changes.size() - breaking);
    std::string& list = report.key("changes");
    list += '[';
    for (std::size_t i = 0; i < changes.size(); ++i) {
      // The separator goes before an item, so no comma trails the last one: two changes give "[",
      // newline, item, comma, newline, item, newline, "]", and none give "[]".
      list += i == 0 ? "\n" : ",\n";  // a change a line
      const GrammarChange& change = changes[i];
      JsonObject item{list};
      item.text("code", name_of(change.code));
      item.text("severity", change.breaking() ? "breaking" : "compatible");
      item.texts("command_path", change.path);
      std::string& argument = item.key("argument");
      // An empty argument marks a change to the command itself, and scripts get null rather than
      // "".
      if (change.argument.empty()) {
        argument += "null";
      } else {
        append_json_string(argument, change.argument);
      }
      write_value(item.key("before"), change.before);
      write_value(item.key("after"), change.after);
      item.text("what", change.what);
    }
    list += changes.empty() ? "]" : "\n]";
  }
  // Added after the block so that `report` has ended before the final newline goes in.
  out += '\n';
  return out;
}

std::string changes_text(const std::vector<GrammarChange>& changes, std::string_view baseline) {
  std::size_t breaking = 0;
  std::string out;
  for (const GrammarChange& change : changes) {
    breaking += change.breaking() ? 1 : 0;
    // Both words are padded to twelve characters, which lines up the command paths.
    out += change.breaking() ? "breaking    " : "compatible  ";
    append_escaped(out, change.where, false);
    out += ": ";
    append_escaped(out, change.what, false);
    out.append(" (").append(name_of(change.code)).append(")\n");
  }
  // Cannot wrap below zero, since `breaking` counts a subset of `changes`. The plural follows this
  // number alone: three changes, two of them breaking, read "2 breaking, 1 compatible change",
  // while none compatible reads "0 compatible changes".
  const std::size_t compatible = changes.size() - breaking;
  out += std::to_string(breaking) + " breaking, " + std::to_string(compatible) +
         " compatible change" + (compatible == 1 ? "" : "s") + " against ";
  append_escaped(out, baseline, false);
  return out += "\n";
}

}  // namespace cmdline::generate

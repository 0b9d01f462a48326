#include "tools/kite_record.hpp"

#include <variant>

#include "cli/convert.hpp"
#include "cli/parse.hpp"

namespace kite::tools {
namespace {

// The name of the record a group holds, and of the one inside it where it holds a group of its
// own: "Send", "Live::Start".
template <class Group>
std::string record_name(const Group& group) {
  return std::visit(
      [](const auto& record) {
        std::string name{record.name};
        if constexpr (requires { record.command.value; }) {
          name += "::";
          name += record_name(record.command);
        }
        return name;
      },
      group.value);
}

}  // namespace

cmdline::Expected<std::string, cmdline::Error> kite_record(const cmdline::Matches& matches,
                                                           std::span<const std::string> words) {
  auto parsed = kite::cli::convert(matches, kite::cli::root_command(), words);
  if (!parsed) return std::move(parsed.error());
  return parsed->command ? record_name(*parsed->command) : std::string{};
}

}  // namespace kite::tools

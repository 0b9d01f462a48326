#include "tools/kite_record.hpp"

#include <variant>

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

cmdline::Expected<std::string, cmdline::Error> kite_parse(std::span<const std::string> words,
                                                          cmdline::Matches& matches,
                                                          cmdline::WordAccount* account) {
  auto parsed = kite::cli::match_and_convert(words, matches, account);
  if (!parsed) return std::move(parsed.error());
  return parsed->command ? record_name(*parsed->command) : std::string{};
}

}  // namespace kite::tools

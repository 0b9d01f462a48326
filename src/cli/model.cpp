/*
 * Appends the debug text of command values to the caller's string and checks the command records
 * at compile time. A group forwards to whichever record its variant holds, while the other
 * overloads write text, paths, flags, numbers and lists. The assertions at the end stop the build
 * when a record leaves a member out of fields().
 */
#include "cli/model.hpp"

#include "cmdline/text.hpp"

namespace kite::cli {

void append_debug(std::string& out, std::string_view text) {
  out += '"';
  cmdline::append_escaped(out, text, true);
  out += '"';
}

void append_debug(std::string& out, const std::filesystem::path& path) {
  append_debug(out, std::string_view{path.native()});
}

void append_debug(std::string& out, bool flag) {
  out += flag ? "true" : "false";
}
void append_debug(std::string& out, std::uint64_t number) {
  out += std::to_string(number);
}
// Without this overload a uint32_t would convert equally well to bool and uint64_t, making the
// call ambiguous.
void append_debug(std::string& out, std::uint32_t number) {
  out += std::to_string(number);
}

// Items "a" and "b" give ["a", "b"]; an empty list gives [].
void append_debug(std::string& out, const std::vector<std::string>& list) {
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    append_debug(out, list[i]);
  }
  out += ']';
}

void append_debug(std::string& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { append_debug(out, record); }, command.value);
}

void append_debug(std::string& out, const Commands& command) {
  std::visit([&](const auto& record) { append_debug(out, record); }, command.value);
}

}  // namespace kite::cli

namespace kite::cli {
namespace {

template <class Variant>
struct EveryMemberListed;
template <class... Records>
struct EveryMemberListed<std::variant<Records...>> {
  static constexpr bool value = (lists_every_member<Records>() && ...);
};

static_assert(EveryMemberListed<Commands::Variant>::value,
              "a command record's fields() must name each of its members");
static_assert(EveryMemberListed<LiveCommands::Variant>::value,
              "a live command record's fields() must name each of its members");

}  // namespace
}  // namespace kite::cli

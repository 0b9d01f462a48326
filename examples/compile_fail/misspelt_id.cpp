// quill reads an argument into a field by an id no argument has: must not compile.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "quill/records.hpp"

// Spells out by hand the command, the name and the pairing of argument ids with members, so an id
// here is a string apart from the member's own name.
struct SyncRead {
  static constexpr const cmdline::Command& declaration = quill::kCommands[3];  // quill sync
  static constexpr std::string_view name = "SyncRead";
  std::string_view remote;
  std::uint64_t timeout = 0;
  bool dry_run = false;
  std::optional<quill::Path> git_dir;
  static constexpr auto fields() {
#ifndef KITE_SOUND
    // The two branches differ in one string, the id paired with timeout, so a build that passes
    // only with KITE_SOUND defined fails for that id and nothing else.
    return std::tuple{cmdline::Field{"remote", &SyncRead::remote},
                      cmdline::Field{"timout", &SyncRead::timeout},
                      cmdline::Field{"dry_run", &SyncRead::dry_run},
                      cmdline::Field{"git_dir", &SyncRead::git_dir}};
#else
    return std::tuple{cmdline::Field{"remote", &SyncRead::remote},
                      cmdline::Field{"timeout", &SyncRead::timeout},
                      cmdline::Field{"dry_run", &SyncRead::dry_run},
                      cmdline::Field{"git_dir", &SyncRead::git_dir}};
#endif
  }
};

std::optional<SyncRead> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<SyncRead>(match);
}

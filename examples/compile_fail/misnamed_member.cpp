// quill reads sync into a record whose members are matched to their arguments by name, one of
// them misspelt: must not compile, naming the record, the command and the member.
#include <cstdint>
#include <string_view>

#include "quill/records.hpp"

struct SyncByName : cmdline::RecordOf<quill::kCommands[3]> {  // quill sync
  std::string_view remote;
#ifndef KITE_SOUND
  std::uint64_t timout = 0;
#else
  std::uint64_t timeout = 0;
#endif
  bool dry_run = false;
  std::optional<quill::Path> git_dir;
};

std::optional<SyncByName> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<SyncByName>(match);
}

// Files as the programs read and write them: only regular files read, up to a limit, and files
// written whole or not at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kite::tools {

// Reads the regular file at `path` into `text`. Returns why it could not, or an empty text: it
// cannot be opened, is not a regular file (a FIFO or a device is never read, so reading never
// blocks or runs on without end), or holds more than `limit` bytes.
std::string read_regular_file(const std::string& path, std::size_t limit, std::string& text);

// Writes `text` to `dir`/`name` through a temporary file in `dir` renamed over the name, so the
// file is whole or absent and whatever stood at the name (a symlink included) is replaced,
// never followed. Returns why it failed, or an empty text.
std::string write_file_whole(const std::string& dir, const std::string& name,
                             std::string_view text);

}  // namespace kite::tools

/*
 * Offers the names of notebooks and the tags in their notes as completion suggestions, each with a
 * count of notes. Both sources first settle on the notes folder, from the matched command line or
 * else the environment, then walk its notebooks and the files directly inside them. Nothing is
 * kept between calls, so every request reads the disk again. Errors from the file system are not
 * reported: they only leave fewer suggestions. Names are gathered in ordered maps, so suggestions
 * come out sorted.
 */
#include "sources.hpp"

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cmdline/complete.hpp"
#include "records.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

std::string notes_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " note" : " notes");
}

// The notebooks of the folder, by name; a folder that cannot be read has none.
std::map<std::string, fs::path> notebook_folders(const fs::path& folder) {
  std::map<std::string, fs::path> found;
  std::error_code failed;
  // The error-code forms keep an unreadable folder from throwing: a failed open or step ends the
  // loop, and what was found so far is returned.
  for (fs::directory_iterator it{folder, failed}, end; !failed && it != end; it.increment(failed)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    if (it->is_directory(failed)) found.emplace(name, it->path());
  }
  return found;
}

// The notes of a notebook: the regular files in its folder.
template <class Visit>
void each_note(const fs::path& notebook, Visit&& visit) {
  std::error_code failed;
  for (fs::directory_iterator it{notebook, failed}, end; !failed && it != end;
       it.increment(failed)) {
    if (it->is_regular_file(failed)) visit(it->path());
  }
}

// The tags of a note's header: "tags:" and words apart by commas or blanks.
template <class Visit>
void each_tag(const fs::path& note, Visit&& visit) {
  std::ifstream in{note};
  // The header ends at the first empty line, so a "tags:" line in the body is not read. A file
  // that does not open gives no lines, and so no tags.
  for (std::string line; std::getline(in, line) && !line.empty();) {
    constexpr std::string_view kMarker = "tags:";
    if (!line.starts_with(kMarker)) continue;
    std::string_view rest{line};
    rest.remove_prefix(kMarker.size());
    while (!rest.empty()) {
      // From "tags: work, home" the first pass skips the blank and visits "work", the second skips
      // the comma and blank and visits "home". The carriage return counts as a separator so that
      // it does not stick to a line's last tag.
      const std::size_t start = rest.find_first_not_of(", \t\r");
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      const std::size_t stop = rest.find_first_of(", \t\r");
      visit(std::string{rest.substr(0, stop)});
      // A tag that runs to the end of the line has no separator after it; removing a prefix of
      // npos characters would be undefined.
      if (stop == std::string_view::npos) break;
      rest.remove_prefix(stop);
    }
  }
}

}  // namespace

// The folder given on the line wins, then XDG_DATA_HOME, then HOME; a variable set but empty
// counts as unset. An empty path means no folder is known, and callers test for it before walking.
fs::path notes_folder(const cmdline::ValueQuery& query) {
  if (const auto root = cmdline::read_record<Root>(query.matches.level(0));
      root && root->notes_dir) {
    return *root->notes_dir;
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return fs::path{data} / "quill";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path{home} / ".local" / "share" / "quill";
  }
  return {};
}

std::vector<cmdline::Suggestion> notebooks(const cmdline::ValueQuery& query) {
  std::vector<cmdline::Suggestion> out;
  const fs::path folder = notes_folder(query);
  if (folder.empty()) return out;
  for (const auto& [name, path] : notebook_folders(folder)) {
    std::size_t notes = 0;
    each_note(path, [&](const fs::path&) { ++notes; });
    out.push_back({name, notes_text(notes)});
  }
  return out;
}

std::vector<cmdline::Suggestion> tags(const cmdline::ValueQuery& query) {
  std::map<std::string, std::size_t> notes_of;
  const fs::path folder = notes_folder(query);
  if (folder.empty()) return {};
  for (const auto& [name, path] : notebook_folders(folder)) {
    each_note(path, [&](const fs::path& note) {
      each_tag(note, [&](const std::string& tag) { ++notes_of[tag]; });
    });
  }
  std::vector<cmdline::Suggestion> out;
  for (const auto& [tag, notes] : notes_of) out.push_back({tag, notes_text(notes)});
  return out;
}

}  // namespace quill

// The argument vectors of the parse-check suite's parsing cases, which the benchmarks parse.
#pragma once

#include <string>
#include <vector>

namespace kite_bench {

// The argument vectors of the parse-check suite's parsing cases.
inline const std::vector<std::vector<std::string>> kSuiteVectors{
    {"kite", "setup", "testid"},
    {"kite", "setup", "testid", "wait"},
    {"kite", "poll", "myid"},
    {"kite", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
    {"kite", "poll", "myid", "--session-id", "abc-123-uuid"},
    {"kite", "doctor"},
    {"kite", "doctor", "--fix"},
    {"kite", "send", "target", "from"},
    {"kite", "send", "target"},
    {"kite", "send", "target", "--reply-to", "myid"},
    {"kite", "send", "target", "from", "--deferred"},
    {"kite", "deliver", "target", "from"},
    {"kite", "ring", "target", "from"},
    {"kite", "ring", "target"},
    {"kite", "ask", "target", "from"},
    {"kite", "reply", "sender", "myid"},
    {"kite", "list"},
    {"kite", "stop", "myid"},
    {"kite", "stop", "--all"},
    {"kite", "cleanup-session"},
    {"kite", "cleanup-session", "sess123"},
    {"kite", "gsd-setup"},
    {"kite", "reboot", "myid"},
    {"kite", "reboot"},
    {"kite", "stash", "myid"},
    {"kite", "stash", "myid", "has_psyche"},
    {"kite", "session-resume"},
    {"kite", "live", "start", "waffle"},
    {"kite", "live", "start", "waffle", "--period", "600"},
    {"kite", "live", "start", "quill", "--period", "60"},
    {"kite", "live", "start", "quill"},
    {"kite", "live", "start", "quill", "--pulse-psyche"},
    {"kite", "live", "revive", "quill", "--pulse-psyche"},
    {"kite", "live", "fork", "src", "new", "--pulse-psyche"},
    {"kite", "live", "stop", "myid"},
    {"kite", "live", "stop", "--all"},
    {"kite", "live", "list"},
    {"kite", "live", "commune", "selfid"},
    {"kite", "live", "commune"},
    {"kite", "live", "amend-signoff", "quill", "extra", "work", "done"},
    {"kite", "live", "pulse-wait", "120"},
    {"kite", "live", "list-psyches"},
    {"kite", "live", "psyche-download", "selfid"},
    {"kite", "live", "clear-psyche", "selfid"},
    {"kite", "live", "revive", "myid"},
    {"kite", "live", "revive", "myid", "--period", "300"},
    {"kite", "foobar"},
};

}  // namespace kite_bench

/*
 * Offers kite's command tree to agents in two ways: printed once as JSON, or served over standard
 * input and output with kite_parse as the parser.
 */
#include "tools/kite_gen_agents.hpp"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "cli/parse.hpp"
#include "cli/version.hpp"
#include "generate/mcp_server.hpp"
#include "generate/tool_schema.hpp"
#include "tools/fd_stream.hpp"
#include "tools/fd_write.hpp"
#include "tools/kite_record.hpp"

namespace kite::tools {

int print_tools() {
  return write_and_exit_status(1, cmdline::generate::tools_json(kite::cli::root_command()) + "\n",
                               0, "kite-gen");
}

int serve_mcp() {
  // Nothing a request holds is ever written to standard error: answers go out as JSON only.
  FdInput input{0};
  FdOutput output{1};
  // Each stream only points to its buffer, so the buffers are declared first and outlive the
  // streams.
  std::istream in{&input};
  std::ostream out{&output};
  const int status = cmdline::generate::serve_tools(
      {kite::cli::root_command(), "kite", kite::cli::kVersion, kite_parse}, in, out);
  // Status 2 is a failed read, whose reason comes from the input buffer rather than errno.
  if (status == 2) {
    write_all(2, std::string{"kite-gen: cannot read standard input: "} +
                     std::strerror(input.error()) + "\n");
  } else if (status != 0) {
    write_all(2, "kite-gen: cannot write an answer to standard output\n");
  }
  return status;
}

}  // namespace kite::tools

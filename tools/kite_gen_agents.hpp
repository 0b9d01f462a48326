// kite-gen's commands for agents: kite's commands as typed tools, listed or served over MCP.
#pragma once

namespace kite::tools {

// `kite-gen tools`: prints the tool list with each tool's input schema, one line of JSON.
int print_tools();

// `kite-gen mcp`: serves the tools on standard input and output until the input ends.
int serve_mcp();

}  // namespace kite::tools

#!/usr/bin/env bash
# The official MCP TypeScript SDK as the client of a server: runs SCRIPT (client_test.mjs for
# `kite-gen mcp`, differential_test.mjs for generated trees) with ARGS. Reports itself skipped
# (77) when node or the pinned npm packages are missing: .ci/run installs them with `npm ci`.
# usage: client_test.sh SCRIPT ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v node >/dev/null; then
  echo "skip: node is not installed"
  exit 77
fi
if [[ ! -f $here/node_modules/@modelcontextprotocol/sdk/package.json ]]; then
  echo "skip: the MCP SDK is not installed (run: npm ci --prefix tests/mcp)"
  exit 77
fi
script=$1
shift
exec node "$here/$script" "$@"

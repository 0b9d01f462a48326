#!/usr/bin/env bash
# The MCP Inspector's command-line mode (pinned in package-lock.json), another real client, as
# the client of `kite-gen mcp`: it lists the tools with their result schemas and annotations,
# and calls that parse, that fail to parse and that are refused come back as results it shows.
# Reports itself skipped (77) when node or the pinned npm packages are missing.
# usage: inspector_test.sh KITE_GEN
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gen=$1
inspector=$here/node_modules/.bin/mcp-inspector
if ! command -v node >/dev/null; then
  echo "skip: node is not installed"
  exit 77
fi
if [[ ! -x $inspector ]]; then
  echo "skip: the MCP Inspector is not installed (run: npm ci --prefix tests/mcp)"
  exit 77
fi
failures=0
# check NAME PYTHON_TEST -- INSPECTOR_ARGS...: the inspector's output, read as JSON, passes.
check() {
  local name=$1 test=$2
  shift 3
  local out status=0
  out=$("$inspector" --cli "$gen" mcp "$@" 2>&1) || status=$?
  if [[ $status == 0 ]] && python3 -c "import json, sys
answer = json.load(sys.stdin)
$test" <<<"$out"; then
    echo "ok    $name"
  else
    echo "FAIL  $name: status $status, ${out:0:600}"
    failures=$((failures + 1))
  fi
}
check "tools/list gives each tool's result schema and annotations" '
tools = {tool["name"]: tool for tool in answer["tools"]}
assert {"live_start", "live_pulse_wait", "new_alarm"} <= set(tools), sorted(tools)
for tool in tools.values():
    assert tool["outputSchema"]["type"] == "object", tool["name"]
    assert tool["annotations"]["readOnlyHint"] and not tool["annotations"]["openWorldHint"]
' -- --method tools/list
check "a call that parses gives the record" '
assert answer["isError"] is False
assert answer["structuredContent"]["parsed"]["record"] == "Live::Start"
' -- --method tools/call --tool-name live_start --tool-arg id=quill --tool-arg period=60
check "a call that fails to parse names the properties" '
error = answer["structuredContent"]["error"]
assert answer["isError"] is True and error["code"] == "conflict"
assert (error["property"], error["other_property"]) == ("offline", "all"), error
assert "offline" in answer["content"][1]["text"]
' -- --method tools/call --tool-name live_list --tool-arg all=true --tool-arg offline=true
check "a mistyped property is a result with the one it must mean" '
error = answer["structuredContent"]["error"]
assert answer["isError"] is True and error["code"] == "unknown-property"
assert error["suggestion"] == "timeout", error
' -- --method tools/call --tool-name poll --tool-arg id=me --tool-arg timout=5
exit $((failures > 0))

"""Commands as MCP tools, checked from outside by an independent JSON reader and JSON Schema
validator (python3-jsonschema).

usage: tools_test.py KITE_GEN FIXTURE PARSE_SCHEMA

- Every tool's input schema, as `kite-gen tools` prints it and the server lists it, is a valid
  JSON Schema (2020-12) and accepts exactly the calls that parse: on a table of calls written
  here and on calls made for every tool from its schema, the validator's verdict and the
  server's answer agree with whether the call parses. The same for another program on the
  engine (FIXTURE, the engine's test grammar, served with one call in its main).
- Every structured result is a parse document valid against PARSE_SCHEMA.
- Pipes made non-blocking (as Node.js makes them): the server waits for the next line and for
  room to write, instead of taking either for the end.
- Hostile input to the real server process (not JSON, invalid UTF-8, deep nesting, a line over
  the limit, ids of every JSON type, requests before initialize, a burst of 10,000 requests)
  is answered or refused line by line; at the end of its input the server exits 0, having
  written nothing to standard error. With standard input closed or a directory it says it
  cannot read and exits 2.
"""
import json
import os
import re
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("skip: no JSON Schema validator (apt-get install python3-jsonschema)")
    sys.exit(77)

gen, fixture, parse_schema_path = sys.argv[1:4]
KITE = [gen, "mcp"]
TOOL = [fixture, "mcp"]
parse_schema = json.load(open(parse_schema_path, encoding="utf-8"))
parse_validator = jsonschema.Draft202012Validator(parse_schema)
problems = []


def problem(text):
    problems.append(text)
    print("FAIL:", text)


def request(id, method, params=None):
    message = {"jsonrpc": "2.0", "id": id, "method": method}
    if params is not None:
        message["params"] = params
    return json.dumps(message).encode()


INITIALIZE = request("init", "initialize", {
    "protocolVersion": "2025-11-25", "capabilities": {},
    "clientInfo": {"name": "tools_test", "version": "1"}})


def session(argv, lines):
    """Runs the server on `lines` (bytes, one message each); its status, answers and stderr."""
    done = subprocess.run(argv, input=b"".join(line + b"\n" for line in lines),
                          capture_output=True, timeout=300, check=False)
    answers = []
    for line in done.stdout.split(b"\n")[:-1]:
        try:
            answers.append(json.loads(line.decode("utf-8")))
        except ValueError as error:
            problem(f"{argv[0]}: an answer that is not JSON ({error}): {line[:200]!r}")
    if not done.stdout.endswith(b"\n") and done.stdout:
        problem(f"{argv[0]}: the last answer does not end its line")
    return done.returncode, answers, done.stderr


def listed_tools(argv):
    status, answers, _ = session(argv, [INITIALIZE, request(1, "tools/list")])
    return answers[1]["result"]["tools"]


def sample(schema):
    """A value the schema of one property takes."""
    if schema.get("type") == "boolean":
        return True
    if schema.get("type") == "array":
        return [sample(schema["items"]), "-also"]
    if "anyOf" in schema:
        return 7
    return "v"


def made_calls(tools):
    """Calls made for every tool from its schema alone, with whether each must parse."""
    rows = []
    for tool in tools:
        schema = tool["inputSchema"]
        properties = schema["properties"]
        required = schema.get("required", [])
        excluding = [rule["not"]["required"] for rule in schema.get("allOf", []) if "not" in rule]
        name = tool["name"]
        full = {}
        for key, value in properties.items():
            if not any(key in pair and other in full for pair in excluding for other in pair):
                full[key] = sample(value)
        least = {key: sample(properties[key]) for key in required}
        for rule in schema.get("allOf", []):
            if "anyOf" in rule:  # one of them must be given: the first will do
                key = rule["anyOf"][0]["required"][0]
                least[key] = sample(properties[key])
        rows.append((name, full, True))
        rows.append((name, least, True))
        rows.append((name, dict(least, no_such_argument=1), False))
        for key in required:
            rows.append((name, {k: v for k, v in least.items() if k != key}, False))
        for pair in excluding:
            rows.append((name, dict(least, **{key: True for key in pair}), False))
            rows.append((name, dict(least, **{pair[0]: True, pair[1]: False}), True))
        def needing(key, value):
            """`least` with `key` set to `value` and what it must come with (the positionals
            before it, each asked for by the one after it)."""
            call = dict(least, **{key: value})
            wanted = [key]
            while wanted:  # each positional asks for the one before it
                asking = wanted.pop()
                for rule in schema.get("allOf", []):
                    if "if" in rule and rule["if"]["required"] == [asking]:
                        for need in rule["then"]["required"]:
                            if need not in call:
                                call[need] = sample(properties[need])
                                wanted.append(need)
            return call

        for key, value in properties.items():
            if "anyOf" in value:
                top = value["anyOf"][0]["maximum"]
                rows += [(name, needing(key, top), True),
                         (name, needing(key, str(top)), True),
                         (name, needing(key, top + 1), False),
                         (name, needing(key, str(top + 1)), False),
                         (name, needing(key, -1), False),
                         (name, needing(key, 2.5), False),
                         (name, needing(key, "seven"), False)]
            elif value.get("type") == "string":
                rows.append((name, needing(key, 5), False))
            elif value.get("type") == "boolean":
                rows.append((name, needing(key, "true"), False))
            elif value.get("type") == "array":
                rows.append((name, needing(key, "not a list"), False))
    return rows


KITE_CALLS = [
    ("send", {"target": "t", "from": "f", "reply_to": "-bob", "deferred": True}, True),
    ("send", {"target": "-x"}, True),
    ("send", {"target": ""}, True),
    ("send", {"from": "f"}, False),
    ("send", {"target": 5}, False),
    ("send", {"target": None}, False),
    ("send", {"target": "t", "deferred": "yes"}, False),
    ("poll", {"id": "me", "timeout": 18446744073709551615}, True),
    ("poll", {"id": "me", "timeout": 18446744073709551616}, False),
    ("poll", {"id": "me", "timeout": "18446744073709551615"}, True),
    ("poll", {"id": "me", "timeout": "+0018446744073709551615"}, True),
    ("poll", {"id": "me", "timeout": "18446744073709551616"}, False),
    ("poll", {"id": "me", "timeout": 9007199254740993}, True),
    ("poll", {"id": "me", "timeout": " 5"}, False),
    ("poll", {"id": "me", "timeout": "0x10"}, False),
    ("poll", {"id": "me", "timeout": 5.0}, True),
    ("poll", {"id": "me", "timeout": 1e3}, True),
    ("poll", {"id": "me", "timeout": 5.5}, False),
    ("poll", {"id": "me", "timeout": -1}, False),
    ("poll", {"id": "me", "mode": "wait", "setup": True, "once": False}, True),
    ("live_list", {"all": True, "offline": True}, False),
    ("live_list", {"all": True, "offline": False}, True),
    ("live_list", {"offline": True, "here": True, "verbose": True}, True),
    ("list", {"all": True, "offline": True}, False),
    ("live_signoff", {"id": "q", "message": "-m"}, True),
    ("live_signoff", {"id": "q", "has_psyche": "yes", "message": "m"}, True),
    ("live_signoff", {"has_psyche": "yes"}, False),
    ("live_start", {"id": "quill", "period": 60, "pulse_psyche": True}, True),
    ("live_pulse_wait", {"seconds": 120}, True),
    ("live_pulse_wait", {}, False),
    ("live_amend_signoff", {"self_id": "q", "message": ["note", "--all", "-x"]}, True),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message_file": ""}, False),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message_file": "-"}, True),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message": []}, True),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message": [1]}, False),
    ("whoami", {}, True),
    ("whoami", {"x": 1}, False),
    ("doctor", {"fix": True}, True),
]

FIXTURE_CALLS = [
    ("put", {"key": "k", "limit": 4294967295}, True),
    ("put", {"key": "k", "limit": 4294967296}, False),
    ("put", {"key": "k", "limit": "4294967296"}, False),
    ("put", {"key": "k", "count": 18446744073709551615}, True),
    ("put", {"key": "k", "file": ""}, False),
    ("put", {"key": "k", "file": "f"}, True),
    ("put", {"key": "k", "force": True, "quiet": True}, False),
    ("put", {"key": "k", "force": False, "quiet": True}, True),
    ("put", {"key": "k", "value": "v", "name": "-n"}, True),
    ("put", {"value": "v"}, False),
    ("rest", {"head": "h", "words": ["a", "--b"]}, True),
    ("rest", {"words": ["a"]}, False),
    ("group_inner", {"deep": True}, True),
    ("bare", {}, True),
    ("short", {"alpha": True, "beta": True, "out": "-o"}, True),
    ("pair", {"first": "a", "second": 7}, True),
    ("pair", {"second": 7}, False),
    ("pair", {}, True),
    ("put", {"key": "k", "force": True, "tool.force": True, "config": "c"}, True),
    ("put", {"key": "k", "config": ""}, False),
    ("group_inner", {"deep": True, "config": "c"}, True),
    ("tool", {"force": True}, True),
    ("tool", {"force": False}, False),
    ("tool", {}, False),
]


def check_calls(argv, tools, rows):
    schemas = {tool["name"]: tool["inputSchema"] for tool in tools}
    lines = [INITIALIZE] + [request(i, "tools/call", {"name": name, "arguments": arguments})
                            for i, (name, arguments, _) in enumerate(rows)]
    status, answers, err = session(argv, lines)
    by_id = {answer.get("id"): answer for answer in answers}
    for i, (name, arguments, parses) in enumerate(rows):
        shown = f"{argv[0]} {name} {json.dumps(arguments)}"
        valid = jsonschema.Draft202012Validator(schemas[name]).is_valid(arguments)
        if valid != parses:
            problem(f"{shown}: the schema {'accepts' if valid else 'refuses'} it, yet it "
                    f"{'parses' if parses else 'does not parse'}")
        answer = by_id.get(i)
        if answer is None:
            problem(f"{shown}: no answer")
            continue
        if "error" in answer:
            # A call of a known tool is always answered with a result the model sees.
            accepted = False
            problem(f"{shown}: refused with {answer['error']}")
        else:
            result = answer["result"]
            accepted = not result["isError"]
            document = result["structuredContent"]
            if json.loads(result["content"][0]["text"]) != document:
                problem(f"{shown}: the text is not the structured content")
            for error in parse_validator.iter_errors(document):
                problem(f"{shown}: the document does not fit the parse schema: {error.message}")
            if accepted != (document["outcome"] == "parsed"):
                problem(f"{shown}: isError disagrees with the outcome")
        if accepted != parses:
            problem(f"{shown}: the server {'accepts' if accepted else 'refuses'} it")
    if status != 0 or err:
        problem(f"{argv[0]}: exit {status}, stderr {err[:200]!r}")
    return len(rows)


def check_schemas(argv, tools):
    names = [tool["name"] for tool in tools]
    if len(set(names)) != len(names):
        problem(f"{argv[0]}: tool names repeat")
    for tool in tools:
        if not re.fullmatch(r"[a-zA-Z0-9_-]{1,64}", tool["name"]):
            problem(f"{argv[0]}: the tool name {tool['name']!r} is not a valid name")
        try:
            jsonschema.Draft202012Validator.check_schema(tool["inputSchema"])
        except jsonschema.SchemaError as error:
            problem(f"{argv[0]} {tool['name']}: not a valid schema: {error.message}")
        if tool["inputSchema"].get("type") != "object":
            problem(f"{argv[0]} {tool['name']}: the input is not an object")


def check_hostile(argv):
    """Lines no client should send, each with the answer it must get: None for none, else the
    id and the error code (0 for a result)."""
    rows = [
        (request(1, "tools/list"), (1, -32600)),
        (b"not json", (None, -32700)),
        (b"{", (None, -32700)),
        (b"\xff\xfe\x00", (None, -32700)),
        (b'{"jsonrpc":"2.0","id":2,"method":"ping\xc3\x28"}', (None, -32700)),
        (b'"\\ud800"', (None, -32700)),
        (b"[" * 100000, (None, -32700)),
        (b'{"a":' * 50000 + b"1" + b"}" * 50000, (None, -32700)),
        (b'"' + b"x" * (5 << 20) + b'"', (None, -32600)),
        (request("padded", "ping", {"pad": "y" * (3 << 20)}), ("padded", 0)),
        (b'[{"jsonrpc":"2.0","id":3,"method":"ping"}]', (None, -32600)),
        (b'{"jsonrpc":"2.0","method":"notifications/initialized"}', None),
        (b'{"jsonrpc":"2.0","id":4,"result":{}}', None),
        (b"", None),
        (INITIALIZE, ("init", 0)),
        (request(5, "resources/list"), (5, -32601)),
        (request(6, "tools/call", {"name": "no-such-tool"}), (6, -32602)),
        (request(7, "tools/call", {"name": "send", "arguments": {"target": "\x1b[2J\x07"}}),
         (7, 0)),
    ]
    for id in [0, -1, 1e300, 2**70, "s", "", "\u00e9\U0001f600"]:
        rows.append((request(id, "ping"), (id, 0)))
    # Requests carry a string or an integer: null, a fraction and other types are refused.
    for id in [None, 1.5, 0.25, True, False, {}, [], [1], {"a": 1}]:
        rows.append((request(id, "ping"), (None, -32600)))
    for i in range(10000):
        if i % 2:
            rows.append((request(f"b{i}", "ping"), (f"b{i}", 0)))
        else:
            rows.append((request(f"b{i}", "tools/call",
                                 {"name": "send", "arguments": {"target": f"t{i}"}}), (f"b{i}", 0)))
    status, answers, err = session(argv, [line for line, _ in rows])
    expected = [want for _, want in rows if want is not None]
    if len(answers) != len(expected):
        problem(f"{argv[0]} hostile: {len(answers)} answers to {len(expected)} requests")
    for answer, (id, code) in zip(answers, expected):
        got = answer.get("error", {}).get("code", 0)
        if answer.get("jsonrpc") != "2.0" or answer.get("id") != id or got != code:
            problem(f"{argv[0]} hostile: wanted id {id!r} code {code}, got "
                    f"{json.dumps(answer)[:300]}")
            break
    if status != 0:
        problem(f"{argv[0]} hostile: exit {status}")
    if err:
        problem(f"{argv[0]} hostile: wrote to standard error: {err[:200]!r}")


def check_non_blocking(argv):
    """The server's input and output are non-blocking pipes: each answer is read before the
    next line is sent, so the server meets an empty input between lines; then ten tool lists,
    more than a pipe holds, are asked for before any is read, so it meets a full output."""
    server_input, to_server = os.pipe()
    from_server, server_output = os.pipe()
    os.set_blocking(server_input, False)  # the server's ends; this test's ends stay blocking
    os.set_blocking(server_output, False)
    server = subprocess.Popen(argv, stdin=server_input, stdout=server_output,
                              stderr=subprocess.PIPE)
    os.close(server_input)
    os.close(server_output)
    reader = os.fdopen(from_server, "rb")
    writer = os.fdopen(to_server, "wb", buffering=0)
    try:
        writer.write(INITIALIZE + b"\n")
        if json.loads(reader.readline()).get("id") != "init":
            problem(f"{argv[0]} non-blocking: no answer to initialize")
        writer.write(request("p", "ping") + b"\n")
        if json.loads(reader.readline()).get("id") != "p":
            problem(f"{argv[0]} non-blocking: no answer to the second line")
        writer.write(b"".join(request(i, "tools/list") + b"\n" for i in range(10)))
        writer.close()
        ids = [json.loads(line).get("id") for line in reader]
        if ids != list(range(10)):
            problem(f"{argv[0]} non-blocking: the lists came back as {ids}")
    except (BrokenPipeError, ValueError) as error:
        problem(f"{argv[0]} non-blocking: the server stopped reading or answering ({error})")
    status = server.wait(timeout=60)
    err = server.stderr.read()
    if status != 0 or err:
        problem(f"{argv[0]} non-blocking: exit {status}, stderr {err[:200]!r}")


def check_failed_read(argv):
    """Standard input closed, or a directory: the server says it cannot read and exits 2."""
    for name, redirect in (("closed", "<&-"), ("a directory", "</")):
        done = subprocess.run(["bash", "-c", 'exec "$@" ' + redirect, "-"] + argv,
                              capture_output=True, timeout=60, check=False)
        if done.returncode != 2 or b"cannot read standard input" not in done.stderr:
            problem(f"{argv[0]} with standard input {name}: exit {done.returncode}, "
                    f"stderr {done.stderr[:200]!r}")


calls = 0
for argv, table in ((KITE, KITE_CALLS), (TOOL, FIXTURE_CALLS)):
    tools = listed_tools(argv)
    if argv is KITE:
        printed = json.loads(subprocess.run([gen, "tools"], capture_output=True,
                                            check=True).stdout)
        if printed["tools"] != tools:
            problem("kite-gen tools does not print what tools/list answers")
    check_schemas(argv, tools)
    calls += check_calls(argv, tools, table + made_calls(tools))
check_hostile(KITE)
check_non_blocking(KITE)
check_failed_read(KITE)

if problems:
    print(f"{len(problems)} problems")
    sys.exit(1)
print(f"{calls} calls agree with their schemas and the parse; hostile input answered")

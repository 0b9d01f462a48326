"""kite-gen explain, read by an independent JSON reader and checked against its schema.

usage: explain_test.py KITE_GEN SCHEMA ERRORS_LIST VERSION

Each row is a command line (the words after the program name) and what its document must say:
the outcome, the code, and (path, value) pairs picked out of the document.
"""
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("skip: no JSON Schema validator (apt-get install python3-jsonschema)")
    sys.exit(77)

gen, schema_path, codes_path, version = sys.argv[1:5]
schema = json.load(open(schema_path, encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)


def role(i):
    return ("words", i, "role")


ROWS = [
    # Parsed: the record, every field with its value and where it came from.
    (["send", "target", "from"], "parsed", None, {
        ("parsed", "record"): "Send",
        ("parsed", "command_path"): ["send"],
        ("parsed", "fields", 0): {"name": "target", "property": "target", "level": 1, "value": "target", "source": "given"},
        ("parsed", "fields", 2): {"name": "reply_to", "property": "reply_to", "level": 1, "value": None, "source": "absent"},
        ("parsed", "fields", 3): {"name": "deferred", "property": "deferred", "level": 1, "value": False, "source": "default"},
        role(0): "program", role(1): "command", role(2): "positional", role(3): "positional",
    }),
    # An alias reads as the word it stands for.
    (["deliver", "x", "--deferred"], "parsed", None, {
        ("words", 1, "command"): "send", ("parsed", "record"): "Send",
        ("words", 3, "arguments"): ["deferred"],
    }),
    # Defaults, numbers, an option's value in the next word and attached to it.
    (["poll", "me"], "parsed", None, {
        ("parsed", "fields", "mode"): {"name": "mode", "property": "mode", "level": 1, "value": "listen",
                                       "source": "default"},
        ("parsed", "fields", "timeout"): {"name": "timeout", "property": "timeout", "level": 1, "value": 500,
                                          "source": "default"},
    }),
    (["poll", "me", "--timeout", "18446744073709551615"], "parsed", None, {
        ("parsed", "fields", "timeout", "value"): 18446744073709551615,
        role(3): "option", role(4): "value", ("words", 4, "arguments"): ["timeout"],
    }),
    (["live", "start", "quill", "--period=5"], "parsed", None, {
        ("parsed", "record"): "Live::Start", ("parsed", "command_path"): ["live", "start"],
        ("parsed", "fields", 1, "value"): 5, ("words", 4, "value_attached"): True,
    }),
    # A list that takes the rest of the line, "--" and what follows it.
    (["live", "amend-signoff", "quill", "note", "--all"], "parsed", None, {
        ("parsed", "fields", 1, "value"): ["note", "--all"],
        role(4): "positional", role(5): "list-item", ("words", 5, "arguments"): ["message"],
    }),
    (["send", "--", "-x"], "parsed", None, {
        role(2): "separator", role(3): "positional", ("parsed", "fields", 0, "value"): "-x",
    }),
    (["whoami"], "parsed", None, {("parsed", "fields"): []}),
    # Requests: their code and text.
    (["--version"], "version", "version-requested", {
        ("request", "text"): f"kite {version}\n", role(1): "version-request",
    }),
    (["live", "start", "--help"], "help", "help-requested", {
        ("request", "command_path"): ["live", "start"], role(3): "help-request",
    }),
    (["help", "live", "start"], "help", "help-requested", {
        role(1): "help-command", role(2): "command", ("words", 3, "command"): "start",
    }),
    ([], "help", "help-on-empty", {}),
    (["live"], "help", "help-on-empty", {("request", "command_path"): ["live"]}),
    # Failures: every code kite's grammar can give, with its facts.
    (["setup", "bad\udcff"], "failed", "invalid-utf8", {
        ("error", "kind"): "InvalidUtf8", ("words", 2, "bytes"): "626164ff",
        ("words", 2, "word"): "bad\ufffd", role(2): "stopped",
        role(1): "command", ("error", "command_path"): ["setup"],
    }),
    (["live", "start", "q\udcff"], "failed", "invalid-utf8", {
        role(1): "command", role(2): "command", role(3): "stopped",
        ("error", "command_path"): ["live", "start"],
    }),
    (["sedn", "target"], "failed", "unknown-subcommand", {
        ("error", "suggestion"): "send", ("error", "word"): "sedn", role(1): "stopped",
        role(2): "unread",
    }),
    (["send", "target", "--defered"], "failed", "unknown-option", {
        ("error", "suggestion"): "--deferred",
    }),
    (["live", "amend-signoff", "-me"], "failed", "dash-positional", {("error", "word"): "-me"}),
    (["send", "x", "--deferred=yes"], "failed", "value-for-flag", {
        ("error", "argument"): "--deferred", ("error", "word"): "yes",
    }),
    (["poll", "me", "--timeout"], "failed", "missing-value", {
        ("error", "argument_id"): "timeout", ("error", "argument"): "--timeout <TIMEOUT>",
        ("error", "usage"): "kite poll [OPTIONS] <ID> [MODE]", ("error", "command_path"): ["poll"],
    }),
    (["poll", "me", "--timeout", "-1"], "failed", "dash-value", {
        ("error", "message"): "a value is required for '--timeout <TIMEOUT>', and '-1' is not "
        "one: it takes a whole number from 0 to 18446744073709551615",
        role(4): "stopped",
    }),
    (["poll", "me", "--timeout", "5s"], "failed", "invalid-value", {
        ("error", "kind"): "ValueRejected", ("error", "word"): "5s", role(4): "stopped",
    }),
    (["send", "x", "--deferred", "--deferred"], "failed", "given-twice", {
        ("error", "word"): "--deferred", role(4): "stopped",
    }),
    (["live", "list", "--all", "--offline"], "failed", "conflict", {
        ("error", "argument"): "--offline", ("error", "other_argument"): "--all",
        ("error", "word"): "--offline", role(4): "stopped",
    }),
    (["whoami", "extra"], "failed", "unexpected-word", {("error", "word"): "extra"}),
    (["_spine-wrapper"], "failed", "required-missing", {
        ("error", "missing"): ["<SPINE_ID>", "<TOUCH_ID>"],
        ("error", "message"): "the following required arguments were not provided: "
        "<SPINE_ID>, <TOUCH_ID>",
    }),
    # Words no shell would pass unharmed still make valid JSON.
    (["send", "a\tb\nc", "\x1b[2J\x07\x7f"], "parsed", None, {
        ("parsed", "fields", "target", "value"): "a\tb\nc",
        ("parsed", "fields", "from", "value"): "\x1b[2J\x07\x7f",
    }),
]


def pick(document, path):
    """The value at `path`; a name picks the field of that name out of a list of fields."""
    value = document
    for step in path:
        if isinstance(value, list) and isinstance(step, str):
            value = next(item for item in value if item.get("name") == step)
        else:
            value = value[step]
    return value


def run(words):
    argv = [gen, "explain", "--"] + [w.encode("utf-8", "surrogateescape") for w in words]
    done = subprocess.run(argv, capture_output=True, check=False)
    return done.returncode, done.stdout


failures = 0
seen_codes = set()
for words, outcome, code, expected in ROWS:
    status, out = run(words)
    where = " ".join(repr(w) for w in words) or "(nothing)"
    problems = []
    if status != 0:
        problems.append(f"exit {status}")
    try:
        document = json.loads(out.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        print(f"FAIL  {where}: not JSON: {error}")
        failures += 1
        continue
    for error in validator.iter_errors(document):
        problems.append(f"schema: {error.message} at {list(error.path)}")
    if document.get("outcome") != outcome:
        problems.append(f"outcome {document.get('outcome')!r}, expected {outcome!r}")
    got_code = (document.get("error") or document.get("request") or {}).get("code")
    if got_code != code:
        problems.append(f"code {got_code!r}, expected {code!r}")
    seen_codes.add(got_code)
    if len(document.get("words", [])) != len(words) + 1:
        problems.append("not one reading per word")
    for path, value in expected.items():
        try:
            got = pick(document, path)
        except (KeyError, IndexError, TypeError, StopIteration):
            problems.append(f"{list(path)} missing")
            continue
        if got != value:
            problems.append(f"{list(path)} is {got!r}, expected {value!r}")
    if problems:
        failures += 1
        print(f"FAIL  {where}")
        for problem in problems:
            print(f"      {problem}")
    else:
        print(f"ok    {where}")

# Every code kite's grammar can give appears in a row above.
listed = [line.split()[0] for line in open(codes_path, encoding="utf-8")
          if line.strip() and not line.startswith("#")]
reachable = {c for c in listed if c not in {
    "other", "too-many-words", "invalid-default", "subcommand-missing", "over-capacity",
    "field-missing", "unknown-record", "out-of-memory", "invalid-choice",
    "faulty-declaration", "value-not-attached", "too-few-values", "given-too-often"}}
if reachable - seen_codes:
    failures += 1
    print(f"FAIL  no row gives {sorted(reachable - seen_codes)}")

print(f"{len(ROWS) + 1 - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)

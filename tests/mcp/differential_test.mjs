// Schema and server judged against each other. For trees generated from seeds (random_tree),
// kite, quill and the engine's test tool, the official SDK client lists the tools; Ajv in
// strict mode (JSON Schema 2020-12) compiles every input and output schema; then calls generated from each
// input schema (values in and out of range, of the wrong type, that look like options or
// command words, lists empty and not, unknown properties, subsets of the properties) are judged
// by Ajv and sent to the server: a call Ajv accepts must parse, one it refuses must be an error
// result, and every structured result must fit the output schema (the SDK checks it too).
//
// usage: node differential_test.mjs RANDOM_TREE KITE_GEN FIXTURE QUILL_GEN [TREES]
import assert from 'node:assert/strict';

import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import Ajv2020 from 'ajv/dist/2020.js';

const [randomTree, kiteGen, fixture, quillGen, treeCount = '80'] = process.argv.slice(2);

// A small seeded generator, so a failure names the seed that makes it again.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

const LARGEST_EXACT = Number.MAX_SAFE_INTEGER;
const WORDS = ['', 'v', '-', '-x', '--help', '-h', '--version', 'help', 'run', 'go', '5', 'list',
  'a-b', 'x', 'run-alias', 'go-alias', '-5', 'red', 'green', 'nope', ' spaced ', 'ünï'];

// Values for one value of a property: of its type at its edges and past them, and of others.
function valuesFor(schema) {
  const out = [true, false, 'text', 7, 2.5, null, ['v'], {}];
  if (schema.enum) out.push(...schema.enum);
  if (schema.not?.enum) out.push(...schema.not.enum);
  if (schema.type === 'string') out.push(...WORDS);
  if (schema.type === 'number') {
    for (const bound of [schema.minimum, schema.maximum]) {
      if (bound !== undefined) out.push(bound, bound - 0.25, bound + 0.25);
    }
    out.push(0, -0.5, 1e3, 2, -7, 1.5);
  }
  for (const branch of schema.anyOf ?? []) {
    if (branch.type === 'integer') {
      for (const bound of [branch.minimum, branch.maximum]) {
        if (Math.abs(bound) < LARGEST_EXACT) out.push(bound, bound - 1, bound + 1);
        out.push(String(bound), `+${bound}`, `0${bound}`);
      }
      out.push(0, 1, 2, 5, -1, -5, 3.0, 1e2, '2', '+2', '-3', '007', '1.5', 'five', '');
    }
  }
  return out;
}

function valueFor(schema, random) {
  if (schema.type === 'array' && schema.prefixItems) {
    // Values given together: mostly as many as it takes, each of its item's schema.
    const items = schema.prefixItems.map((item) => random.pick(valuesFor(item)));
    if (random.chance(0.2)) items.pop();
    if (random.chance(0.1)) items.push('v');
    return items;
  }
  if (schema.type === 'array') {
    if (random.chance(0.15)) return random.pick(['x', 3, true]);
    const items = [];
    const length = random.pick([0, 1, 1, 2, 3]);
    for (let i = 0; i < length; i += 1) {
      items.push(random.chance(0.9) ? random.pick(valuesFor(schema.items))
        : random.pick([1, true, null]));
    }
    return items;
  }
  return random.pick(valuesFor(schema));
}

function callsFor(tool, random) {
  const { properties = {}, required = [] } = tool.inputSchema;
  const names = Object.keys(properties);
  const calls = [{}];
  for (let n = 0; n < 60; n += 1) {
    const call = {};
    for (const name of required) {
      if (random.chance(0.9)) call[name] = valueFor(properties[name], random);
    }
    const share = random.pick([0.1, 0.3, 0.6]);
    for (const name of names) {
      if (random.chance(share)) call[name] = valueFor(properties[name], random);
    }
    if (random.chance(0.05)) call[random.pick(['zzz', `${random.pick(names) ?? 'q'}x`])] = 1;
    calls.push(call);
  }
  return calls;
}

let disagreements = 0;
let judged = 0;
let accepted_calls = 0;
const ajv = new Ajv2020({ strict: true, allowUnionTypes: true, allErrors: true });

async function judge(label, command, args, seed) {
  const transport = new StdioClientTransport({ command, args, stderr: 'pipe' });
  let stderr = '';
  transport.stderr.on('data', (chunk) => { stderr += chunk; });
  const client = new Client({ name: 'differential-test', version: '1.0.0' });
  await client.connect(transport);
  const { tools } = await client.listTools();
  const random = generator(seed);
  for (const tool of tools) {
    let validate;
    try {
      validate = ajv.compile(tool.inputSchema);
      ajv.compile(tool.outputSchema);
    } catch (error) {
      disagreements += 1;
      console.error(`FAIL ${label} ${tool.name}: a schema strict Ajv refuses: ${error.message}`);
      continue;
    }
    for (const call of callsFor(tool, random)) {
      const valid = validate(call);
      let accepted;
      let said = '';
      try {
        const result = await client.callTool({ name: tool.name, arguments: call });
        accepted = result.isError !== true;
        said = result.content.map((part) => part.text).join(' | ').slice(0, 600);
      } catch (error) {
        accepted = null;
        said = `a JSON-RPC error or a result the SDK refuses: ${error.message}`;
      }
      judged += 1;
      if (accepted) accepted_calls += 1;
      if (accepted !== valid) {
        disagreements += 1;
        if (disagreements <= 30) {
          console.error(`FAIL ${label} ${tool.name} ${JSON.stringify(call)}: Ajv ${valid
            ? 'accepts' : `refuses (${ajv.errorsText(validate.errors)})`}, the server ${
            accepted ? 'accepts' : 'refuses'}: ${said}`);
        }
      }
    }
  }
  await client.close();
  assert.equal(stderr, '', `${label} wrote to standard error`);
  return tools.length;
}

let toolCount = 0;
toolCount += await judge('kite', kiteGen, ['mcp'], 1);
toolCount += await judge('tool', fixture, ['mcp'], 2);
toolCount += await judge('quill', quillGen, ['mcp'], 3);
for (let seed = 1; seed <= Number(treeCount); seed += 1) {
  toolCount += await judge(`random_tree ${seed}`, randomTree, [String(seed), 'mcp'], seed);
}
if (disagreements > 0) {
  console.error(`${disagreements} disagreements in ${judged} calls`);
  process.exitCode = 1;
} else if (accepted_calls * 10 < judged || accepted_calls * 10 > judged * 9) {
  // Calls that mostly parse, or mostly fail, would judge one side of the schema only.
  console.error(`${accepted_calls} of ${judged} calls parse: the calls do not judge both sides`);
  process.exitCode = 1;
} else {
  console.log(`${judged} calls of ${toolCount} tools (${accepted_calls} parse): Ajv and the `
    + 'server agree on each');
}

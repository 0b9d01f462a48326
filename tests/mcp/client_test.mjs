// A real MCP client, the official TypeScript SDK (pinned in package-lock.json), starts
// `kite-gen mcp` over standard input and output, initialises, lists the tools, checks every
// input schema with Ajv (JSON Schema 2020-12), and calls tools that succeed and fail.
//
// usage: node client_test.mjs KITE_GEN
import assert from 'node:assert/strict';

import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import {
  ErrorCode, ListResourcesResultSchema, McpError,
} from '@modelcontextprotocol/sdk/types.js';
import Ajv2020 from 'ajv/dist/2020.js';

const [kiteGen, kiteVersion] = process.argv.slice(2);
const transport = new StdioClientTransport({ command: kiteGen, args: ['mcp'], stderr: 'pipe' });
let stderr = '';
transport.stderr.on('data', (chunk) => { stderr += chunk; });
const client = new Client({ name: 'kite-client-test', version: '1.0.0' });

const checks = [];
async function check(name, body) {
  try {
    await body();
    checks.push(name);
  } catch (error) {
    console.error(`FAIL ${name}: ${error.stack ?? error}`);
    process.exitCode = 1;
  }
}

async function refused(call, code) {
  await assert.rejects(call, (error) => error instanceof McpError && error.code === code);
}

await client.connect(transport);

await check('initialize names the server', async () => {
  assert.deepEqual(client.getServerVersion(), { name: 'kite', version: kiteVersion });
  assert.ok(client.getServerCapabilities().tools);
  assert.match(client.getInstructions(), /Nothing is run/);
});

await check('ping', async () => {
  assert.deepEqual(await client.ping(), {});
});

let tools = [];
await check('tools/list gives every visible command with a valid schema', async () => {
  ({ tools } = await client.listTools());
  const names = tools.map((tool) => tool.name);
  for (const name of ['send', 'poll', 'live_start', 'live_list', 'new_alarm', 'live_pulse_wait']) {
    assert.ok(names.includes(name), name);
  }
  for (const name of ['live', 'deliver', 'hook-check']) assert.ok(!names.includes(name), name);
  const ajv = new Ajv2020({ strict: true, strictTypes: false, allErrors: true });
  for (const tool of tools) {
    assert.match(tool.name, /^[a-zA-Z0-9_]{1,64}$/);
    ajv.compile(tool.inputSchema);
    ajv.compile(tool.outputSchema);
    assert.deepEqual(tool.annotations, {
      title: tool.title, readOnlyHint: true, destructiveHint: false, idempotentHint: true,
      openWorldHint: false,
    });
    for (const [property, schema] of Object.entries(tool.inputSchema.properties)) {
      assert.match(property, /^[a-zA-Z0-9_.-]{1,64}$/);
      assert.ok(schema.description, `${tool.name}.${property} has a description`);
    }
  }
  const start = tools.find((tool) => tool.name === 'live_start');
  assert.equal(start.description, 'Start a live agent');
  assert.deepEqual(start.inputSchema.required, ['id']);
  const validate = ajv.compile(start.inputSchema);
  assert.ok(validate({ id: 'quill', period: 60 }));
  assert.ok(!validate({ period: 60 }));
  assert.ok(!validate({ id: 'quill', colour: 'red' }));
  const list = ajv.compile(tools.find((tool) => tool.name === 'live_list').inputSchema);
  assert.ok(list({ all: true, verbose: true }));
  assert.ok(!list({ all: true, offline: true }));
});

await check('a call that parses gives the record as structured content and text', async () => {
  const result = await client.callTool({
    name: 'live_start', arguments: { id: 'quill', period: 60, pulse_psyche: true },
  });
  assert.notEqual(result.isError, true);
  const parsed = result.structuredContent.parsed;
  assert.equal(parsed.record, 'Live::Start');
  assert.deepEqual(parsed.command_path, ['live', 'start']);
  assert.deepEqual(parsed.fields, [
    { name: 'id', property: 'id', level: 2, value: 'quill', source: 'given' },
    { name: 'period', property: 'period', level: 2, value: 60, source: 'given' },
    { name: 'pulse_psyche', property: 'pulse_psyche', level: 2, value: true, source: 'given' },
  ]);
  assert.equal(result.content[0].type, 'text');
  assert.deepEqual(JSON.parse(result.content[0].text), result.structuredContent);
});

await check('a number past 2^53 given as digits is kept exact', async () => {
  const result = await client.callTool({
    name: 'poll', arguments: { id: 'me', timeout: '18446744073709551615' },
  });
  assert.notEqual(result.isError, true);
  assert.match(result.content[0].text, /"value":18446744073709551615,/);
});

await check('a call that fails to parse is an error result with code, message, argument',
  async () => {
    const result = await client.callTool({
      name: 'live_list', arguments: { all: true, offline: true },
    });
    assert.equal(result.isError, true);
    const { error } = result.structuredContent;
    assert.equal(error.code, 'conflict');
    assert.equal(error.argument, '--offline');
    assert.equal(error.property, 'offline');
    assert.equal(error.other_property, 'all');
    assert.equal(error.message, "the argument '--offline' cannot be used with '--all'");
    assert.match(result.content[1].text, /'offline', 'all'/);
    const missing = await client.callTool({ name: 'send', arguments: {} });
    assert.equal(missing.isError, true);
    assert.equal(missing.structuredContent.error.code, 'required-missing');
    assert.deepEqual(missing.structuredContent.error.missing_properties, ['target']);
  });

await check('arguments that are no call are error results the model can act on', async () => {
  const mistyped = await client.callTool({ name: 'poll', arguments: { id: 'me', timout: 5 } });
  assert.equal(mistyped.isError, true);
  assert.equal(mistyped.structuredContent.outcome, 'refused');
  assert.equal(mistyped.structuredContent.error.code, 'unknown-property');
  assert.equal(mistyped.structuredContent.error.property, 'timout');
  assert.equal(mistyped.structuredContent.error.suggestion, 'timeout');
  assert.match(mistyped.content[1].text, /it must mean 'timeout'/);
  const typed = await client.callTool({ name: 'send', arguments: { target: 5 } });
  assert.equal(typed.isError, true);
  assert.equal(typed.structuredContent.error.code, 'wrong-type');
  assert.equal(typed.structuredContent.error.property, 'target');
});

await check('an unknown tool is refused with the name it must mean', async () => {
  await assert.rejects(client.callTool({ name: 'sned', arguments: {} }),
    (error) => error instanceof McpError && error.code === ErrorCode.InvalidParams
      && /it must mean "send"/.test(error.message));
  await refused(client.request({ method: 'resources/list' }, ListResourcesResultSchema),
    ErrorCode.MethodNotFound);
});

await check('the server still answers', async () => {
  const result = await client.callTool({ name: 'whoami', arguments: {} });
  assert.equal(result.structuredContent.parsed.record, 'Whoami');
});

await client.close();
await check('nothing was written to standard error', async () => {
  assert.equal(stderr, '');
});
console.log(`${checks.length} checks passed against ${tools.length} tools`);

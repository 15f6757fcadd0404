// Prints Markdown tables. The figures belong to this machine and this run; compare only in a row.

import os from 'node:os';
import { Bench } from 'tinybench';
import { isHmac } from '../test/support/reference.js';
import { ALGORITHMS } from '../test/support/tokens.js';
import { jobsFor } from './jobs.js';

const ROUNDS = 10;
const RATE_MILLISECONDS = 1000;
const IN_FLIGHT = 64;

// How many times as fast as node:crypto with the key's text we mean to be.
const TARGETS = {
  signSync: { ES256: 10, ES384: 0.75, RS256: 1.5, PS256: 1.5, EdDSA: 9 },
  verifySync: { HS256: 1.4, ES256: 2.5, ES384: 1.15, RS256: 4, PS256: 4, EdDSA: 2.5 },
};
const POOL_TARGET = 3;

const printRow = (...cells) => console.log(`| ${cells.join(' | ')} |`);
const verdict = (ratio, target) => (target ? `${target}${ratio < target ? ' MISSED' : ''}` : '');

function printHead(title, ...columns) {
  console.log(`\n${title}\n`);
  printRow(...columns);
  printRow(...columns.map((_, index) => (index === 0 ? '---' : '--:')));
}

/**
 * Mean microseconds per call for each job. A sample is a batch, so that reading the clock does not
 * count, and the jobs take turns, so that a busy moment of the machine slows them alike.
 */
function timeCalls(jobs, batch) {
  const times = jobs.map(() => 0);
  for (let round = 0; round < ROUNDS; round++) {
    const bench = new Bench({ time: 50, iterations: 1, warmup: round === 0, throws: true });
    jobs.forEach((job, index) =>
      bench.add(`job ${index}`, () => {
        for (let call = 0; call < batch; call++) job();
      }),
    );
    bench.runSync().forEach((task, index) => (times[index] += task.result.latency.mean));
  }
  return times.map((time) => (time * 1000) / (batch * ROUNDS));
}

/** Calls per second, with a new call for each one that ends. */
async function measureRate(job) {
  const start = performance.now();
  let calls = 0;
  const keepCalling = async () => {
    for (; performance.now() - start < RATE_MILLISECONDS; calls++) await job();
  };
  await Promise.all(Array.from({ length: IN_FLIGHT }, keepCalling));
  return Math.round((calls * 1000) / (performance.now() - start));
}

const COLUMNS = ['Tokenseal', 'key text', '`KeyObject`'];

function compareCalls(name) {
  printHead(`\`${name}\`, µs per call`, '', ...COLUMNS, '× text', '× `KeyObject`', 'target');
  for (const algorithm of ALGORITHMS) {
    const batch = isHmac(algorithm) ? 200 : 2;
    const times = timeCalls(Object.values(jobsFor(name, algorithm)), batch);
    const ratios = times.slice(1).map((time) => time / times[0]);
    printRow(
      algorithm,
      ...times.map((time) => time.toFixed(time < 100 ? 1 : 0)),
      ...ratios.map((ratio) => ratio.toFixed(2)),
      verdict(ratios[0], TARGETS[name][algorithm]),
    );
  }
}

async function compareRates() {
  const names = ['sign', 'verify'];
  const columns = names.flatMap((name) => [`\`${name}\``, ...COLUMNS.slice(1)]);
  printHead(`Calls per second with ${IN_FLIGHT} in flight`, '', ...columns);
  for (const algorithm of Object.keys(TARGETS.verifySync)) {
    const rates = [];
    for (const jobs of names.map((name) => jobsFor(name, algorithm))) {
      rates.push(await measureRate(jobs.tokenseal));
      for (const job of [jobs.keyText, jobs.keyObject]) {
        rates.push(isHmac(algorithm) ? '–' : await measureRate(job));
      }
    }
    printRow(algorithm, ...rates);
  }
}

async function comparePoolWithOneThread() {
  const synchronous = 1e6 / timeCalls([jobsFor('signSync', 'RS256').tokenseal], 2)[0];
  const ratio = (await measureRate(jobsFor('sign', 'RS256').tokenseal)) / synchronous;
  const target = verdict(ratio, POOL_TARGET);
  console.log(
    `\nRS256 \`sign\` reaches ${ratio.toFixed(2)} times \`signSync\` (target ${target}).`,
  );
}

const threads = process.env.UV_THREADPOOL_SIZE ?? 4;
console.log(`${os.cpus()[0]?.model}, Node ${process.version}, ${threads} pool threads`);
compareCalls('signSync');
compareCalls('verifySync');
await compareRates();
await comparePoolWithOneThread();

// Compiled strictly against the installed package, and then run.
import {
  Algorithm,
  SignTask,
  VerifyTask,
  decodeHeader,
  sign,
  signSync,
  verify,
  verifySync,
} from 'tokenseal';
import type { Claims, Header, JsonValue, Key, Validation } from 'tokenseal';

interface Session {
  sub: string;
  exp: number;
}

const session: Session = { sub: 'alice', exp: 4102444800 };
const key: Key = new Uint8Array(32);
const header: Header = { algorithm: Algorithm.HS512, keyId: undefined };
const validation: Validation = { algorithms: ['HS512'] as const, sub: 'alice', leeway: 0 };
const { signal } = new AbortController();

const token: string = signSync(session, key, header);
const algorithm: Algorithm = decodeHeader(token).algorithm;
const claims: Claims = verifySync(token, key, validation);
const again: string = await sign(claims, key, decodeHeader(token), signal);
const subject: JsonValue | undefined = (await verify(again, key, validation, null))['sub'];

const seen = [algorithm, subject, again === token, SignTask.name, VerifyTask.name].join();
if (seen !== 'HS512,alice,true,SignTask,VerifyTask') throw new Error(seen);

export function mistakes(): void {
  // @ts-expect-error: no such algorithm
  signSync({}, key, { algorithm: 'none' });
  // @ts-expect-error: a list is needed
  verifySync(token, key, { aud: 'api' });
  // @ts-expect-error: a list is not the options
  verifySync(token, key, ['RS256']);
  // @ts-expect-error: not a key
  verifySync(token, 42);
  // @ts-expect-error: no constructor
  new SignTask();
}

/** The name of a JWS algorithm. */
export type Algorithm =
  | 'HS256'
  | 'HS384'
  | 'HS512'
  | 'ES256'
  | 'ES384'
  | 'RS256'
  | 'RS384'
  | 'RS512'
  | 'PS256'
  | 'PS384'
  | 'PS512'
  | 'EdDSA';

/** Each algorithm under its own name. The properties are read-only and not enumerable. */
export declare const Algorithm: { readonly [Name in Algorithm]: Name };

/** The fields of a token's header. Only `undefined` leaves a field out; `null` is refused. */
export interface Header {
  /** "alg". Default: `'HS256'`. */
  algorithm?: Algorithm | undefined;
  /** "cty" */
  contentType?: string | undefined;
  /** "jku" */
  jsonKeyUrl?: string | undefined;
  /** "kid" */
  keyId?: string | undefined;
  /** "x5u" */
  x5Url?: string | undefined;
  /** "x5c" */
  x5CertChain?: readonly string[] | undefined;
  /** "x5t" */
  x5CertThumbprint?: string | undefined;
  /** "x5t#S256" */
  x5TS256CertThumbprint?: string | undefined;
}

/**
 * Reads a token's header. Nothing is verified, so the result is whatever the sender chose.
 * @throws An `Error` with the code "InvalidArg" if the token or its header is malformed.
 */
export declare function decodeHeader(token: string): Header & { algorithm: Algorithm };

/**
 * The secret itself for the HS algorithms, and a PEM text for all others. A string stands for its
 * UTF-8 bytes. The bytes are copied during the call.
 */
export type Key = string | Uint8Array;

/** A value in a token's payload. An integer from 2^63 to 2^64 - 1 arrives as a string. */
export type JsonValue = null | boolean | number | string | JsonValue[] | Claims;

/** The payload of a token. */
export interface Claims {
  [name: string]: JsonValue;
}

/** What a token is tested for. Only `undefined` leaves a field out; `null` is refused. */
export interface Validation {
  /** The allowed algorithms, all of one key family. Default: `['HS256']`. */
  algorithms?: readonly Algorithm[] | undefined;
  /**
   * Those of "exp", "nbf", "sub", "iss" and "aud" that must be present and well-formed; other
   * names are ignored. It replaces the default, `['exp']`.
   */
  requiredSpecClaims?: readonly string[] | undefined;
  /** The accepted audiences. A token without "aud" passes unless that claim is required. */
  aud?: readonly string[] | undefined;
  /** The accepted issuers. A token without "iss" passes unless that claim is required. */
  iss?: readonly string[] | undefined;
  /** The expected subject. A token without "sub" passes unless that claim is required. */
  sub?: string | undefined;
  /**
   * Seconds of tolerance for "exp" and "nbf", a whole number from 0 to 4294967295. Any other
   * finite number means the default, 60.
   */
  leeway?: number | undefined;
  /** Whether "exp" is tested. Default: `true`. */
  validateExp?: boolean | undefined;
  /** Whether "nbf" is tested. Default: `false`. */
  validateNbf?: boolean | undefined;
  /** With `false` the token is only decoded: no signature and no claim is tested. Default: `true`. */
  validateSignature?: boolean | undefined;
}

/**
 * Signs the enumerable properties of `claims`, and adds "iat" if there is none.
 * @returns The token.
 * @throws An `Error` whose `code` says what kind of failure it was.
 */
export declare function signSync(claims: object, key: Key, header?: Header | null): string;

/**
 * `signSync` on the thread pool. A bad argument throws at once; a failure of the work rejects.
 * @param signal Cancels the work if it has not yet started. Its `onabort` is replaced.
 */
export declare function sign(
  claims: object,
  key: Key,
  header?: Header | null,
  signal?: AbortSignal | null,
): Promise<string>;

/**
 * Tests a token's algorithm, its signature and its claims.
 * @returns The claims.
 * @throws An `Error` whose `message` says why the token or the key was refused.
 */
export declare function verifySync(token: string, key: Key, validation?: Validation | null): Claims;

/**
 * `verifySync` on the thread pool. A bad argument throws at once; a refused token rejects.
 * @param signal Cancels the work if it has not yet started. Its `onabort` is replaced.
 */
export declare function verify(
  token: string,
  key: Key,
  validation?: Validation | null,
  signal?: AbortSignal | null,
): Promise<Claims>;

/** The name of the work behind `sign`. It cannot be constructed, and no call returns one. */
export declare class SignTask {
  private constructor();
}

/** The name of the work behind `verify`. It cannot be constructed, and no call returns one. */
export declare class VerifyTask {
  private constructor();
}

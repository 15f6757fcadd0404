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

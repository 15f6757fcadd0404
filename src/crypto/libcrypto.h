// libcrypto's headers, owners for its handles, and conversions to and from its types.
#pragma once

// Keys are set up anew on every call. The low-level interfaces, deprecated but supported throughout
// 3.x, build one from its components many times faster than the general ones.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/obj_mac.h>
#include <openssl/rsa.h>

#include <memory>
#include <new>
#include <span>
#include <string_view>

namespace tokenseal {

template <auto release>
struct Deleter {
  void operator()(auto* handle) const { release(handle); }
};

template <typename T, auto release>
using Owned = std::unique_ptr<T, Deleter<release>>;

// Those that can hold a secret are released by a function that wipes it.
using Bignum = Owned<BIGNUM, BN_clear_free>;
using BignumContext = Owned<BN_CTX, BN_CTX_free>;
using EcGroup = Owned<EC_GROUP, EC_GROUP_free>;
using EcKey = Owned<EC_KEY, EC_KEY_free>;
using EcPoint = Owned<EC_POINT, EC_POINT_clear_free>;
using EcSignature = Owned<ECDSA_SIG, ECDSA_SIG_free>;
using HmacContext = Owned<HMAC_CTX, HMAC_CTX_free>;
using MessageDigest = Owned<EVP_MD, EVP_MD_free>;
using RsaKey = Owned<RSA, RSA_free>;

// For calls whose arguments are known to be good, so that only memory can be lacking, or, where
// libcrypto blinds a computation, the random source.
inline void must(int outcome) {
  if (outcome <= 0) throw std::bad_alloc();
}

template <typename T>
T* must(T* handle) {
  if (handle == nullptr) throw std::bad_alloc();
  return handle;
}

inline const unsigned char* bytes_in(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* bytes_out(std::span<char> bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

// For the calls that count in `int`. Every such input has been bounded far below its range.
inline int int_size(std::string_view bytes) { return static_cast<int>(bytes.size()); }

Bignum new_bignum();
BignumContext new_bignum_context();

// Both read big-endian bytes. The second marks its number for libcrypto's constant-time code.
Bignum public_bignum(std::string_view bytes);
Bignum secret_bignum(std::string_view bytes);

// Big-endian and padded with zeros to fill `out`, which must be large enough.
void write_bignum(const BIGNUM* number, std::span<char> out);

}  // namespace tokenseal

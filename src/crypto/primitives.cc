#include "crypto/primitives.h"

#include <sodium.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "support/der.h"

namespace tokenseal {
namespace {

struct Primitives {
  Hash sha256;
  Hash sha384;
  Hash sha512;
  Curve p256;
  Curve p384;
};

struct CodecAlgorithm {
  Hash Primitives::* hash = nullptr;
  Curve Primitives::* curve = nullptr;
};

// RFC 7518, section 3.1, in the order of Algorithm.
constexpr std::array<CodecAlgorithm, ALGORITHM_COUNT> ALGORITHM_TO_CODEC = {{
    {&Primitives::sha256},                     // HS256
    {&Primitives::sha384},                     // HS384
    {&Primitives::sha512},                     // HS512
    {&Primitives::sha256, &Primitives::p256},  // ES256
    {&Primitives::sha384, &Primitives::p384},  // ES384
    {&Primitives::sha256},                     // RS256
    {&Primitives::sha384},                     // RS384
    {&Primitives::sha512},                     // RS512
    {&Primitives::sha256},                     // PS256
    {&Primitives::sha384},                     // PS384
    {&Primitives::sha512},                     // PS512
    {&Primitives::sha512},                     // EdDSA
}};

Hash fetch_hash(int nid) {
  MessageDigest md(must(EVP_MD_fetch(nullptr, OBJ_nid2sn(nid), nullptr)));
  const auto size = static_cast<size_t>(EVP_MD_get_size(md.get()));
  const auto block_size = static_cast<size_t>(EVP_MD_get_block_size(md.get()));
  return {.md = std::move(md), .nid = nid, .size = size, .block_size = block_size};
}

Curve make_curve(int nid, std::string_view oid) {
  Curve curve{.group = EcGroup(must(EC_GROUP_new_by_curve_name(nid))), .oid = oid};
  curve.size = static_cast<size_t>(BN_num_bytes(curve.order()));
  return curve;
}

std::unique_ptr<Primitives> set_up_primitives() {
  // No configuration file may change what this module accepts. And nothing may be torn down at
  // exit, when pool threads can still be signing.
  constexpr auto OPTIONS =
      OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS;
  if (OPENSSL_init_crypto(OPTIONS, nullptr) != 1 || sodium_init() < 0) {
    throw std::runtime_error("a cryptographic library did not start");
  }
  auto table = std::make_unique<Primitives>();
  table->sha256 = fetch_hash(NID_sha256);
  table->sha384 = fetch_hash(NID_sha384);
  table->sha512 = fetch_hash(NID_sha512);
  table->p256 = make_curve(NID_X9_62_prime256v1, oid::PRIME256V1);
  table->p384 = make_curve(NID_secp384r1, oid::SECP384R1);
  return table;
}

const Primitives& primitives() {
  // Never destroyed, for the sake of those same pool threads.
  static const Primitives* const table = set_up_primitives().release();
  return *table;
}

}  // namespace

SecretBytes Hash::digest(std::string_view message) const {
  SecretBytes out(size);
  must(EVP_Digest(message.data(), message.size(), bytes_out(out.span()), nullptr, md.get(),
                  nullptr));
  return out;
}

SecretBytes Hash::hmac(std::string_view key, std::initializer_list<std::string_view> parts) const {
  // HMAC would hash a long key itself, but it counts the key's bytes in an int.
  if (key.size() > block_size) return hmac(digest(key).view(), parts);
  // A null key would ask for the context's previous one.
  if (key.empty()) key = "";

  const HmacContext context(must(HMAC_CTX_new()));
  must(HMAC_Init_ex(context.get(), key.data(), int_size(key), md.get(), nullptr));
  for (const std::string_view part : parts) {
    must(HMAC_Update(context.get(), bytes_in(part), part.size()));
  }
  SecretBytes mac(size);
  must(HMAC_Final(context.get(), bytes_out(mac.span()), nullptr));
  return mac;
}

const Hash& hash_of(Algorithm algorithm) {
  return primitives().*ALGORITHM_TO_CODEC[std::to_underlying(algorithm)].hash;
}

const Curve& curve_of(Algorithm algorithm) {
  return primitives().*ALGORITHM_TO_CODEC[std::to_underlying(algorithm)].curve;
}

CryptoScope::CryptoScope() { primitives(); }

CryptoScope::~CryptoScope() {
  if (ERR_peek_error() != 0) ERR_clear_error();
}

}  // namespace tokenseal

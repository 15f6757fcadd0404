#include "crypto/libcrypto.h"

#include <algorithm>

#include "support/secret_bytes.h"

namespace tokenseal {

Bignum new_bignum() { return Bignum(must(BN_new())); }

BignumContext new_bignum_context() { return BignumContext(must(BN_CTX_new())); }

Bignum public_bignum(std::string_view bytes) {
  return Bignum(must(BN_bin2bn(bytes_in(bytes), int_size(bytes), nullptr)));
}

Bignum secret_bignum(std::string_view bytes) {
  // BN_bin2bn skips leading zeros, and its time would show them. A one in front leaves it none.
  SecretBytes marked(bytes.size() + 1);
  marked.span().front() = 1;
  std::ranges::copy(bytes, marked.span().subspan(1).begin());

  Bignum number = public_bignum(marked.view());
  BN_set_flags(number.get(), BN_FLG_CONSTTIME);
  must(BN_clear_bit(number.get(), 8 * int_size(bytes)));
  return number;
}

void write_bignum(const BIGNUM* number, std::span<char> out) {
  must(BN_bn2binpad(number, bytes_out(out), static_cast<int>(out.size())));
}

}  // namespace tokenseal

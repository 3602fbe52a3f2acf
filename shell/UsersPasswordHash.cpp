#include "shell/UsersPasswordHash.h"

#include <sodium.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Users.h"

void InstallPasswordHashing(PasswordHashCost cost) {
  if (sodium_init() < 0) throw std::runtime_error("The password hashing library could not start");
  const bool minimum = cost == PasswordHashCost::Minimum;
  const unsigned long long ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const std::size_t mem = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  PasswordHashing.Hash = [ops, mem](std::string_view text) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, text.data(), text.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
      throw std::runtime_error("Not enough memory to protect the password");
    return std::string(out);
  };
  PasswordHashing.Verify = [](std::string_view stored, std::string_view text) {
    // The library reads a NUL-terminated string of at most STRBYTES.
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    char str[crypto_pwhash_STRBYTES] = {};
    stored.copy(str, stored.size());
    return crypto_pwhash_str_verify(str, text.data(), text.size()) == 0;
  };
}

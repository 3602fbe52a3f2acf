// The password hashing the users table, the program password and the return
// password are stored with: salted Argon2id hash strings.
#pragma once

enum class PasswordHashCost {
  Interactive,  // the program: libsodium's interactive limits
  Minimum,      // tests only: the smallest limits, so a hash takes no time
};

// Installs the hashing hooks of core/Users.h. Throws std::runtime_error when
// the hashing library cannot start.
void InstallPasswordHashing(PasswordHashCost cost = PasswordHashCost::Interactive);

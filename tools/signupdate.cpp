// The developer's signing tool for the web updater:
//   signupdate keygen SEED_FILE         a new Ed25519 key: its seed written to SEED_FILE
//                                       (owner-only), its public key printed in hex
//                                       (the updater's OSTREL_UPDATE_PUBLIC_KEY)
//   signupdate sign SEED_FILE VERSIONS  writes VERSIONS.sig, the detached signature
//   signupdate hash FILE                prints the file's size and SHA-256 (fileSize, fileSha256)
#include <sodium.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/FileSys.h"
#include "updater/UpdateVerify.h"

namespace {

int Usage() {
  std::cerr << "usage: signupdate keygen SEED_FILE | sign SEED_FILE VERSIONS_FILE | hash FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (sodium_init() < 0) return 1;
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "keygen" && argc == 3) {
      unsigned char seed[crypto_sign_SEEDBYTES];
      randombytes_buf(seed, sizeof seed);
      const std::string seedHex = ToHex({reinterpret_cast<const char*>(seed), sizeof seed});
      sodium_memzero(seed, sizeof seed);
      // The seed is the secret: a new file only its owner can read, never an existing one.
      const int fd = open(argv[2], O_WRONLY | O_CREAT | O_EXCL, 0600);
      const std::string line = seedHex + "\n";
      if (fd < 0 || write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || fsync(fd) != 0) {
        std::cerr << argv[2] << ": cannot write a new key file (an existing one is never overwritten)\n";
        if (fd >= 0) close(fd);
        return 1;
      }
      close(fd);
      std::cout << KeysFromSeedHex(seedHex)->publicKeyHex << "\n";
      return 0;
    }
    if (command == "sign" && argc == 4) {
      const std::optional<TSigningKeys> keys = KeysFromSeedHex(ReadWholeFile(argv[2]));
      if (!keys) {
        std::cerr << argv[2] << " does not hold a key seed\n";
        return 1;
      }
      const std::string versions = ReadWholeFile(argv[3]);
      ReplaceFileAtomically(std::string(argv[3]) + ".sig", SignVersionsFile(versions, keys->secretKey));
      std::cout << "signed " << argv[3] << " with " << keys->publicKeyHex << "\n";
      return 0;
    }
    if (command == "hash" && argc == 3) {
      const std::string bytes = ReadWholeFile(argv[2]);
      std::cout << bytes.size() << " " << Sha256Hex(bytes) << "\n";
      return 0;
    }
  } catch (const FileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return Usage();
}

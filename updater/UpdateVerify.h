// What the updater checks before it believes the web site: the versions
// file's detached Ed25519 signature against the public key built into the
// program, and a downloaded file's size and SHA-256.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The 32-byte public key from 64 hex digits; nullopt for anything else
// (then every versions file is refused).
std::optional<std::string> PublicKeyFromHex(std::string_view hex);

// The signature file: one line of base64 (surrounding blanks and line ends
// ignored) over exactly the bytes of the versions file.
bool VersionsSignatureValid(std::string_view versionsFile, std::string_view signatureFile, std::string_view publicKeyHex);

// Lower-case hex SHA-256 of bytes, or of a file's content (nullopt when it
// cannot be read).
std::string Sha256Hex(std::string_view bytes);
std::optional<std::string> FileSha256Hex(const std::string& path);

// The file is exactly size bytes long and its SHA-256 is sha256Hex (any case).
bool UpdateFileMatches(const std::string& path, std::uint64_t size, std::string_view sha256Hex);

// A copy of a downloaded update that only this user can reach: a new folder
// of mode 0700 holding the file, removed with the object.
struct TPrivateCopy {
  std::string folder;
  std::string file;
  TPrivateCopy() = default;
  TPrivateCopy(const TPrivateCopy&) = delete;
  TPrivateCopy& operator=(const TPrivateCopy&) = delete;
  ~TPrivateCopy();
};

// Copies the update (a regular file, not a link) through one descriptor into
// a new private folder under privateBase, hashing the bytes as they are
// copied; the copy when it is exactly size bytes with that SHA-256, null
// otherwise (nothing is left behind). Whoever can write the download folder
// can no longer change what is then run.
std::unique_ptr<TPrivateCopy> PrivateVerifiedCopy(const std::string& path, std::uint64_t size,
                                                  std::string_view sha256Hex, const std::string& privateBase);

// For the developer tool: a key pair from a 32-byte seed given as 64 hex
// digits, and a versions file's signature line.
struct TSigningKeys {
  std::string publicKeyHex;
  std::string secretKey;  // 64 bytes
};
std::optional<TSigningKeys> KeysFromSeedHex(std::string_view seedHex);
std::string SignVersionsFile(std::string_view versionsFile, const std::string& secretKey);

std::string ToHex(std::string_view bytes);

#include "updater/UpdateVerify.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::string> FromHex(std::string_view hex, std::size_t bytes) {
  if (hex.size() != bytes * 2) return std::nullopt;
  std::string out(bytes, '\0');
  std::size_t written = 0;
  const char* end = nullptr;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), bytes, hex.data(), hex.size(), nullptr, &written,
                     &end) != 0 ||
      written != bytes || end != hex.data() + hex.size())
    return std::nullopt;
  return out;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

std::optional<std::string> PublicKeyFromHex(std::string_view hex) { return FromHex(hex, crypto_sign_PUBLICKEYBYTES); }

bool VersionsSignatureValid(std::string_view versionsFile, std::string_view signatureFile,
                            std::string_view publicKeyHex) {
  if (!SodiumReady()) return false;
  const std::optional<std::string> key = PublicKeyFromHex(publicKeyHex);
  if (!key) return false;
  const std::string_view line = Trimmed(signatureFile);
  if (line.find_first_of("\r\n") != std::string_view::npos) return false;
  unsigned char signature[crypto_sign_BYTES];
  std::size_t length = 0;
  if (sodium_base642bin(signature, sizeof signature, line.data(), line.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != sizeof signature)
    return false;
  return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(versionsFile.data()),
                                     versionsFile.size(),
                                     reinterpret_cast<const unsigned char*>(key->data())) == 0;
}

std::string Sha256Hex(std::string_view bytes) {
  SodiumReady();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return ToHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

std::optional<std::string> FileSha256Hex(const std::string& path) {
  SodiumReady();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    if (got > 0)
      crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                static_cast<unsigned long long>(got));
  }
  if (in.bad()) return std::nullopt;
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  return ToHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

namespace {

bool SameHex(std::string_view actual, std::string_view expected) {
  if (actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    char c = expected[i];
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (actual[i] != c) return false;
  }
  return true;
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteEvery(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool UpdateFileMatches(const std::string& path, std::uint64_t size, std::string_view sha256Hex) {
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  if (!probe || static_cast<std::uint64_t>(probe.tellg()) != size) return false;
  const std::optional<std::string> actual = FileSha256Hex(path);
  return actual && SameHex(*actual, sha256Hex);
}

TPrivateCopy::~TPrivateCopy() {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::unique_ptr<TPrivateCopy> PrivateVerifiedCopy(const std::string& path, std::uint64_t size,
                                                  std::string_view sha256Hex, const std::string& privateBase) {
  if (!SodiumReady()) return nullptr;
  Descriptor in;
  in.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;

  auto copy = std::make_unique<TPrivateCopy>();
  std::string pattern = (std::filesystem::path(privateBase) / "ostrel-update-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return nullptr;
  copy->folder = pattern;
  const std::size_t slash = path.find_last_of('/');
  copy->file = copy->folder + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
  Descriptor out;
  out.fd = ::open(copy->file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (out.fd < 0) return nullptr;

  // What is hashed is exactly what goes into the copy, read once.
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<char> buffer(1 << 16);
  std::uint64_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return nullptr;
    if (got == 0) break;
    copied += static_cast<std::uint64_t>(got);
    if (copied > size) return nullptr;
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                              static_cast<unsigned long long>(got));
    if (!WriteEvery(out.fd, buffer.data(), static_cast<std::size_t>(got))) return nullptr;
  }
  if (copied != size || ::fsync(out.fd) != 0) return nullptr;
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  if (!SameHex(ToHex({reinterpret_cast<const char*>(digest), sizeof digest}), sha256Hex)) return nullptr;
  return copy;
}

std::optional<TSigningKeys> KeysFromSeedHex(std::string_view seedHex) {
  if (!SodiumReady()) return std::nullopt;
  const std::optional<std::string> seed = FromHex(Trimmed(seedHex), crypto_sign_SEEDBYTES);
  if (!seed) return std::nullopt;
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  TSigningKeys keys;
  keys.secretKey.assign(crypto_sign_SECRETKEYBYTES, '\0');
  crypto_sign_seed_keypair(pk, reinterpret_cast<unsigned char*>(keys.secretKey.data()),
                           reinterpret_cast<const unsigned char*>(seed->data()));
  keys.publicKeyHex = ToHex({reinterpret_cast<const char*>(pk), sizeof pk});
  return keys;
}

std::string SignVersionsFile(std::string_view versionsFile, const std::string& secretKey) {
  SodiumReady();
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(versionsFile.data()),
                       versionsFile.size(), reinterpret_cast<const unsigned char*>(secretKey.data()));
  std::string out(sodium_base64_ENCODED_LEN(sizeof signature, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), signature, sizeof signature, sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out + "\n";
}

/*
 * Generates, parses and prints 16-byte identifiers. Generation draws from one generator shared by
 * the process, so it holds a lock; parsing fills a local array and stores it only when all 16
 * bytes were read.
 */
#include "KyrUuid.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace {
// One generator for the process, seeded once from the system's entropy.
std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}
std::mutex gLock;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

KyrUuid::KyrUuid() {
  std::lock_guard<std::mutex> hold(gLock);
  // Each 64-bit draw fills eight bytes, lowest first: bytes 0 to 7, then 8 to 15.
  for (int half = 0; half < 2; ++half) {
    uint64_t value = Generator()();
    for (int i = 0; i < 8; ++i)
      bytes_[static_cast<size_t>(half * 8 + i)] = (value >> (8 * i)) & 0xFF;
  }
  bytes_[6] = static_cast<uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  bytes_[8] = static_cast<uint8_t>((bytes_[8] & 0x3F) | 0x80);  // variant 1
}

KyrUuid::KyrUuid(const char* text) {
  if (!text) return;
  std::array<uint8_t, 16> bytes{};
  size_t byte = 0;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    // The hyphen's index in the text decides whether it is skipped; anywhere else it fails as a
    // hexadecimal digit.
    if (text[i] == '-' && (i == 8 || i == 13 || i == 18 || i == 23)) continue;
    const int high = HexValue(text[i]);
    const int low = high < 0 || text[i + 1] == '\0' ? -1 : HexValue(text[i + 1]);
    // A bad digit, an unpaired digit or a 17th byte leaves bytes_ at its initial zeros.
    if (low < 0 || byte >= bytes.size()) return;
    bytes[byte++] = static_cast<uint8_t>(high * 16 + low);
    ++i;
  }
  if (byte == bytes.size()) bytes_ = bytes;
}

bool KyrUuid::IsEmpty() const {
  for (uint8_t b : bytes_)
    if (b != 0) return false;
  return true;
}

std::string KyrUuid::UUID_to_chaine() const {
  std::string text;
  char hex[3];
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes_[i]);
    text += hex;
  }
  return text;
}

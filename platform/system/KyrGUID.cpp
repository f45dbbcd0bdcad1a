/*
 * Converts 128-bit identifiers to and from text, derives them from names and gives them a total
 * order. Parsing reads into local variables and writes the result only after both checks pass, so
 * a failed parse leaves it unchanged.
 */
#include "KyrGUID.h"

#include <cstdio>
#include <cstring>
#include <tuple>

bool KyrGUID::Parse(const char* text, KyrGUID& out) {
  if (!text) return false;
  unsigned d1 = 0, d2 = 0, d3 = 0, b[8] = {0};
  const char* p = text[0] == '{' ? text + 1 : text;
  int n = std::sscanf(p, "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x", &d1, &d2, &d3, &b[0], &b[1], &b[2],
                      &b[3], &b[4], &b[5], &b[6], &b[7]);
  if (n != 11) return false;
  // 32 digits and 4 hyphens make 36 characters, or 38 with braces. sscanf alone would accept short
  // fields and ignore trailing text.
  size_t expected = 36 + (text[0] == '{' ? 2 : 0);
  if (std::strlen(text) != expected) return false;
  out.data1 = d1;
  out.data2 = static_cast<uint16_t>(d2);
  out.data3 = static_cast<uint16_t>(d3);
  for (int i = 0; i < 8; ++i) out.data4[i] = static_cast<uint8_t>(b[i]);
  return true;
}

std::string KyrGUID::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2,
                data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                data4[7]);
  return buf;
}

KyrGUID KyrGUID::FromName(const char* name) {
  // Two 64-bit FNV-1a hashes with different offsets fill the 128 bits.
  uint64_t h1 = 1469598103934665603ull, h2 = 0x9e3779b97f4a7c15ull;
  for (const char* p = name ? name : ""; *p; ++p) {
    h1 = (h1 ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    h2 = (h2 ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  }
  KyrGUID g;
  g.data1 = static_cast<uint32_t>(h1 >> 32);
  g.data2 = static_cast<uint16_t>(h1 >> 16);
  g.data3 = static_cast<uint16_t>(h1);
  // The lowest byte of h2 goes first, so the result does not depend on the machine's byte order.
  for (int i = 0; i < 8; ++i) g.data4[i] = static_cast<uint8_t>(h2 >> (8 * i));
  return g;
}

bool KyrGUID::operator==(const KyrGUID& o) const {
  return data1 == o.data1 && data2 == o.data2 && data3 == o.data3 &&
         std::memcmp(data4, o.data4, 8) == 0;
}

bool KyrGUID::operator<(const KyrGUID& o) const {
  // Fields are compared in the order ToString prints them, so identifiers sort as their texts do.
  if (data1 != o.data1) return data1 < o.data1;
  if (data2 != o.data2) return data2 < o.data2;
  if (data3 != o.data3) return data3 < o.data3;
  return std::memcmp(data4, o.data4, 8) < 0;
}

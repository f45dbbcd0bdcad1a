/*
 * Packs a UUID's 16 bytes into four 32-bit stream fields and unpacks them with the same shifts, so
 * the result does not depend on the machine's byte order.
 */
#include "KyrUuidStream.h"

#include <array>
#include <cstdint>

#include "KyrMathStream.h"
#include "KyrUuid.h"

void KyrWriteUuid(KyrMathStream& stream, const KyrUuid& uuid, const char* label) {
  const std::array<uint8_t, 16>& bytes = uuid.GetBytes();
  for (size_t word = 0; word < 4; ++word) {
    uint32_t value = 0;
    // Bytes 01 02 03 04 give 0x04030201.
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[word * 4 + i]) << (8 * i);
    stream.WriteULong(value, label);
  }
}

void KyrReadUuid(KyrMathStream& stream, KyrUuid& uuid, const char* label) {
  std::array<uint8_t, 16> bytes{};
  for (size_t word = 0; word < 4; ++word) {
    uint32_t value = 0;
    stream.ReadULong(value, label);
    for (size_t i = 0; i < 4; ++i) bytes[word * 4 + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // The target changes only after all four words are read.
  uuid.SetBytes(bytes);
}

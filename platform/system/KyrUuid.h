#pragma once

#include <array>
#include <cstdint>
#include <string>

/// A universally unique identifier of 16 bytes (version 4, random). The default construction
/// generates a fresh value; the construction from a null text gives the empty identifier (all
/// bytes 0), which readers then fill.
class KyrUuid {
 public:
  /// A fresh identifier, different from every other one made in the process.
  KyrUuid();
  /// The identifier written as text by UUID_to_chaine ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx",
  /// hexadecimal); null or a text of another form gives the empty identifier.
  explicit KyrUuid(const char* text);

  /// The 16 bytes.
  const std::array<uint8_t, 16>& GetBytes() const { return bytes_; }
  /// Replaces the 16 bytes.
  void SetBytes(const std::array<uint8_t, 16>& bytes) { bytes_ = bytes; }
  /// Whether every byte is 0.
  bool IsEmpty() const;
  /// The text form: lower-case hexadecimal in the groups 8-4-4-4-12.
  std::string UUID_to_chaine() const;

  bool operator==(const KyrUuid& other) const { return bytes_ == other.bytes_; }
  bool operator!=(const KyrUuid& other) const { return !(*this == other); }

 private:
  std::array<uint8_t, 16> bytes_{};
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// A stream held in memory (stream type 11): the bytes of a whole object stream (the container
/// layout of KyrOrxStreamImpl), written by KyrIOrxObjectsSave and read by KyrIOrxObjectsLoad,
/// with the saving option those give the object stream.
///
/// Saving option: the option word of the object stream written into the memory (the topology
/// records read its bits to choose compact forms). A new memory stream has none; with none
/// (ClearSavingOption) every record is written in its full form, so that the saved objects load
/// back unchanged.
class KyrOrxMemoryStream {
 public:
  /// The stream type of a memory stream.
  static constexpr int kMemoryType = 11;

  /// An empty memory stream, ready to be saved into.
  KyrOrxMemoryStream() = default;
  /// A memory stream over a copy of the `length` bytes at `data` (null only with 0), ready to be
  /// loaded from.
  KyrOrxMemoryStream(const uint8_t* data, std::size_t length);

  /// The stream type: kMemoryType.
  int GetType() const { return kMemoryType; }

  /// The saving option (the option word of the object stream saved into this memory).
  uint32_t GetSavingOption() const { return savingOption_; }
  void SetSavingOption(uint32_t option) { savingOption_ = option; }
  /// Clears the saving option: records are saved in their full form.
  void ClearSavingOption() { savingOption_ = 0; }

  /// Number of bytes held.
  std::size_t GetLength() const { return bytes_.size(); }
  /// The bytes held.
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }
  /// Replaces the bytes held (what a save does).
  void SetBytes(std::vector<uint8_t> bytes) { bytes_ = std::move(bytes); }
  /// Copies the bytes held into `buffer`, at most `capacity` of them, and answers how many were
  /// copied: less than GetLength() when the buffer is too short (or null: 0 are copied).
  std::size_t GetMemoryCopy(uint8_t* buffer, std::size_t capacity) const;

 private:
  uint32_t savingOption_ = 0;
  std::vector<uint8_t> bytes_;
};

#pragma once

#include <cstdint>

#include "KyrOrxPool.h"

class KyrVqBody;

/// The display data a cell keeps for one body (the body's persistent tag), owned by the cell.
class KyrOrxVisuDataStored {
 public:
  KyrOrxVisuDataStored(const KyrOrxVisuDataStored&) = delete;
  KyrOrxVisuDataStored& operator=(const KyrOrxVisuDataStored&) = delete;
  virtual ~KyrOrxVisuDataStored();

  uint32_t GetBodyTag() const { return bodyTag_; }
  void SetBodyTag(uint32_t tag) { bodyTag_ = tag; }
  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }

 protected:
  KyrOrxVisuDataStored(uint32_t bodyTag, uint32_t flags) : bodyTag_(bodyTag), flags_(flags) {}

  uint32_t bodyTag_;
  uint32_t flags_;
};

/// The record of an edge or a vertex: with the flags of the continuity answers, the adjacent
/// cells, inline up to two, in a heap array (flag bit 29) from three on.
class KyrOrxCellsVisuDataStored : public KyrOrxVisuDataStored {
 public:
  static constexpr uint32_t kCountShift = 11;
  static constexpr uint32_t kCountMask = 0x3ffffu << kCountShift;  // bits 11 to 28
  static constexpr uint32_t kHeapArray = 1u << 29;

  /// Frees the heap array of the elements, when there is one.
  ~KyrOrxCellsVisuDataStored() override;

  /// The number of elements (bits 11 to 28 of the flags).
  int GetNbElements() const { return static_cast<int>((flags_ & kCountMask) >> kCountShift); }
  /// Element `i`: in a heap array, for 0 <= i < count (else a null report and null); inline,
  /// word 0 or 1 of the storage.
  void* GetElement(int i) const;
  /// The elements as an array (the inline storage or the heap array).
  void* const* GetElements() const;
  /// Replaces the elements by the `count` of `elements` (inline up to two) and sets the count.
  void SetElements(int count, void* const* elements);

 protected:
  KyrOrxCellsVisuDataStored(uint32_t bodyTag, uint32_t flags) : KyrOrxVisuDataStored(bodyTag, flags) {}
  void ClearElements();

  void* storage_[2] = {nullptr, nullptr};
};

class KyrOrxEdgeVisuDataStored : public KyrOrxCellsVisuDataStored {
 public:
  KYR_DECLARE_POOL();

  /// A record for `body` (flags 0, no elements); null after a null report for a null body.
  /// Throws the out-of-memory error when it cannot be allocated.
  static KyrOrxEdgeVisuDataStored* Create(KyrVqBody* body);
  /// The same body tag and flags without bit 29, and no elements: elements are never shared.
  KyrOrxEdgeVisuDataStored* Copy() const;

 private:
  using KyrOrxCellsVisuDataStored::KyrOrxCellsVisuDataStored;
};

class KyrOrxVertexVisuDataStored : public KyrOrxCellsVisuDataStored {
 public:
  KYR_DECLARE_POOL();

  static KyrOrxVertexVisuDataStored* Create(KyrVqBody* body);
  KyrOrxVertexVisuDataStored* Copy() const;

 private:
  using KyrOrxCellsVisuDataStored::KyrOrxCellsVisuDataStored;
};

/// The record of a face: its orientation and whether it bounds a volume, in the flags.
class KyrOrxFaceVisuDataStored : public KyrOrxVisuDataStored {
 public:
  KYR_DECLARE_POOL();

  /// A record for `body` with flags 2; null after a null report for a null body.
  static KyrOrxFaceVisuDataStored* Create(KyrVqBody* body);
  KyrOrxFaceVisuDataStored* Copy() const;

 private:
  KyrOrxFaceVisuDataStored(uint32_t bodyTag, uint32_t flags) : KyrOrxVisuDataStored(bodyTag, flags) {}
};

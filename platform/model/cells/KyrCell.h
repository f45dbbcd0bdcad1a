#pragma once

#include "KyrTopology.h"

class KyrBody;

/// Public interface of a cell (vertex, edge, face, volume).
class KyrCell : public KyrTopology {
 public:
  /// Meta object of the interface (parent: KyrTopology).
  static const KyrMetaClass* MetaObject();

  /// Keyed attributes of the cell: a few bytes (at most 8) under an integer key from
  /// KyrGiveUniqueAttributeKey, held by the cell's implementation object (KyrOrxRawAttribute.h),
  /// so that the interface and its implementation see the same attributes.
  /// The 8 bytes under `key`; null when the cell carries none or has no implementation.
  const unsigned char* GetAttribute(int key) const;
  /// Puts `size` bytes of `data` under `key`, replacing a value already there; a cell without
  /// implementation or null data is a null report.
  void PutAttribute(int key, const void* data, int size);
  /// Removes the attribute under `key`; answers whether there was one.
  bool DeleteAttribute(int key);

  /// Whether a journal of `body` reports the cell (1) or not (0). A cell that does not answer
  /// this query is not reported: this base answers 0. The cells of the topological library answer
  /// their own candidacy in `body` under the plain reporting mode (0).
  virtual unsigned char IsCandidateForReporting(KyrBody* body);
};

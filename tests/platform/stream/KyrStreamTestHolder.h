#pragma once

#include <cstdint>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrStreamTestNode.h"

class KyrBaseUnknown;
class KyrOrxContainer;
class KyrOrxStream;

/// An operator-like record of the stream tests: no linked objects; a header block (version 2)
/// holding Short "iVersion" and a factory block with the list "Held" of objects of its own
/// factory; then Long "After".
class KyrStreamTestHolder : public KyrStreamTestNode {
 public:
  static constexpr int kHolderType = 9103;
  /// A holder in `container`.
  explicit KyrStreamTestHolder(KyrOrxContainer* container);
  /// The creation function registered for kHolderType.
  static KyrBaseUnknown* Make(KyrOrxContainer* container);

  /// The objects of the factory block (interfaces, null allowed; no reference held).
  KyrListPtrKyrIOrxObject held;
  int32_t after = 0;
  /// Set by the reader: the reading state of the first held object when the list was read.
  int stateOfFirstHeld = -1;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetStreamPreferedRank() const override { return 30; }
};

#pragma once

#include "KyrSubdArrayTemplate.h"
#include "KyrSubdHomogenizationTable.h"

/// Engine typed array of homogenisation tables (`KyrSubdHomogenizationTable*`): 4 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It owns the tables it
/// holds: DeleteAll deletes them; the destructor does not.
class KyrSubdArrayHomogenizationTableP
    : public KyrSubdInlineArray<KyrSubdHomogenizationTable*, 4, 100,
                                KyrSubdArrayHomogenizationTableP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayHomogenizationTableP);

 public:
  /// Deletes every held table (null slots skipped) and empties the array.
  void DeleteAll() {
    for (int i = 0; i < GetCount(); ++i) {
      delete Data()[i];
      Data()[i] = nullptr;
    }
    Reset();
  }
};

#pragma once

#include <cstdint>
#include <vector>

class KyrOrxStreamImpl;

/// The historical tag list of a stream implementation: the tags of the cells in the order a
/// reading of the model's lying-on block met them, kept so that a later writing through the same
/// implementation lists the cells in that order again. A list lives from the reading that makes
/// it until the implementation is destroyed; an implementation has at most one.
class KyrOrxStreamHistoricalTags {
 public:
  /// The list of `impl`, null when it has none (or for null).
  static std::vector<uint32_t>* Of(const KyrOrxStreamImpl* impl);
  /// The list of `impl`, made empty when it has none; null for null.
  static std::vector<uint32_t>* GetOrCreate(const KyrOrxStreamImpl* impl);
  /// Drops the list of `impl` (nothing when it has none).
  static void Forget(const KyrOrxStreamImpl* impl);
};

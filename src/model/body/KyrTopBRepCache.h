#pragma once

#include "KyrListTypes.h"
#include "KyrOrxExclusive.h"

class KyrBody;
class KyrCell;
class KyrVqTopology;

/// The B-rep neighbour cache of a face: the face's neighbour cells in one body, kept as an
/// extension of the face (KyrOrxExclusive) so that repeated neighbour queries on the same face
/// in the same body are answered without walking the topology again. A face holding a cache
/// has its B-rep cache bit set; the cache is released when the face's upward context changes
/// or with the face's dynamic object. Faces use it when the face cell-neighbours behaviour is 2
/// (KyrTopBRepFaceCellNeighbours).
class KyrTopBRepCache : public KyrOrxExclusive {
 public:
  ~KyrTopBRepCache() override;

  /// Finds, or with `create` makes, the cache of the face `cell` in `body` into `cache` (null
  /// first). Answers true with a cache made for this body; false for a null argument, a cell or
  /// body without model implementation or being removed, a cell not active in the body (after
  /// the body's inverse links were computed when it had none; `cache` then keeps a cache found
  /// for another body), or, without `create`, a cell without cache.
  static bool GetBRepCache(KyrBody* body, KyrCell* cell, KyrTopBRepCache*& cache,
                           unsigned char create);
  /// Releases the cache that `topology` holds, if any, and clears its B-rep cache bit.
  static void ReleaseCacheOf(KyrVqTopology* topology);

  /// The body in which the neighbours hold, when the cache is attached and its object has an
  /// interface; null otherwise.
  KyrBody* GetBody() const;
  /// The public interface of the cell the cache is attached to, when the cache has a body and a
  /// cell; null otherwise.
  KyrCell* GetCell() const;
  /// Whether the cache is attached to an object.
  bool IsValid() const { return GetExtensionLink() != nullptr; }
  /// The number of neighbours stored, -1 while they have not been computed.
  int GetNeighbourCount() const { return count_; }
  /// Appends the stored neighbours, in order, to `cells` (nothing before they are computed).
  void AppendNeighbours(KyrListPtrKyrCell& cells) const;
  /// Stores `cells` as the neighbours, replacing those stored. A failed allocation throws the
  /// platform's out-of-memory error.
  void StoreNeighbours(const KyrListPtrKyrCell& cells);

  /// The meta instance of the class.
  const KyrOrxExclusive* GetMeta() const override;
  /// The process-wide meta instance (no body, no cell, count -1), made on first use.
  static const KyrTopBRepCache* _GetMeta();

 protected:
  /// A cache for `cell` in `body`, count -1. With both given it is attached to the cell's model
  /// cell (a missing one is a null report) and the cell's B-rep cache bit is set; a body that
  /// is not a model body is a null report.
  KyrTopBRepCache(KyrBody* body, KyrCell* cell);

 private:
  int count_ = -1;
  void** neighbours_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrCell* cell_ = nullptr;
};

#pragma once

#include "KyrSubdArrayTemplate.h"
#include "KyrSubdArrayVqEdgeP.h"

class KyrCurve;

/// Typed array of owned chains of model edges: 10 inline slots, growth limit 100.
class KyrSubdArrayFillingChainP
    : public KyrSubdInlineArray<KyrSubdArrayVqEdgeP*, 10, 100, KyrSubdArrayFillingChainP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayFillingChainP);
};

/// The filling edges that the fast run built between one unordered pair of end vertices: every
/// chain stored for the pair, in the order stored, each running from the first end to the
/// second. The ends are compared by identity only.
class KyrFillingEdgeRecord {
 public:
  /// A record of the pair (`first`, `second`) without chains.
  KyrFillingEdgeRecord(const void* first, const void* second);
  /// Deletes every chain (a missing chain is the internal error 0x2000d), then the array.
  ~KyrFillingEdgeRecord() noexcept(false);
  KyrFillingEdgeRecord(const KyrFillingEdgeRecord&) = delete;
  KyrFillingEdgeRecord& operator=(const KyrFillingEdgeRecord&) = delete;

  /// Whether the two records hold the same two ends in either order; false when either is
  /// missing.
  static bool IsSamePair(const KyrFillingEdgeRecord* one, const KyrFillingEdgeRecord* other);

  /// Stores a copy of the `count` edges as a new chain, which runs from `a` to `b`: in their
  /// order when (a, b) are the record's (first, second), from the last when they are its
  /// (second, first); any other pair is the internal error, a null edge 0x2000d. Each call adds
  /// a chain, even an equal one.
  void AddFillingEdges(const void* a, const void* b, KyrVqEdge* const* edges, int count);
  /// Appends to `out` the one stored chain whose every edge's curve carries `reference`, from
  /// `a` to `b`, and answers true; false, `out` unchanged, when no chain qualifies. A second
  /// qualifying chain, an edge without curve or a pair that is not the record's is the internal
  /// error; a null chain or edge 0x2000d.
  bool GetFillingEdges(const void* a, const void* b, const KyrCurve* reference,
                       KyrSubdArrayVqEdgeP& out) const;

  const void* GetFirstEnd() const { return first_; }
  const void* GetSecondEnd() const { return second_; }
  const KyrSubdArrayFillingChainP& GetChains() const { return chains_; }

 private:
  const void* first_;
  const void* second_;
  KyrSubdArrayFillingChainP chains_{1};
};

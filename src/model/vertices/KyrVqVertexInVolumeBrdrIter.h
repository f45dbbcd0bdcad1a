#pragma once

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrVqVertex;
class KyrVqVertexInVolume;

/// The border iterator of a vertex in volume: the vertex once. Allocated in the TEMP pool under its
/// class name; made by KyrVqVertexInVolume::CreateBrdrIter, destroyed by the caller. The
/// orientation argument of Next is never written (the vertex has no orientation).
class KyrVqVertexInVolumeBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator on `domain` and its `vertex` (may be null) before the vertex. A null domain is
  /// a null report.
  KyrVqVertexInVolumeBrdrIter(KyrVqVertexInVolume* domain, KyrVqVertex* vertex);
  ~KyrVqVertexInVolumeBrdrIter() override;

  /// A new iterator with the same domain, vertex and state.
  KyrVqDomainBrdrIter* Clone() const override;
  /// Before the vertex again.
  void Reset() override;
  /// The vertex's public interface on the first step (null without vertex), null afterwards.
  KyrCell* Next(short* orientation = nullptr) override;
  /// -1 before the vertex, 2 after it was given, 3 at the end.
  int GetState() const { return state_; }

 private:
  KyrVqVertexInVolumeBrdrIter(const KyrVqVertexInVolumeBrdrIter&) = default;

  KyrVqVertexInVolume* domain_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  int state_ = -1;
};

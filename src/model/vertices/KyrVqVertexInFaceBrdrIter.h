#pragma once

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrVqVertex;
class KyrVqVertexInFace;

/// The border iterator of a vertex in face: the vertex once. Allocated in the TEMP pool under its
/// class name; made by KyrVqVertexInFace::CreateBrdrIter, destroyed by the caller. The
/// orientation argument of Next is never written (the vertex has no orientation).
class KyrVqVertexInFaceBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator on `domain` and its `vertex` (may be null) before the vertex. A null domain is
  /// a null report.
  KyrVqVertexInFaceBrdrIter(KyrVqVertexInFace* domain, KyrVqVertex* vertex);
  ~KyrVqVertexInFaceBrdrIter() override;

  /// A new iterator with the same domain, vertex and state.
  KyrVqDomainBrdrIter* Clone() const override;
  /// Before the vertex again.
  void Reset() override;
  /// The vertex's public interface on the first step (null without vertex), null afterwards.
  KyrCell* Next(short* orientation = nullptr) override;
  /// -1 before the vertex, 2 after it was given, 3 at the end.
  int GetState() const { return state_; }

 private:
  KyrVqVertexInFaceBrdrIter(const KyrVqVertexInFaceBrdrIter&) = default;

  KyrVqVertexInFace* domain_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  int state_ = -1;
};

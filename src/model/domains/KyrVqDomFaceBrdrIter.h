#pragma once

#include "KyrVqDomCellBrdrIter.h"

class KyrVqDomain;
class KyrVqFace;
class KyrVqLoopBrdrIter;

/// The boundary iterator of a face: its located domains in order; a loop gives its edges in the
/// loop's direction on the face (backwards along the chain for a loop reversed in its face, the
/// direction turned once more on a face of orientation -1), each with its side on the face (0 in
/// a full loop, which gives its edge once); a vertex-in-face domain gives its vertex. The
/// new-domain flag is 1 on the first cell of each domain. An empty loop is passed over.
///
/// Errors: the model error 0x20002 when set on a cell that is no face.
class KyrVqDomFaceBrdrIter : public KyrVqDomCellBrdrIter {
 public:
  KyrVqDomFaceBrdrIter() = default;
  KyrVqDomFaceBrdrIter(const KyrVqDomFaceBrdrIter& other);
  KyrVqDomFaceBrdrIter& operator=(const KyrVqDomFaceBrdrIter&) = delete;
  ~KyrVqDomFaceBrdrIter() override;

  KyrBoundaryIterator* Clone() const override;
  KyrCell* GetCell() const override;
  /// Takes a public face (a cell that is no face throws 0x20002; a null one is a null report)
  /// and resets.
  void SetCell(KyrTopology* cell) override;
  /// Sets the iterator on `face` (a null face, or one without container, is a null report).
  void SetVqFace(KyrVqFace* face);
  void Reset() override;
  /// The next bounding cell; at the end null, side 2, no domain and flag 0. The side of a
  /// vertex is not written. Without face a null report and null.
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override;
  /// Next; for an edge also its p-curve on the face (the support of its use there), the
  /// p-curve's orientation against the edge (as GetGeometryOnFace of the edge answers it) and
  /// the parameters of the use's two end points on it. A vertex gives a null p-curve.
  KyrCell* NextWithPCurve(short* side, KyrDomain** domain, int* newDomain, KyrPCurve** pcurve,
                          short* pcurveOrientation, double* start, double* end) override;

 private:
  KyrVqFace* face_ = nullptr;
  int nextDomain_ = 0;
  KyrVqDomain* domain_ = nullptr;
  KyrVqLoopBrdrIter* loopIterator_ = nullptr;
};

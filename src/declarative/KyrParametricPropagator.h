#pragma once

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrSurParam.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrMathVector;
class KyrSoftwareConfiguration;

/// A path drawn across a set of faces by walking in a straight line in the parameter plane of
/// each face: from a start point and a direction on one face, a p-line up to the face's boundary,
/// then across the boundary edge into the next face of the set with the path's 3D tangent carried
/// over, until the path leaves the set (it never re-enters the face where it began). The result
/// is a chain of p-lines (one per face crossed, each between its own limits), their orientations
/// (+1 walking forward, -1 on the backward half of a two-way run) and the indices of their faces
/// (1-based in the face list). Made for one computation: Run once, then GetResult and GetLength;
/// another Run needs Reset. The p-lines not handed over are removed from the factory by Reset and
/// by the destructor.
class KyrParametricPropagator {
 public:
  KyrParametricPropagator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrFace& faces);
  /// Copies the faces, the factory, the configuration and the ran flag; the copy starts without
  /// result, so that no p-line is owned twice.
  KyrParametricPropagator(const KyrParametricPropagator& other);
  KyrParametricPropagator& operator=(const KyrParametricPropagator&) = delete;
  ~KyrParametricPropagator();

  /// Walks from `start` on the face of index `faceIndex` along (`du`, `dv`), and the opposite
  /// way too with `bothWays` (the chain then runs from the far end of the backward half through
  /// the start to the far end of the forward half). 0, or 0x80004005: a second run before
  /// Reset, a null direction, a failed step (platform errors are flushed).
  long Run(int faceIndex, const KyrSurParam& start, double du, double dv, bool bothWays);
  /// Hands the p-lines (the caller's from then on), their orientations, face indices and, when
  /// asked, their limits over to the caller's lists (replaced), and empties the results.
  void GetResult(KyrListPtrKyrPCurve& pieces, KyrRawCollint& orientations,
                 KyrRawCollint& faceIndices, std::vector<KyrCrvLimits>* limits = nullptr);
  /// The sum of the lengths of the p-lines between their limits; 0 without p-line.
  double GetLength() const;
  /// Removes the p-lines from the factory, empties the results and allows a new run.
  void Reset();

 private:
  // One step on the face of index `faceIndex` from `point` along `direction` (`edge` the edge
  // the path came in by): 0 go on with the updated arguments, 1 the path ends, 0x80004005.
  long Propagate(int& faceIndex, KyrEdge*& edge, KyrSurParam& point, double direction[2]);
  // The crossing of `edge` from `face` at `edgeParameter` of the edge's p-curve on `face`, with
  // the path's 3D `tangent`: the next face's index, point and direction. 0, 1 (no next face) or
  // 0x80004005.
  long PropagateAccrossEdge(KyrEdge* edge, KyrFace* face, const KyrCrvParam& edgeParameter,
                            const KyrMathVector& tangent, int& newFaceIndex, KyrSurParam& newPoint,
                            double newDirection[2]);

  KyrListPtrKyrFace faces_;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  bool ran_ = false;
  KyrListPtrKyrPCurve pieces_;
  KyrRawCollint orientations_;
  KyrRawCollint faceIndices_;
  std::vector<KyrCrvLimits> limits_;
};

#pragma once

#include "KyrSubdTypes.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrPoint;
class KyrPointOnEdgeCurve;
class KyrSubdEdge;
class KyrSubdOccurence;
class KyrSubdVertex;

/// The record that carries, from the analysis that finds two intersection vertices joined by a
/// coincidence to the code that builds the edge between them, what that edge needs: its two
/// extremities, the edge curve it lies on (and the one computed for it, when one was), the
/// points on edge curve at both ends, the edges holding the extremities and the vertices made
/// at them.
///
/// State: every pointer is borrowed except the two geometries, of which one use count each is
/// held until they are replaced or the record is destroyed. The reference curve (a curve of the
/// edge curve whose sense gives the edge's) is only copied by the copy constructor.
///
/// Errors: a per-extremity query with an object that is neither extremity raises the engine
/// internal error 0x2000d.
class KyrSubdEdgeCurveComputation {
 public:
  /// A record with every field null.
  KyrSubdEdgeCurveComputation() = default;
  /// A record of the two extremities, every other field null.
  KyrSubdEdgeCurveComputation(KyrSubdOccurence* first, KyrSubdOccurence* second);
  /// Copies every field; each geometry held gains one use count.
  KyrSubdEdgeCurveComputation(const KyrSubdEdgeCurveComputation& other);
  KyrSubdEdgeCurveComputation& operator=(const KyrSubdEdgeCurveComputation&) = delete;
  /// Releases both geometries and clears every field. When the two extremities are one object
  /// (or both null), each result vertex that is set and free is isolated and handed to the
  /// garbage collector.
  virtual ~KyrSubdEdgeCurveComputation();

  /// The other extremity than `extremity` (0x2000d when it is neither).
  KyrSubdOccurence* GetOtherInput(KyrSubdOccurence* extremity) const;
  /// The edge holding `extremity` (0x2000d when it is neither).
  KyrSubdEdge* GetHolderFor(KyrSubdOccurence* extremity) const;
  /// The vertex made at `extremity` (0x2000d when it is neither).
  KyrSubdVertex* GetResultFor(KyrSubdOccurence* extremity) const;
  /// The point on edge curve at `extremity` (0x2000d when it is neither).
  KyrPointOnEdgeCurve* GetGeometryFor(KyrSubdOccurence* extremity) const;
  /// Both result vertices.
  void GetResults(KyrSubdVertex*& first, KyrSubdVertex*& second) const;

  /// Holds `point` (may be null) as the first geometry: nothing when it is held already;
  /// otherwise the former one is released and the new one gains a use count.
  void SetFirstGeometry(KyrPointOnEdgeCurve* point);
  /// The same for the second geometry.
  void SetSecondGeometry(KyrPointOnEdgeCurve* point);

  /// Raw stores.
  void SetFirstInput(KyrSubdOccurence* occurrence) { first_ = occurrence; }
  void SetSecondInput(KyrSubdOccurence* occurrence) { second_ = occurrence; }
  void SetEdgeCurve(KyrEdgeCurve* curve) { edgeCurve_ = curve; }
  void SetComputedEdgeCurve(KyrEdgeCurve* curve) { computedEdgeCurve_ = curve; }
  void SetAuxiliaryCurve(KyrCurve* curve) { auxiliaryCurve_ = curve; }
  void SetFirstHolder(KyrSubdEdge* edge) { firstHolder_ = edge; }
  void SetSecondHolder(KyrSubdEdge* edge) { secondHolder_ = edge; }
  void SetFirstResult(KyrSubdVertex* vertex) { firstResult_ = vertex; }
  void SetSecondResult(KyrSubdVertex* vertex) { secondResult_ = vertex; }
  /// The occurrence that takes the inter-linked intersection edge of a coupling (borrowed).
  void SetReceivingOccurrence(KyrSubdOccurence* occurrence) { receiving_ = occurrence; }

  /// Raw reads.
  KyrSubdOccurence* GetFirstInput() const { return first_; }
  KyrSubdOccurence* GetSecondInput() const { return second_; }
  KyrEdgeCurve* GetEdgeCurve() const { return edgeCurve_; }
  KyrEdgeCurve* GetComputedEdgeCurve() const { return computedEdgeCurve_; }
  KyrCurve* GetAuxiliaryCurve() const { return auxiliaryCurve_; }
  KyrCurve* GetReferenceCurve() const { return referenceCurve_; }
  KyrSubdOccurence* GetReceivingOccurrence() const { return receiving_; }

 private:
  // 0 for the first extremity, 1 for the second; 0x2000d for any other object.
  int SideOf(KyrSubdOccurence* extremity) const;

  KyrSubdOccurence* first_ = nullptr;
  KyrSubdOccurence* second_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrEdgeCurve* computedEdgeCurve_ = nullptr;
  KyrCurve* auxiliaryCurve_ = nullptr;
  KyrPointOnEdgeCurve* firstGeometry_ = nullptr;
  KyrPointOnEdgeCurve* secondGeometry_ = nullptr;
  KyrCurve* referenceCurve_ = nullptr;
  KyrSubdEdge* firstHolder_ = nullptr;
  KyrSubdEdge* secondHolder_ = nullptr;
  KyrSubdVertex* firstResult_ = nullptr;
  KyrSubdVertex* secondResult_ = nullptr;
  KyrSubdOccurence* receiving_ = nullptr;
};

/// Builds the edge curve that `curveA` and `curveB` share between the points (startA, endA) on
/// `supportA` and (startB, endB) on `supportB`, through the platform's edge-curve computation
/// within `tolerance` (a length). Two p-curve supports give the limits on the supports with the
/// orientation relativeOrientation x orientationA x orientationB; otherwise the limits are the
/// points' own parameters on the curves, each pair taken in its curve's orientation, with the
/// relative orientation alone. An orientation that is not 1 or -1 where one is needed, or a
/// missing argument, raises 0x2000d; a platform error passes with the source position.
///
/// `mode` -1 asks whether such an edge curve exists (the test mode) and answers null; any
/// other value computes it and answers it, null when none is found. `diagnostic`, when given,
/// receives TRUE when no curve was found because the stretches are too short to make one (the
/// operator's degenerate diagnostic), FALSE otherwise. In the test mode `found` receives TRUE
/// or FALSE; `testArgument`, when not null, is a double receiving the distance the operator
/// measured between the stretches; `result` receives the curve found when `wantResult` is 1
/// (left as it is for another flag) and null when none was found, whatever the flag.
KyrEdgeCurve* KyrSubdComputeEdgeCurve(int mode, KyrCurve* curveA, KyrCurve* curveB,
                                      KyrCurve* supportA, KyrCurve* supportB,
                                      KyrPoint* startA, KyrPoint* endA, KyrPoint* startB,
                                      KyrPoint* endB, double tolerance,
                                      KyrSubdBoolean relativeOrientation,
                                      KyrSubdBoolean orientationA, KyrSubdBoolean orientationB,
                                      int wantResult, KyrSubdBoolean* found, void* testArgument,
                                      void** result, KyrSubdBoolean* diagnostic);

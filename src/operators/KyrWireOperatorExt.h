#pragma once

#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCurve;
class KyrEdge;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMacroPoint;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPointOnEdgeCurve;
class KyrTopData;
class KyrTopOperator;
class KyrVertex;
class KyrWire;

/// The extension of the operator that turns curves into a wire body: one edge per curve in the
/// order given, consecutive edges sharing a vertex whatever the gap between their curves, the
/// wire closed when its first and last curves meet (or when closure is forced), and a journal
/// saying which edge was made from which curve. A single curve closed over its limits gives a
/// closed wire of two edges split at the semi-closure parameter. A second use closes the open
/// wire of a body with one more curve, at construction.
///
/// Use: construction; optional ForceWireClosure, MakeWireInfinite, SetSemiClosureParam;
/// RunOperator; GetWire and the result body; destruction (the built body leaves the factory
/// unless it became the result).
///
/// Curves are kept as given when they are live (neither being removed nor without any
/// reference); a dead curve is kept as null and stops the run. Orientations (+1 along the
/// curve's parameter, -1 against it) are computed along the chain when none are given, and are
/// rewritten by the run (multiplied by the sense of each curve in its edge curve).
///
/// Errors: KyrTopOpInError "TopOpInNull" for a null or dead curve at the run, an orientation
/// other than +1 or -1, or a dead curve given to the closing constructor; KyrTopOpIntError 16
/// "TopOpIntBadGeometry" for an orientation the chain cannot use when its edges are made, or a
/// curve that cannot carry an edge curve; KyrTopOpInError 23 "TopOpInInvalidBodySize" for
/// MakeWireInfinite on more than one curve. The closing constructor writes
/// "KyrWireOperatorExt ERROR : Bad Input Number of Domains " or "KyrWireOperatorExt ERROR : Bad
/// Input Domain Dimension" to the error output and builds nothing. Warnings on the error output:
/// the deprecation banner of the older forms, and "WARNING : curves is oriented negative in
/// simcurve !" when a curve runs against its edge curve.
class KyrWireOperatorExt : public KyrGeoToTopOperatorExt {
 public:
  // KyrWireOperatorExt.cpp: construction.
  /// A chain of curves without limits, with orientations (may be null); deprecated.
  KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves, short* orientations,
                     KyrBody* target, KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// A chain of curves without limits nor orientations; deprecated.
  KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves, KyrBody* target,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// A chain of curves with limits and orientations; none is kept (count 0) when the curves,
  /// the limits or the orientations are missing.
  KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves, KyrCrvLimits* limits,
                     short* orientations, KyrBody* target, KyrBodyFreezeMode freezeMode,
                     KyrOrxJournalList* journal);
  /// The current form: a chain of curves on the topological data, limits and orientations
  /// optional (each curve's own limits when none are given). A null factory raises
  /// KyrTopOpInError "TopOpInNull".
  KyrWireOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count, KyrCurve** curves,
                     KyrCrvLimits* limits, short* orientations);
  /// One curve with its limits and orientation.
  KyrWireOperatorExt(KyrGeoFactory* factory, KyrCurve* curve, const KyrCrvLimits& limits,
                     short orientation, KyrBody* target, KyrBodyFreezeMode freezeMode,
                     KyrOrxJournalList* journal);
  /// One curve without limits; deprecated.
  KyrWireOperatorExt(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* target,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// Closes the open wire of `wireBody` with `curve`, `orientation` +1 when the curve runs from
  /// the wire's end back to its start: everything is built here and the built body is the
  /// result (see the class comment for the errors).
  KyrWireOperatorExt(KyrGeoFactory* factory, KyrBody* wireBody, KyrCurve* curve, short orientation,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// Keeps none of its inputs: the run places the empty built body.
  KyrWireOperatorExt(KyrGeoFactory* factory, KyrBody* body, KyrVertex* vertex, KyrCurve* curve,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// The same on the topological data.
  KyrWireOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body,
                     KyrVertex* vertex, KyrCurve* curve);
  /// Frees the arrays and forgets the cells made; the base removes the built body from the
  /// factory when it is not the result.
  ~KyrWireOperatorExt() override;
  KYR_DECLARE_POOL();

  // KyrWireOperatorExt.cpp: settings and queries.
  /// The run closes the wire of a chain; a single curve becomes a closed wire of two edges.
  void ForceWireClosure() { closureForced_ = 1; }
  /// Asks for an infinite wire: with exactly one curve its edge is marked infinite; with any
  /// other number of curves raises KyrTopOpInError 23 "TopOpInInvalidBodySize".
  void MakeWireInfinite();
  /// The built wire (null before it is made). With the freeze mode on, a wire still modifiable
  /// and a result body, the result body completes its freeze for the owning operator first.
  KyrWire* GetWire();
  /// With exactly one curve, keeps a copy of `param` as the place where a closed curve is cut
  /// in two; nothing otherwise.
  virtual void SetSemiClosureParam(const KyrCrvParam& param);
  /// The parameter kept, else the one computed between the curve's ends (halfway); `param` is
  /// left as it is when there is not exactly one curve.
  virtual void GetSemiClosureParam(KyrCrvParam& param);
  /// Makes `body` the result.
  virtual void SetResultInTargetBody(KyrBody* body);
  /// Adopts the first domain of the existing wire body `body` as the built wire, places the
  /// result and removes `body` from the factory. A null body raises KyrTopOpIntError
  /// "TopOpInNull".
  void StoneAgeCode(KyrBody* body);
  /// Declares every curve an input object of the operator (kind 32).
  void RDOIAOO(KyrTopOperator* op);
  /// The number of curves kept.
  int GetNumberOfCurves() const { return curveCount_; }
  /// Curve `i` (0-based) as kept (null for a dead one or out of range).
  KyrCurve* GetCurve(int i) const;
  /// The orientation kept for curve `i` (0 when there are none or out of range).
  short GetOrientation(int i) const;
  /// Whether the orientations exist (given, or computed at construction or at the run).
  bool HasOrientations() const { return !orientations_.empty(); }
  /// The flags set at construction.
  int IsSingleCurveClosed() const { return singleCurveClosed_; }
  int IsChainClosed() const { return chainClosed_; }
  int IsEdgeInfinite() const { return edgeInfinite_; }
  int IsSingleCurveALine() const { return singleCurveIsLine_; }
  /// 1 when nothing is left for the run to build.
  int IsWireMade() const { return wireMade_; }
  /// The cells made by the last new-edge step (null before).
  KyrEdge* GetNewEdge() const { return newEdge_; }
  KyrVertex* GetStartVertex() const { return startVertex_; }
  KyrVertex* GetEndVertex() const { return endVertex_; }

  // KyrWireOperatorExt_Run.cpp.
  /// Builds the wire unless it is made, places the result, journals the creation of the
  /// extremities of each open wire of the result (numbered 1 for the start, 2 for the end);
  /// answers 0. The errors of the class comment; an error while the wire is built leaves what
  /// was built in the built body.
  int RunOperator() override;

  // KyrWireOperatorExt_Checks.cpp.
  /// The base check, then, with a result body and a journal, the check of the extremities: each
  /// open wire of the result must have a creation item numbered 1 for its start vertex and 2
  /// for its end vertex (" *** CheckJournalOfExtremities *** FAILED on vertex " lines to `out`,
  /// the verdict "   JournalOfExtremities : OK" or "KO" to the status output); a failure gives
  /// 2.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The base dump, then the curves with their limits and orientations and the options asked.
  void Dump(KyrOrxOutput& out) override;
  /// The input record: the record of the base, then in one header of version 1: the version 2,
  /// the journal option, the tolerance, the curve block, the closure option and the semi-closure
  /// parameter behind its flag.
  void WriteInput(KyrOrxStream& stream) override;

 private:
  // KyrWireOperatorExt.cpp
  /// The curve as the extension keeps it: itself while it lives, null once it is being removed
  /// or nobody holds it any more.
  static KyrCurve* LiveCurve(KyrCurve* curve);
  void Init();
  void Deprecated() const;
  int Level(const char* name) const;
  /// Keeps the curves (as their live objects), the limits and the orientations, then makes the
  /// closure tests. `ownLimits`: each curve's own limits stand in for limits not given.
  void TakeCurves(int count, KyrCurve** curves, const KyrCrvLimits* limits,
                  const short* orientations, bool ownLimits);
  /// The limits of curve `i`: the ones kept, else the curve's own.
  KyrCrvLimits LimitsOf(int i) const;
  /// Whether `curve` closes on itself within the tolerance over `limits`.
  bool IsCurveClosed(KyrCurve* curve, const KyrCrvLimits& limits);
  /// Whether the chain's first curve and last curve meet within the tolerance.
  bool IsChainClosedAt(KyrCurve* first, const KyrCrvLimits& firstLimits, KyrCurve* last,
                       const KyrCrvLimits& lastLimits);
  /// Makes the orientations when none exist (computed along a chain, +1 for a single curve).
  void ComputeOrientations();
  KyrTopologicalOperator* CreateCleaner();

  // KyrWireOperatorExt_Run.cpp
  void MakeWire();
  void MakeChainOfEdges();
  void CloseChain();
  void MakeSingleCurveWire();
  /// One edge on `curve` between the ends of `limits` (its own limits when null), running along
  /// the orientation `orientations[i]`, which becomes that orientation times the curve's sense
  /// in its edge curve. The cells made are kept in the new-edge fields.
  void MakeNewEdge(KyrCurve* curve, const KyrCrvLimits* limits, short* orientations, int i);
  /// The edge curve that carries `curve`: the curve itself when it is an edge curve, else a new
  /// simple edge curve on it.
  KyrEdgeCurve* EdgeCurveOf(KyrCurve* curve);
  void CloseWireWithCurve(KyrBody* wireBody, KyrCurve* curve, short orientation);
  void ReportExtremities();
  void AppendEdge(KyrEdge* edge, short orientation);

  // KyrWireOperatorExt_Checks.cpp
  int CheckJournalOfExtremities(KyrOrxOutput& out);

  KyrEdge* newEdge_ = nullptr;
  KyrVertex* startVertex_ = nullptr;
  KyrMacroPoint* startMacroPoint_ = nullptr;
  KyrPointOnEdgeCurve* startPoint_ = nullptr;
  KyrVertex* endVertex_ = nullptr;
  KyrMacroPoint* endMacroPoint_ = nullptr;
  KyrPointOnEdgeCurve* endPoint_ = nullptr;
  std::vector<KyrCurve*> curves_;
  int curveCount_ = 0;
  /// Empty when no limits are kept.
  std::vector<KyrCrvLimits> limits_;
  /// Empty when no orientations are kept.
  std::vector<short> orientations_;
  bool hasSemiClosureParam_ = false;
  KyrCrvParam semiClosureParam_;
  int wireMade_ = 0;
  int singleCurveClosed_ = 0;
  int closureForced_ = 0;
  int infiniteAsked_ = 0;
  int edgeInfinite_ = 0;
  int singleCurveIsLine_ = 0;
  int chainClosed_ = 0;
};

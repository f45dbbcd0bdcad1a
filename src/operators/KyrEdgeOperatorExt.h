#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrCrvLimits.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCurve;
class KyrEdge;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;
class KyrTopOperator;

/// The older extension that turns one curve into a wire body of one edge between two vertices
/// at the ends of the limits, journaled as created from the curve. The wire operator's
/// extension does the same and more; the two forms that take no limits announce this on the
/// standard output.
///
/// Use: construction; RunOperator (the edge is made once); GetEdge and the result body;
/// destruction (the working body leaves the factory unless it became the result).
///
/// The edge lies on the curve itself when it is an edge curve, else on a new simple edge curve
/// over it; a curve on a surface also becomes the edge's support curve. A line used over its
/// maximal limits is a full line: its edge is infinite by its geometry.
///
/// The recording hooks are those of the operator extension: no dump, input record or output
/// check of the geometry-to-topology base.
///
/// Errors: KyrTopOpInError "TopOpInNull" ("KyrTopologicalOperators") for a null factory in the
/// form with limits and for a null curve in the form with a body; KyrTopOpIntError 16
/// "TopOpIntBadGeometry" at the run for a curve that no edge curve can carry. A run without
/// curve, working body or factory is a null report, builds nothing and answers 1.
class KyrEdgeOperatorExt : public KyrGeoToTopOperatorExt {
 public:
  /// On `factory` with the freeze mode and the journal given; `body` (may be null) becomes the
  /// result; the curve's own limits. Prints the deprecation banner.
  KyrEdgeOperatorExt(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// On `factory` with the topological data `data` and the limits given; a new body of the
  /// factory becomes the result (a failed creation is a null report).
  KyrEdgeOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrCurve* curve,
                     const KyrCrvLimits& limits);
  /// On `factory` (may be null) with the topological data `data`; `body` becomes the result;
  /// the curve's own limits. Prints the deprecation banner.
  KyrEdgeOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrCurve* curve,
                     KyrBody* body);
  /// Forgets the edge and the curve; the base removes the working body from the factory when
  /// it is not the result.
  ~KyrEdgeOperatorExt() override;
  KYR_DECLARE_POOL();

  /// The edge made (null before the run). With the freeze mode on, an edge still modifiable and
  /// a result body, the result body is completed for the owning operator first.
  KyrEdge* GetEdge();
  /// Declares the curve, when there is one, an input object (kind 33) of `op`, or of this
  /// extension without one.
  void RDOIAOO(KyrTopOperator* op);
  /// The curve kept (null for none).
  KyrCurve* GetCurve() const { return curve_; }
  /// The limits of the edge on the curve.
  const KyrCrvLimits& GetLimits() const { return limits_; }
  /// 1 when the curve is a line whose limits are its maximal limits.
  int IsFullLine() const { return fullLine_; }
  /// 1 once the edge is made.
  int IsEdgeMade() const { return made_; }

  /// Makes the edge unless it is made, then moves the working body's domains into the result
  /// body when there is another one, or makes the working body the result. Answers 0; 1 when
  /// there is nothing to build with (see the class comment).
  int RunOperator() override;

  /// The operator extension's dump, input record, output check and output dump.
  void Dump(KyrOrxOutput& out) override;
  void WriteInput(KyrOrxStream& stream) override;
  int CheckOutput(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;

 private:
  /// The common part of the constructors: the working body, the limits and the full-line test.
  /// `limits` null: the curve's own.
  void Init(KyrCurve* curve, const KyrCrvLimits* limits);
  /// The deprecation banner, on the standard output.
  static void Deprecated();
  /// The edge curve that carries the curve: itself when it is an edge curve, else a new simple
  /// edge curve on it.
  KyrEdgeCurve* EdgeCurveOf(KyrCurve* curve);
  /// Builds the wire of one edge in the working body and journals the edge's creation. Answers
  /// false, after a null report, when the curve, the working body or the factory is missing.
  bool MakeEdge();

  KyrEdge* edge_ = nullptr;
  KyrCurve* curve_ = nullptr;
  unsigned char made_ = 0;
  int fullLine_ = 0;
  KyrCrvLimits limits_;
};

#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPoint;
class KyrTopData;
class KyrTopOperator;
class KyrVertex;

/// The extension of the operator that turns one point into a body holding one vertex: a vertex
/// domain in space, with one vertex on a macro point that holds the point, journaled as created
/// from the point. A polyhedral point (type 0x9000003) given on an exact body is replaced by an
/// exact point at its coordinates; the journal still names the input point.
///
/// Use: construction; RunOperator (the vertex is made once, a second run only places the result
/// again); GetVertex and the result body; destruction (the built body leaves the factory unless
/// it became the result).
///
/// The point is kept while it lives (neither being removed nor without any reference).
///
/// Errors: KyrTopOpInError "TopOpInNull" ("KyrTopologicalOperators") at construction for a null
/// or dead point, and for a null factory in the form on topological data; the engine's internal
/// error 0x20011 at the run for an exact point on a polyhedral built body. A missing built body
/// or factory at the run is a null report, and the run builds nothing and answers 1.
class KyrVertexOperatorExt : public KyrGeoToTopOperatorExt {
 public:
  /// On `factory` with the freeze mode and the journal given; `target` (may be null) becomes
  /// the result.
  KyrVertexOperatorExt(KyrGeoFactory* factory, KyrPoint* point, KyrBody* target,
                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// On `factory` with the topological data `data`; no result before the run.
  KyrVertexOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrPoint* point);
  /// Forgets the vertex and the point; the base removes the built body from the factory when
  /// it is not the result.
  ~KyrVertexOperatorExt() override;
  KYR_DECLARE_POOL();

  /// The vertex made (null before the run). With the freeze mode on, a vertex still modifiable
  /// and a result body, the result body completes its freeze for the owning operator first.
  KyrVertex* GetVertex();
  /// The point kept (null for none).
  KyrPoint* GetPoint() const { return point_; }
  /// 1 once the vertex is made.
  int IsVertexMade() const { return vertexMade_; }
  /// Declares the point an input object (kind 32) of `op`, or of this extension without one.
  void RDOIAOO(KyrTopOperator* op);

  /// Makes the vertex unless it is made, places the result and, at the level of the advanced
  /// warnings, registers the built body for the over-model-size check. Answers 0; 1 when there
  /// is no built body or factory to build with (see the class comment for the errors).
  int RunOperator() override;

  /// Polyhedral inputs are accepted, alone or mixed with exact ones.
  bool Is_PolyInputs_Allowed() override { return true; }
  bool Is_MixedPolyExactInputs_Allowed() override { return true; }

  /// The base dump, then whether the built body ("Input body(T<tag>) is ...") and the point
  /// ("Input point(T<tag>) is ...") are "polyhedral" or "exact".
  void Dump(KyrOrxOutput& out) override;
  /// The input record: the record of the base, then in one header of version 1: the version 2
  /// ("iVersion"), the journal option, the tolerance ("iTolerance"), whether there is a point
  /// and, when there is one, its persistent tag.
  void WriteInput(KyrOrxStream& stream) override;

 private:
  /// `point` while it lives, else null.
  static KyrPoint* LivePoint(KyrPoint* point);
  /// The common part of the constructors.
  void Init(KyrPoint* point);
  /// Builds the vertex domain and its vertex in the built body and journals the creation.
  /// Answers false, after a null report, when there is no built body or factory.
  bool MakeVertex();

  KyrVertex* vertex_ = nullptr;
  KyrPoint* point_ = nullptr;
  int vertexMade_ = 0;
};

#pragma once

#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrEdge;
class KyrExtTopMaxIsoMoveCalculator;
class KyrFace;
class KyrGeoFactory;
class KyrLoop;
class KyrMoveSimulatorHelper;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;

/// The maximal isotopological move of a set of faces of a body (the mobile faces) moved rigidly
/// along an axis: how far they may move along the axis and against it before the body's
/// topology would have to change (a moving face meets a part of the body that is not its
/// neighbour, or one of its loops degenerates against the faces around it).
///
/// The mobile faces are sorted into outward faces (their oriented normal points along the axis),
/// inward faces (against it) and neutral faces (planar faces exactly perpendicular to it, which
/// limit nothing); a non-planar face is split by its reflect line and its pieces take its place.
/// Every geometric question goes through the helper (KyrMoveSimulatorHelper), which the
/// calculator owns. Results: GetMaxComputedDisplacements, the move along the axis (the largest
/// double when nothing limits it) and the move against it (negated: zero or negative, the
/// largest double negated when nothing limits it). No result body, no journal for the caller.
///
/// Errors: every broken precondition raises the engine's internal error (0x2000d); an error of
/// a helper operation passes through after the bodies of the current step are removed from the
/// factory, except in the reflect-line computation, which prints a banner and goes on without
/// reflect lines. An error of a run is thrown again with the source "KyrTopMaxIsoMoveCalculator".
class KyrTopMaxIsoMoveCalculator : public KyrTopOperator {
 public:
  /// The calculator of the move of `faces` of `body` along `axis` (stored as given), owning
  /// `helper`. An empty face list raises the engine's internal error.
  KyrTopMaxIsoMoveCalculator(KyrMoveSimulatorHelper* helper,
                             KyrExtTopMaxIsoMoveCalculator* extension, KyrGeoFactory* factory,
                             KyrTopData* data, const KyrListPtrKyrFace& faces, KyrBody* body,
                             const KyrMathDirection& axis);
  /// Releases the local data, journal and face lists, then frees the helper.
  ~KyrTopMaxIsoMoveCalculator() override;

  /// The moves along (`along`) and against (`against`) the axis; a null pointer raises the
  /// engine's internal error.
  void GetMaxComputedDisplacements(double* along, double* against) const;
  /// The stored axis.
  KyrMathDirection GetDisplacementAxis() const { return axis_; }
  /// The mobile faces.
  const KyrListPtrKyrFace& GetMobileFaces() const { return *mobileFaces_; }
  /// The body of the mobile faces.
  KyrBody* GetInputBody() const { return body_; }
  /// The faces of the last sorting (null before it).
  const KyrListPtrKyrFace* GetOutwardFaces() const { return outwardFaces_; }
  const KyrListPtrKyrFace* GetInwardFaces() const { return inwardFaces_; }
  const KyrListPtrKyrFace* GetNeutralFaces() const { return neutralFaces_; }

  /// The input body, the mobile faces and the direction of movement.
  void Dump(KyrOrxOutput& out) override;
  /// Dump, then the two moves.
  void DumpOutput(KyrOrxOutput& out) override;
  /// Hands the stream to the extension's input section.
  void WriteInput(KyrOrxStream& stream) override;
  // The output record (KyrTopMaxIsoMoveCalculator.cpp).
  /// Hands the stream to the extension's output sections (the common one, then the moves).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common output section as the reference (owned by the caller), then the extension's
  /// reference moves.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The run (the extension's RunOperator hands it here): sorts the faces, then bounds the moves
  /// of the outward and inward faces. Answers 0.
  int RunOperator();

  /// For each face of `faces` (with its body in `bodies`, lists of one length): the limit towards
  /// the inside of the shell, along `direction`, lowers `limit`; `limitingFace` (may be null)
  /// receives the face that set it.
  void SolveMaxPossibleDistanceTowardsInsideShell(const KyrListPtrKyrFace& faces,
                                                  const KyrListPtrKyrBody& bodies,
                                                  const KyrMathDirection& direction, double& limit,
                                                  KyrFace** limitingFace = nullptr);
  /// The same towards the outside of the shell.
  void SolveMaxPossibleDistanceTowardsOutsideShell(const KyrListPtrKyrFace& faces,
                                                   const KyrListPtrKyrBody& bodies,
                                                   const KyrMathDirection& direction, double& limit,
                                                   KyrFace** limitingFace = nullptr);
  /// One face of SolveMaxPossibleDistanceTowardsInsideShell.
  void UpdateMaxPossibleDistanceTowardsInsideShell(KyrFace* face, KyrBody* faceBody,
                                                   const KyrMathDirection& direction, double& limit,
                                                   KyrFace** limitingFace);
  /// One face of SolveMaxPossibleDistanceTowardsOutsideShell.
  void UpdateMaxPossibleDistanceTowardsOutsideShell(KyrFace* face, KyrBody* faceBody,
                                                    const KyrMathDirection& direction,
                                                    double& limit, KyrFace** limitingFace);

  // KyrTopMaxIsoMoveCalculator_Neighbour.cpp
  /// The largest move of `face` along `direction` before one of its loops degenerates against
  /// the faces around it; the largest double when no loop limits it.
  double GetNeighbourDistance(KyrFace* face, const KyrMathDirection& direction);
  double GetNeighbourDistance_ForLoopOf3Edges(KyrFace* face, KyrLoop* loop,
                                              const KyrMathDirection& direction);
  double GetNeighbourDistance_ForLoopOfMoreThan3Edges(KyrFace* face, KyrLoop* loop,
                                                      const KyrMathDirection& direction);
  /// The opposite vertex and adjacent face of each edge of the triangle `loop` (new lists).
  void GetOrderedVertexFaceList(KyrFace* face, KyrLoop* loop, KyrListPtrKyrCell*& vertices,
                                KyrListPtrKyrFace*& faces);
  /// The edges of `loop` in walking order and the faces across them (new lists).
  void GetOrderedEdgeFaceList_ForOneLoop(KyrFace* face, KyrLoop* loop, KyrListPtrKyrEdge*& edges,
                                         KyrListPtrKyrFace*& faces);
  /// The same for every loop of `face`, loop after loop.
  void GetOrderedEdgeFaceList_ForAllLoops(KyrFace* face, KyrListPtrKyrEdge*& edges,
                                          KyrListPtrKyrFace*& faces);
  /// The edges of `loop` and, for each, the body of the faces opposite to it (null when none).
  void GetOrderedListBodiesOpp(KyrFace* face, KyrLoop* loop, KyrListPtrKyrEdge*& edges,
                               KyrListPtrKyrBody*& bodies);
  /// Each body of `bodies` extruded along `direction` from 0 to 500 (a new list; null for an
  /// empty list).
  KyrListPtrKyrBody* GetListExtrudedBody(const KyrListPtrKyrBody& bodies,
                                         const KyrMathDirection& direction);
  /// The union of the solid and the hybrid intersections of `a` and `b`.
  KyrBody* GetCompleteIntersectionBody(KyrBody* a, KyrBody* b);
  /// GetCompleteIntersectionBody pair by pair (a new list; null for empty lists).
  KyrListPtrKyrBody* IntersectBodiesList_OneToOne(const KyrListPtrKyrBody& first,
                                                  const KyrListPtrKyrBody& second);
  /// The smallest distance along the axis from first[i] to second[i] over the pairs where both
  /// exist (0 for empty lists); `index` (may be null) receives the 1-based position.
  double GetMinDistBetweenBodiesList_2By2(const KyrListPtrKyrBody& first,
                                          const KyrListPtrKyrBody& second, int* index = nullptr);

  // KyrTopMaxIsoMoveCalculator.cpp, used by the neighbour distance and the tests.
  /// The distance along the axis from `b1` to the hybrid (or solid) intersection of `b2` and
  /// `b3`; the largest double when they do not meet.
  double GetMaxPossibleDistance_ForHybIntersect(KyrBody* b1, KyrBody* b2, KyrBody* b3);
  double GetMaxPossibleDistance_ForDynSolidBoolean(KyrBody* b1, KyrBody* b2, KyrBody* b3);
  /// The union of the non-null bodies of `bodies`, in order.
  KyrBody* UnionizeBodies(const KyrListPtrKyrBody* bodies);
  /// Sorts `faces` into the outward, inward and neutral lists.
  void CategorizeFacesListOutwardInward(const KyrListPtrKyrFace* faces,
                                        const KyrMathDirection& axis);
  void CategorizeOneFaceOutwardInward(KyrFace* face, const KyrMathDirection& axis);
  /// The two sides of `face` split by its reflect line for `axis` (side 1 into `sideA`, -1 into
  /// `sideB`).
  void SplitFace_ByReflectLine(KyrFace* face, const KyrMathDirection& axis, KyrBody** sideA,
                               KyrBody** sideB);
  /// The vertices of the loops of `face`, each once, in walking order.
  void GetAllNonFullVerticesBoundingAFace(KyrFace* face, KyrListPtrKyrCell& vertices);
  /// The input body's edges with neither vertex on `face`'s loops.
  void GetListOtherEdges(KyrFace* face, KyrListPtrKyrCell& edges);
  /// One body of those edges; null when there are none.
  KyrBody* GetBodyOtherEdges(KyrFace* face);
  /// One body of the input body's faces that touch none of `face`'s loop vertices.
  KyrBody* GetBodyDupl(KyrFace* face);
  /// The distance from `part` to the extremum of the input body along `direction`.
  double GetBodyExtremumMaxDistance(KyrBody* part, const KyrMathDirection& direction);
  /// Removes `body` from the factory (nothing for null).
  void RemoveBody(KyrBody* body);
  /// The local topological data of the last run (null before it).
  KyrTopData* GetLocalTopData() const { return localData_; }

 protected:
  /// One body holding every cell of `cells` (null for an empty list).
  static KyrBody* CreateOneBodyForAllCells(KyrGeoFactory* factory, KyrTopData* data,
                                           const KyrListPtrKyrCell& cells);
  static KyrBody* CreateOneBodyForAllFaces(KyrGeoFactory* factory, KyrTopData* data,
                                           const KyrListPtrKyrFace& faces);
  /// One body per non-null cell, in order (a new list; null for an empty list).
  static KyrListPtrKyrBody* CreateOneBodyForEachCell(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrCell& cells);
  static KyrListPtrKyrBody* CreateOneBodyForEachEdge(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrEdge& edges);
  static KyrListPtrKyrBody* CreateOneBodyForEachFace(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrFace& faces);

 private:
  // The factory of the calculator (a null factory raises the internal error).
  KyrGeoFactory* Factory() const;
  // The orientation of `face` in its shell of the input body (1 or -1, else the internal error).
  short OrientationInShell(KyrFace* face) const;
  // Removes every body of `bodies` and deletes the list.
  void RemoveBodies(KyrListPtrKyrBody* bodies);
  // The distance along the axis from `body` to `meet`, which is removed on every path (DBL_MAX
  // for a null `meet`: the bodies did not meet).
  double DistanceAlongAxisToMeet(KyrBody* body, KyrBody* meet);

  KyrMoveSimulatorHelper* helper_ = nullptr;
  KyrListPtrKyrFace* mobileFaces_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrMathDirection axis_;
  KyrListPtrKyrFace* outwardFaces_ = nullptr;
  KyrListPtrKyrFace* inwardFaces_ = nullptr;
  KyrListPtrKyrFace* neutralFaces_ = nullptr;
  KyrOrxJournalList* localJournal_ = nullptr;
  KyrTopData* localData_ = nullptr;
  double maxAlong_;
  double maxAgainst_;
};

#pragma once

#include <functional>

#include "KyrTopologicalOperator.h"

class KyrBody;
class KyrSubdParameters;
class KyrVqBody;
class KyrDomain;
class KyrWire;
class KyrCrvParam;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrLoop;
class KyrShell;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrSurParam;
class KyrTopData;
class KyrVertex;
class KyrEdgeCurve;
class KyrMapX;
class KyrMathDirection;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrRawColldouble;

/// The boolean toolbox under the name the boolean operators use: KyrTopologicalOperator with the
/// journal catch-up, the process-wide thread count and the loop of an edge in a face.
///
/// SetMultiThreadMode changes a process-wide count of the platform: like the toolbox, it is not
/// re-entrant across threads.
///
/// Errors: RetrieveLoop raises the engine internal error 0x2000d on a broken invariant;
/// RattrapJournal raises nothing of its own.
class KyrTopBooleanOperator : public KyrTopologicalOperator {
 public:
  /// The toolbox's older form: reports into `journal`, creates in `creationBody`.
  KyrTopBooleanOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrBody* creationBody);
  /// The toolbox's newer form with `data` and no fast-run context.
  KyrTopBooleanOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody);
  ~KyrTopBooleanOperator() override;

  /// The class's meta-class, made on first use over that of KyrTopologicalOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopBooleanOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Catches `journal` up with the faces of `result`: a result face the journal only maps to
  /// itself (and that lies in `reference` when one is given) is reported created from itself;
  /// items of modification, subdivision, keep (and absorption when `keepAbsorption` is 0) whose
  /// old objects hold a result face become creations, and the other faces they consumed, when
  /// the journal gives them no other image, are reported deleted. Nothing for a null journal or
  /// result.
  static void RattrapJournal(KyrOrxJournalList* journal, KyrBody* result, KyrBody* reference,
                             unsigned char keepAbsorption);
  /// The same with the journal and configuration of `data`: from the level of
  /// "RattrapJournal_KeepOnNonModifiedFace" on, result faces the journal does not mention are
  /// reported kept instead of created from themselves; from the level of "SplitJournal" on only
  /// when they lie in `reference`, which must then be given. Nothing when the data, its journal
  /// or its configuration is missing.
  static void RattrapJournal(KyrTopData* data, KyrBody* result, KyrBody* reference,
                             unsigned char keepAbsorption);

  // KyrSubdPointPositionInside.cpp
  /// A parameter of a point inside `face`, computed by its engine face in a subdivision session
  /// of its own: true when one was found (`parameter` then holds it), false otherwise (the
  /// parameter as the engine face left it) and for a null face (a null report). Engine internal
  /// error for a face without live engine face.
  bool ReturnPointInside(KyrFace* face, KyrSurParam& parameter);

  /// Sets the platform's process-wide number of threads to `count`, or to the processor count
  /// when `count` is -1; any other value is passed on as it is.
  static void SetMultiThreadMode(int count);
  /// 0, whatever was set.
  static int GetMultiThreadMode();

  /// A new vertex at `surface` on `face` (on `edge` at `curve` when both are given) in the
  /// operator's creation body, held by a new vertex-in-volume domain, given back in `vertex`;
  /// `body` is the body of the face. A missing face, body or engine face raises 0x2000d.
  void LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face, const KyrCrvParam* curve,
                          KyrEdge* edge, KyrBody* body, KyrVertex*& vertex);
  /// Does nothing; `vertex` is left as it is.
  void LayDownPointOnEdge(const KyrCrvParam* param, KyrEdge* edge, KyrBody* body,
                          KyrVertex*& vertex);
  /// The loop of `face` that `edge` bounds. Internal error 0x2000d when either is missing or has
  /// no engine occurrence, when the edge bounds no loop of the face or bounds it in two loops.
  KyrLoop* RetrieveLoop(KyrEdge* edge, KyrFace* face);

  // Relimitation of a body by another body (src/editing/KyrSubdRelimitBody.cpp). Mode 1 keeps
  // what lies inside the relimiting body, -1 what lies outside.
  /// `relimited` relimited by `relimiting` through the relimit-body operation of the operators
  /// library (KyrTopOperItf, entry "GetTopOperItfImpl" of "KyrTopologicalOperators"), handed
  /// the factory, a copy of the operator's topological data, both bodies, `mode` and the
  /// no-simplification switch. A missing library is the model's internal error; platform errors
  /// pass with this source position.
  KyrBody* RelimitBody(KyrBody* relimiting, KyrBody* relimited, int mode);
  /// The relimitation itself: each kind of domain of `relimited` (volumes, shells, wires,
  /// isolated vertices) cut by each kind of domain of `relimiting` with the operation that fits
  /// the pair, the partial results united into one body (null when nothing stays). Both bodies
  /// are required (engine internal error 0x2000d). With a freeze mode set, the result is
  /// completed and frozen and the unused objects made meanwhile are cleaned. An error has its
  /// text written to the trace output and is thrown again.
  KyrBody* RelimitBodyInternal(KyrBody* relimiting, KyrBody* relimited, int mode);
  /// The single-dimension parts of `body`: its volume, shell, wire and vertex domains. A body
  /// of one dimension gives itself; otherwise a new body of the factory per dimension present
  /// receives those domains (location 3); null for a dimension without domain. No factory, no
  /// body or a domain of another dimension: the engine internal error 0x2000d.
  void GetRegularBodies(KyrBody* body, KyrBody*& volumes, KyrBody*& skins, KyrBody*& wires,
                        KyrBody*& vertices);
  /// The intersection of the skins of `first` and `second`, its cuttings activated; null when
  /// none. Both required (0x2000d).
  KyrBody* SkinsRelimitSkins(KyrBody* first, KyrBody* second);
  /// The pieces of the wires of `wires` cut by the shells of `skins`, added to the operator's
  /// accumulated body (made on first need, held with a reference), which is answered. Both
  /// required (0x2000d).
  KyrBody* SkinsRelimitWires(KyrBody* skins, KyrBody* wires);
  /// Adds to `accumulated` (made from the intersection when null) the intersection of `wire` of
  /// `wireBody` with `shell` of `skinBody`. The shell (dimension 2) and the wire (dimension 1)
  /// are required (0x2000d).
  void SkinRelimitWire(KyrBody*& accumulated, KyrBody* skinBody, KyrShell* shell, KyrBody* wireBody,
                       KyrWire* wire, unsigned char keepActivation);
  /// The union of `first` and `second`: the first that is not frozen receives the domains of
  /// the other (location 3), a new body (object mode 8) when both are; a missing body gives the
  /// other. With `remove` the absorbed body leaves the factory.
  KyrBody* UniteBodies(KyrBody* first, KyrBody* second, unsigned char remove);
  /// The same over five bodies (null ones left out, a body given twice counted once).
  KyrBody* UniteBodies(KyrBody* a, KyrBody* b, KyrBody* c, KyrBody* d, KyrBody* e,
                       unsigned char remove);
  /// Reports deleted in `journal` every edge that bounds a face of `result` exactly twice with
  /// opposite orientations and that a journal item lists among its last objects. The two uses
  /// are the edge's engine occurrences on the face: another number of them writes a trace and
  /// raises the engine internal error 0x2000d.
  void CorrectJournalOfEdgesTwiceInLoop(KyrBody* result, KyrOrxJournalList* journal);
  /// The operator's accumulated body of SkinsRelimitWires (null when none).
  KyrBody* GetAccumulatedBody() const { return accumulated_; }

  // KyrTopBooleanOperator_Compatible.cpp
  /// A new body, made in the operator's factory, in which the cells of `first` and `second`
  /// are made compatible (the compatible fusion's pairwise step); the operator's journal
  /// receives the items. Failures raise platform errors (operation errors as KyrTopOpInError).
  /// Null when the fused body has no domain. The same body twice, or a missing one, is the
  /// engine internal error (0x2000d); after any other failure the new body is gone from the
  /// factory, the operands are cleaned of engine data and the error is thrown again.
  KyrBody* Compatible(KyrBody* first, KyrBody* second);
  /// A copy in `reference` of `shell` (a shell of `work`) whose faces lose their full domains,
  /// made in a subdivision session of its own on the operator's configuration and journal, with
  /// the shell's vertices in face activated for the call; null when no face held any. `toRemove`
  /// and `removed` (may be null) go to the engine's cleaning (KyrVqShell::CleanFullInShell).
  /// A missing argument, or a body or shell of no model of this library, is the engine's
  /// internal error (0x2000d). (KyrTopBooleanOperator_FullCleaner.cpp)
  KyrShell* FullCleanerForShell(KyrShell* shell, KyrBody* work, KyrBody* reference,
                                KyrListPtrKyrCell* toRemove, KyrListPtrKyrCell* removed);
  /// A new body, made in the operator's factory, holding the intersection of `first` and
  /// `second` for bodies without volume domain (the road the compatible fusion shares, with the
  /// engine's body intersection as its join), always frozen; null when it has no domain. The
  /// journal treatment of the fusion does not run (KyrTopBooleanOperator_Compatible.cpp).
  KyrBody* IntersectBodies(KyrBody* first, KyrBody* second);

  // Activation of the operand bodies (KyrSubdBooleanActivation.cpp).
  /// Makes `b1` and `b2` active together in a subdivision session of its own, replacing `b1`
  /// (and `d1`, its domain, may be null) by a full duplicate when they share cells; both end
  /// completed and frozen. With `cellsIn` and `cellsOut` (both or neither) they receive each
  /// touched cell of the first operand and its duplicate. Answers 1 when `b1` was replaced,
  /// else 0; 0 for a null body. Internal error 0x2000d for lists given singly.
  int ActivateBodies(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                     KyrListPtrKyrCell* cellsIn, KyrListPtrKyrCell* cellsOut);
  /// Activates, disjointly, the domains of `b1` and `b2` inside the creation body; a missing
  /// body is a null report.
  void ActivateBodiesInSession(KyrBody* b1, KyrBody* b2);
  /// ActivateBodies in a journal of its own; when `b1` was replaced, the operator's journal
  /// receives each edge of the duplicated wire (of every wire of the new body when `d1` is no
  /// wire) as made from its source edge, and the wire's free ends as kept or made from their
  /// sources (`logExtremities` 1 or more), else from the extreme edges with the information 1
  /// (start) or 2 (end). A platform error makes the answer 0 and is thrown again.
  int ActivateBodiesAndJournal(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                               int logExtremities);

  // Lying-on transfer and lying-on points (KyrTopBooleanOperator_LyingOn.cpp).
  /// Moves the intersection vertices and edges of the vertices and edges of `lying` that lie on
  /// cells of `oldCells` (of `oldBody`), or on their border cells, onto the matching engine
  /// occurrences of the images `images` (parallel to `oldCells`, in `newBody`). A cell of
  /// `lying` that is neither a vertex nor an edge, a missing argument, or a container, target or
  /// image of an unexpected kind: 0x2000d (the occurrences moved before stay moved).
  void TransfertLyingOn(KyrBody* lying, KyrListPtrKyrCell& oldCells, KyrBody* oldBody,
                        KyrListPtrKyrCell& images, KyrBody* newBody);
  /// Appends to `points` (each once) the points on which the intersection vertices of `vertex`
  /// rest. A missing vertex, implementation or point: 0x2000d.
  void RetrieveLyingOnOrCuttingPoint(KyrVertex* vertex, KyrListPtrKyrPoint& points);

  // Scar of a shell (KyrTopBooleanOperator_Scar.cpp).
  /// Adds `edge` to the scar of `shell` (KyrVqEdge::AddInScar). A missing argument or one that
  /// does not resolve into its implementation: the engine internal error 0x2000d.
  void AddInScar(KyrShell* shell, KyrEdge* edge);

  // Face confusion body (KyrTopBooleanOperator_FaceConfusion.cpp).
  /// A new body of the operator's factory in which the faces of `second` that the wire edges
  /// of `first` run along (KyrSubdBuildFaceConfusion::RetrieveConfusedFaces) stand, as new
  /// faces on their supports joined into shells, together with the domains of `first` other
  /// than its wires and the wires that keep an edge along no such face (cells shared). The
  /// operator's journal receives each new face as created from the face of `second` it stands
  /// for, and the deletion of every new edge that bounds more than one new face; with the
  /// freeze setting not 0 the body is completed and frozen. Answers `first` itself when no face
  /// is confused, and null after a null report for a missing body, factory or piece. A
  /// platform error has its text written to the trace output and is thrown again; the new
  /// body, when made, stays in the factory.
  KyrBody* BuildFaceConfusion(KyrBody* first, KyrBody* second);
  /// 1 when an edge of the wires of `first` runs along a face of `second`, else 0. Both bodies
  /// are required (the engine internal error 0x2000d).
  int IsInterBodyRelimitingAConfusionOn(KyrBody* first, KyrBody* second);

  // Degenerate wire projection and vertex flattening (KyrTopBooleanOperator_WireProjection.cpp).
  /// Records that `edge` of `wire`, projected onto `face`, collapses onto the intersection vertex
  /// that `vertex` has on the face's surface (the last one in the vertex's occurrence order): a
  /// degenerate projection result of the edge's bounding edge in the wire, with `direction` (may
  /// be null), made in a subdivision session of its own on the creation body and the journal.
  /// Missing arguments, implementations or engine objects, and a face whose bounding face has
  /// both side shells or none, raise the engine internal error 0x2000d.
  void InsertDegenerateWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face,
                                      KyrVertex* vertex, const KyrMathDirection* direction);
  /// Flattens `vertex` into `face` (KyrVqVertex::FlattenFace). Missing arguments or
  /// implementations raise 0x2000d.
  void FlattenVertexInFace(KyrVertex* vertex, KyrFace* face);

  // Relimitation and report steps (KyrTopBooleanOperator_RelimitReport.cpp).
  /// Relimits `curve`, lying on `face1` (along `pcurve1`) of `body1` and on `face2` (along
  /// `pcurve2`) of `body2`, against both faces; the model edges and vertices made are appended
  /// to `edges` and `vertices`. Inconsistent inputs raise 0x2000d.
  void RelimitCurveOnFaces(KyrEdgeCurve* curve, KyrPCurve* pcurve1, KyrPCurve* pcurve2,
                           KyrFace* face1, KyrFace* face2, KyrBody* body1, KyrBody* body2,
                           KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices);
  /// Relimits on `face` the projection of `edge` of `wire` (along `pcurve` and `curve` from
  /// `start` to `end`): a new intersection edge of the creation body, journalled as created from
  /// the edge and the face, onto which the edge projects through `mapping` (with `direction`,
  /// may be null, and `mode` as the projection's orientation, 1 or -1) or, without mapping,
  /// whole; the face keeps what lies inside it. The model edges and vertices kept are appended to
  /// `edges` and `vertices`, and from the level of "Orx_Versionning_Project_NewDistanceComputation"
  /// on each kept edge's distance to the wire edge to `distances` (may be null). Missing
  /// arguments, an edge that is not in the wire, a face whose engine face bounds both or no
  /// shell side and a p-curve off the face's support raise 0x2000d before a session opens.
  void RelimitWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrPCurve* pcurve,
                             KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                             KyrPointOnEdgeCurve* end, const KyrMathDirection* direction,
                             short mode, const KyrMapX* mapping, KyrListPtrKyrEdge& edges,
                             KyrListPtrKyrVertex& vertices, KyrRawColldouble* distances);
  /// Reports `edge` onto `shell` of `body` (KyrVqEdge::ReportOnEdge) in a subdivision session
  /// carrying the operator's journal and reporting switches. Missing arguments or
  /// implementations raise 0x2000d.
  void ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge);
  /// Whether `shell1` (of `body1`) lies entirely on `shell2` (of `body2`), by a shell/shell
  /// topology intersection in a scratch body: 1 totally confused, 2 they intersect without
  /// being totally confused, 0 they do not intersect, -1 the test did not run.
  int IsTotallyConfused(KyrBody* body1, KyrShell* shell1, KyrBody* body2, KyrShell* shell2);
  /// Reports `vertex` of `body` (KyrVqVertex::ReportOnVertex) in a subdivision session carrying
  /// the operator's journal and reporting switches. Missing arguments or implementations raise
  /// 0x2000d.
  void ReportOnVertex(KyrBody* body, KyrVertex* vertex);

  // Confusion transfer (KyrTopBooleanOperator_TransferConfusedIE.cpp).
  /// Moves the intersection edge confused with the occurrence of `edge` in `face1` onto the
  /// occurrence of `edge` in `face2`, with the relative orientation of the two. Nothing when the
  /// occurrence in `face1` carries no live intersection edge; every check is made before a link
  /// changes (engine internal error 0x2000d).
  void TransferConfusedIEFromFace(KyrEdge* edge, KyrFace* face1, KyrFace* face2);

 private:
  /// Holds `body` as the accumulated body (a reference taken, the previous one released).
  void SetAccumulatedBody(KyrBody* body);
  KyrBody* accumulated_ = nullptr;
  /// Runs `report` in a subdivision session of its own whose parameters carry the creation body
  /// as the container of what the engine makes, the operator's journal, reporting switches and
  /// configuration; `body`'s inverse links are made first (named `name`) when it has none.
  void RunReport(KyrVqBody* body, const char* name,
                 const std::function<void(KyrSubdParameters*)>& report);

  void ReportCreationOnDuplicatedBody(KyrBody* body, KyrOrxJournalList* journal, int mode);
  void ReportCreationOnDuplicatedDomain(KyrWire* wire, KyrOrxJournalList* journal, int mode);
  void LogDuplicatedExtremities(KyrWire* wire, KyrOrxJournalList* journal);
  /// The road of Compatible (`intersect` 0) and IntersectBodies (1)
  /// (KyrTopBooleanOperator_Compatible.cpp).
  KyrBody* UnionOrIntersection(KyrBody* b1, KyrBody* b2, unsigned char intersect);
};

/// A new boolean toolbox on the newer constructor, null when it cannot be allocated.
KyrTopBooleanOperator* KyrCreateTopBooleanOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrBody* creationBody);

#pragma once

#include <cstdint>

#include "KyrSubdOccurence.h"

class KyrCrvParam;
class KyrCurve;
class KyrError;
class KyrGeometry;
class KyrMathBox;
class KyrMathPoint;
class KyrPoint;
class KyrPointOnEdgeCurve;
class KyrSurParam;
class KyrSubdArrayBoundingVertexP;
class KyrSubdArrayIntersectionVertexP;
class KyrVqEdge;
class KyrVqLoop;
class KyrVqVertex;
class KyrVqWire;

/// The engine vertex, the occurrence of dimension 0: the base of bounding, confusion-limit and
/// intersection vertices and of vertices in faces. It rests on a geometric point (its support
/// point) and may belong to a class, the model vertex that stands for every engine vertex found
/// to be the same point. Its contents of the same dimension are the intersection vertices placed
/// at it.
///
/// State: the class (a model vertex, one reference held while set; the vertex is then also
/// registered as lying weakly on the model edge domain it lies on, when it has one) and the
/// support point (one reference held while set, with a weak topological link from the point to
/// the vertex). Both change only through SetClass and SetSupportPoint, which release the old link
/// before taking the new one; the destructor only clears them (PreDeleteClean releases).
///
/// Allocation: the occurrence pool. Errors: a broken precondition raises the engine internal error
/// 0x2000d; an operation that this kind of vertex does not offer raises 0x20002.
class KyrSubdVertex : public KyrSubdOccurence {
 public:
  /// A vertex without class and without support point.
  KyrSubdVertex();
  /// A vertex on `point` (may be null), set through SetSupportPoint.
  explicit KyrSubdVertex(KyrPoint* point);
  /// Clears the class and the support point without releasing them.
  ~KyrSubdVertex() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xFF000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVertex".
  const char* IsA() const override;
  /// 0.
  int GetDimension() const override;
  /// The class (the model vertex), null when none.
  KyrVqCell* GetClass() const override;
  /// The class, as GetClass.
  KyrVqCell* RetrieveClass() override;

  // ---- Links (the model's setters of an engine vertex) -----------------------------------

  /// Makes `vertex` (may be null) the class. Nothing when it is the class already. Otherwise the
  /// old class, when set, loses the weak lying-on registration of this vertex (when the vertex
  /// lies on a model edge domain) and one reference; the new class, when set, gains one
  /// reference and the registration.
  void SetClass(KyrVqVertex* vertex);
  /// The class as a model vertex, null when none.
  KyrVqVertex* GetVqVertex() const { return class_; }
  /// Makes `point` (may be null) the support point. Nothing when it is the support point already.
  /// Otherwise the old point loses its weak topological link to this vertex and one reference;
  /// the new one gains a reference and the link. An intersection vertex then drops what it caches
  /// from its point.
  void SetSupportPoint(KyrPoint* point);
  /// The support point, null when none.
  KyrPoint* GetSupportPoint() const { return supportPoint_; }

  // ---- Occurrence operations of a vertex --------------------------------------------------

  /// The RetrieveShell of the support occurrence; without one, a vertex in a face asks its face;
  /// null when neither exists.
  KyrVqShell* RetrieveShell() override;
  /// Both shells null; then, when the support occurrence (GetSupportOccurence) exists, its
  /// RetrieveShells fills them.
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;
  /// Forwards to `treated`'s IsSeparatedByVertex with this vertex (`treated` must be set, else
  /// 0x2000d).
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// Writes and answers what `other` (which must be live, else 0x2000d) answers to
  /// IsPositionnedByVertex with this vertex.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// Forwards to `other`'s IsIntersectedByVertex with this vertex; `other` must be live.
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override;
  /// Two vertices that stand for the same point: a pair of twin intersection vertices, one
  /// placed at each, when the factory resolution is strictly greater than the distance of the
  /// two classes.
  void IsIntersectedByVertex(KyrSubdVertex* vertex, KyrSubdArrayOccurenceP& results) override;
  /// Nothing is added; the vertex's own position against `edge` must be neither 1 nor 3.
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// Projects the vertex on `face` (box on its support, resolution only); a face surface then
  /// records that it has cuttings.
  void IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results) override;
  /// The vertex's image on `edge`: an intersection vertex made on the edge's own curve, or a
  /// deposit of the vertex's point; a multi-confused vertex makes every result multi-confused.
  void IsProjectedXYZOnParametricEdge(KyrSubdEdge* edge, KyrSubdBoolean deposit,
                                      KyrSubdBoolean duplicateClass,
                                      KyrSubdArrayOccurenceP& results) override;
  /// The points of `face`'s surface that coincide with the vertex, as intersection vertices
  /// positioned against the face.
  void IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox* box, KyrSubdBoolean strict,
                            KyrSubdArrayOccurenceP& results,
                            KyrSubdArrayIntersectionVertexP* cuttings,
                            KyrSubdBoolean required) override;
  /// The surface of the vertex's curve (GetCurve, a curve drawn on a surface); a missing curve or
  /// surface raises 0x2000d.
  KyrSurface* RetrieveSurface() override;
  /// VisuVertex with the colour, between the activation and deactivation of implicit debug
  /// events.
  void Visu(int red, int green, int blue) override;
  /// Copies the support point (its clone) and the class (its clone's model vertex) of a bounding
  /// or intersection vertex `source`; a null source does nothing.
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  /// Drops the support point and leaves the class (always TRUE).
  KyrSubdBoolean IsolateCleaner() override;

  // ---- Vertex operations, in table order -------------------------------------------------

  /// The support point when it is a point on an edge curve: raises 0x20002 here (the kinds that
  /// rest on an edge curve answer it).
  virtual KyrPointOnEdgeCurve* GetPOEC();
  /// The vertex's own geometric point: null here.
  virtual KyrPoint* GetPoint();
  /// The wire of the edge the vertex lies on, or null: raises 0x20002 here.
  virtual KyrVqWire* RetrieveEdgeDomainLink(int flag);
  /// The loop of the edge the vertex lies on, or null: raises 0x20002 here.
  virtual KyrVqLoop* ReturnLoop();
  /// The curve the vertex's point on edge curve lies on: raises 0x20002 here.
  virtual KyrCurve* GetCurve();
  /// The curve of the edge the vertex lies on: raises 0x2000d here.
  virtual KyrCurve* RetrieveSupportCurve();
  /// Writes the vertex's parameter on its curve: raises 0x20002 here.
  virtual void GetParamOnCurve(KyrCrvParam& param);
  /// Writes the coordinates of the support point into `point` and answers null (no error
  /// object). A vertex without support point raises 0x2000d.
  virtual KyrError* GetMathPoint(KyrMathPoint& point);
  /// The occurrence the vertex rests on (a bounding vertex's edge): raises 0x20002 here.
  virtual KyrSubdOccurence* GetSupportOccurence();
  /// The intersection vertex recorded in the vertex's twin data: raises 0x20002 here.
  virtual KyrSubdIntersectionVertex* GetTwinInter();
  /// The multi-confusion state (2 when undecided): raises 0x20002 here.
  virtual KyrSubdBoolean IsMultiConfused();
  /// Sets the multi-confusion state: raises 0x20002 here.
  virtual void SetMultiConfused(KyrSubdBoolean state);
  /// Writes the vertex's point into `point` and, with a label, to the trace output after it:
  /// raises 0x20002 here.
  virtual void DumpPoint(KyrMathPoint& point, const char* label);
  /// Draws the vertex with a colour into the visualisation garbage: raises 0x20002 here.
  virtual void VisuVertex(int red, int green, int blue);
  /// The vertex's contribution to the twin-class evaluation: appends itself to one of the
  /// arrays when it lies on an edge of the model edge `edge`: raises 0x20002 here.
  virtual KyrSubdBoolean AppendIfOnEdgeOfClass(KyrVqEdge* edge,
                                               KyrSubdArrayBoundingVertexP* boundingVertices,
                                               KyrSubdArrayIntersectionVertexP* intersections);
  /// A new box around the vertex's point (the caller owns it): the margin is the factory
  /// resolution, or the class's gap when it is larger. An error object of GetMathPoint is thrown.
  virtual KyrMathBox* ComputeBox();
  /// Whether the vertex and `other` (live) of the other operand stand for one point: each gets
  /// an intersection vertex that represents it (`mine`, `its`, made or found) on an edge of the
  /// same class (`myEdge`, `itsEdge`) with its link state (1 newly linked, else -1); `face` is
  /// the face they share, `confused` 1 when the confusion was proven through edges or vertices.
  /// Answers 1 when they are confused or share their face, -1 otherwise. The two flags at 0 let
  /// a representative be reported onto a second edge of the class; below the level
  /// Project_2EdgesOn2Faces `oldReport` decides instead.
  int ComputeVertexConfusion(KyrSubdVertex* other, double tolerance, int firstFlag, int secondFlag,
                             KyrSubdOccurence*& face, KyrSubdIntersectionVertex*& mine,
                             KyrSubdIntersectionVertex*& its, KyrSubdEdge*& myEdge,
                             KyrSubdEdge*& itsEdge, int& myState, int& itsState, int& confused,
                             int oldReport);
  /// The twin vertex: raises 0x20002 here.
  virtual KyrSubdVertex* GetTwin();
  /// Records the twin vertex: raises 0x20002 here.
  virtual void SetTwin(KyrSubdVertex* twin);

  // ---- Non-virtual operations ------------------------------------------------------------

  /// GetPOEC; a null answer raises 0x2000d.
  KyrPointOnEdgeCurve* RetrievePOEC();
  /// GetPoint; a null answer raises 0x2000d.
  KyrPoint* RetrievePoint();
  /// The coordinates of the vertex: from GetPoint when GetPOEC answers null (a missing point
  /// raises 0x2000d), else from the curve evaluated at the parameter on it. Answers the error of
  /// the evaluation, null when none.
  KyrError* ComputeMathPoint(KyrMathPoint& point);
  /// Links this vertex and `other` (live, else 0x2000d) as twins: a class that only one has
  /// takes the other among its occurrences; two different classes raise 0x2000d; then each
  /// records the other as its twin (SetTwin).
  void LinkTwin(KyrSubdVertex* other);
  /// A pair of twin intersection vertices on `pointA` and `pointB` (both given, else 0x2000d),
  /// each the other's InterLink; answers the first. Each takes its p-curve (`dataA`, `dataB`:
  /// null, or a datum that is no p-curve, gives none), its location (`cuttingKindA`,
  /// `cuttingKindB`), its sign (`codeA1`, `codeB1`) and its crossing (`codeA2`, `codeB2`); both
  /// take the origin tri-state `sharedCode`.
  static KyrSubdIntersectionVertex* CreateTwinIntersectionVertices(
      KyrPoint* pointA, KyrPoint* pointB, KyrGeometry* dataA, KyrGeometry* dataB, int cuttingKindA,
      int cuttingKindB, int codeA1 = 5, int codeB1 = 5, int codeA2 = 5, int codeB2 = 5,
      int sharedCode = -1);
  /// The model vertex of two live vertices that have none, made in the session's container
  /// body on a geometric object gathering both support points; both become its occurrences.
  static KyrVqVertex* CreateClassOfTwoVertices(KyrSubdVertex* first, KyrSubdVertex* second);
  /// The class shared by the intersection vertices placed at this vertex: with `state` 1 when
  /// all have the same non-null class; null with 0 when there are none or their class is null;
  /// null with -1 when they differ. A null content raises 0x2000d.
  KyrVqVertex* GetClassOfIsoDimContents(int& state);

  // ---- Boundaries, clean-up, dumps --------------------------------------------------------

  /// Nothing unless `recursive` is TRUE. The intersection vertices placed at the vertex are
  /// appended to `result` (with TRUE in `flags` when given) when `dimension` is 0 or less; a
  /// vertex without any appends itself in that case only while the session's configuration level
  /// of "Orx_Versionning_AutoCheck_NoIsoDim" (one below the constant without configuration) is
  /// below KyrOrxVersionLevel_AutoCheck_NoIsoDim.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// Drops the support point (inside a session the class is then asked to remove the point when
  /// no occurrence uses it any more), then the occurrence's isolation.
  void Isolate() override;
  /// SetClass(null), SetSupportPoint(null), then the occurrence's PreDeleteClean.
  void PreDeleteClean() override;
  /// The occurrence's line; then, when the class has a point, "Vertex coordinates: (x, y, z)"
  /// and a line end.
  void PrintForDebug() override;
  /// The occurrence's dump. The full form (FALSE) adds the line "  _Point                :  "
  /// with the point's class name, " [tag] (0x<address>) " and "(x,y,z)", or "(NULL)"; then, with
  /// a class, an empty line, "  Dump VqVertex[tag]", a line end and the model vertex's own dump
  /// (a platform error of it only writes "  **** Dump VqVertex KO ****"); a last line end
  /// closes the full form.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  // KyrSubdVertex_CheckUp.cpp
  /// The self-check of the vertex into `report`, one record (error value 10, the model vertex
  /// first among its objects when there is one) per fault: "SubdVertex.WithoutSupportPoint"
  /// (no support point), and for each content of the same dimension "SubdVertex.DeadContent"
  /// (null or collected), "SubdVertex.ContentNotVertex" (of another dimension) or
  /// "SubdVertex.ContentOfAnother" (its container is another occurrence).
  void CheckUp(KyrVq_CHECKUP& report) override;

  // KyrSubdVertex_SurParam.cpp
  /// Writes the vertex's parameter on the support surface of the face it is used on: the
  /// parameter of its point when that is a point on a surface; otherwise its point on edge curve
  /// read on the p-curve of the edge it rests on (GetSupportOccurence), evaluated there. A vertex
  /// without support point, or whose point is on an edge curve that the edge's p-curve does not
  /// carry, raises the engine's internal error 0x2000d.
  void ComputeSurParam(KyrSurParam& param);

  // ---- KyrSubdVertex_Road.cpp: disconnection of a vertex ---------------------------------------
  /// A vertex has no boundary: the boundary step of its disconnection does nothing, and its
  /// interior step decides.
  void DisconnectBoundary(KyrSubdBoolean mode) override;

 private:
  KyrVqVertex* class_ = nullptr;
  KyrPoint* supportPoint_ = nullptr;
};

/// Throws an error object that an operation answered instead of throwing (GetMathPoint and the
/// like), with the caller's source position: an engine internal error keeps its class and code,
/// any other error is thrown as the platform's error. The object is deleted.
[[noreturn]] void KyrSubdThrowAnsweredError(KyrError* error, const char* file, int line);

/// Three-way comparison of two intersection vertices (given by the address of their pointers)
/// used when a projection chooses between them: by the positions in one edge domain of the
/// edges that hold their corner-2 confusion limits, then by the limits' parameters along the
/// first vertex's edge orientation.
int KyrSubdCompareVerticesOnEdgeDomain(const void* first, const void* second);

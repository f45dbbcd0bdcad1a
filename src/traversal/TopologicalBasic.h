#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCrvParam;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrMathPoint;
class KyrMathVector;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrVertex;
class KyrRawCollint;
class KyrEdgeCurve;
class KyrLoop;
class KyrDomain;
struct KyrTopSharpness;

/// Stateless toolbox of static operations on the public topology. The class is never
/// instantiated.
class TopologicalBasic {
 public:
  TopologicalBasic() = delete;

  // TopologicalBasic_GeometryOn.cpp: geometry of a cell on another cell.
  /// The p-curve of `edge` on `face` with its orientation relative to the edge (2 when none):
  /// the edge's own geometry on the face for its side there, else the edge curve's curve on
  /// the face's surface (null when none; a null report without surface or edge curve). Two
  /// such curves (a seam), or a closed surface below GetGeometryOn_MultiPCurves, take the curve
  /// of the engine's first live use of the edge on the face (its coedge); without one the first
  /// curve on the surface stays.
  static KyrPCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                  KyrFace* face, short* orientation);
  /// The point on the edge curve of `edge` where `vertex` stands: when the vertex is one of the
  /// edge's ends, its geometry on the edge (the start point for a closed edge at or above
  /// SameVertexOnEdge); else the point of one of its engine uses that bounds a coedge of the
  /// edge; else the point of its macro point on the edge's curve; else the same, in turn, for
  /// each vertex it lies on (each vertex once). Null when none. A platform error of the first
  /// step is raised again as the toolbox's (line 1128); a vertex reached without model vertex
  /// or macro point raises "MathIntNullPointer_ERR_100", an edge without model edge 0x20008.
  static KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                            KyrVertex* vertex, KyrEdge* edge);
  /// The parameter of `vertex` on the p-curve of `edge` on `face` (also given in `pcurve`);
  /// without a point of the vertex on the edge, a point of its macro point on the p-curve.
  /// Raises 0x20007 for a null argument or when nothing gives a parameter.
  static bool GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                            KyrEdge* edge, KyrFace* face, KyrCrvParam& param, KyrPCurve*& pcurve);

  /// The curve on surface of `edge` on `face` (set in `pcurve`, null first) and, when there is
  /// one, the point of `vertex`'s macro point on the edge's curve; null otherwise.
  static KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                            KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                            KyrPCurve*& pcurve);
  /// The forms above without a configuration (level 0).
  static KyrPCurve* GetGeometryOn(KyrEdge* edge, KyrFace* face, short& orientation);
  static KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge);
  static KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                            KyrPCurve*& pcurve);
  static bool GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                            KyrPCurve*& pcurve);

  /// The parameter of `vertex` on the edge curve of `edge`, from its point there, else from a
  /// point of its macro point on the edge curve taken as a plain curve. Raises 0x20007 without
  /// macro point or edge curve (line 1155), for a point of the macro point on a curve that is
  /// no edge curve (line 1237) and when nothing gives a parameter (line 1249); a null engine
  /// use of the vertex raises 0x2000d.
  static void GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrCrvParam& param);
  /// The relative orientation of `cell1` and `cell2` across `border`, a cell on both their
  /// borders: 1 when its sides there differ, -1 when equal, 1 for one cell twice, 0 when it is
  /// on the border of neither; negated when one cell lies on the other.
  static short GetGoodOrientation(KyrCell* cell1, KyrCell* cell2, KyrCell* border);

  // TopologicalBasic_Bounded.cpp: cells bounded by a cell in a body.
  /// Appends to `faces` the faces of `body` that `edge` bounds, last met first; a face used
  /// with orientation -1 in a domain located full is left out unless another use lists it.
  /// Nothing when the edge's upward links are not of this body, or for a null argument.
  static void GetBnddFaces(KyrEdge* edge, KyrBody* body, KyrListPtrKyrFace& faces);
  /// Empties `faces`, then the faces of every edge of `edges`, each once.
  static void GetBnddFaces(const KyrListPtrKyrEdge& edges, KyrBody* body, KyrListPtrKyrFace& faces);

  // TopologicalBasic_Cells.cpp: borders, constructions.
  /// Whether `cell` lies on the border of `other`, with its side there into `side` (may be
  /// null): the cell's own query.
  static bool IsOnBorder(KyrCell* cell, KyrCell* other, short* side);
  /// Appends the cells that `cell` bounds in `body`, in the order of its bounded-cells
  /// iterator; nothing for a null argument.
  static void GetBnddCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells);
  /// Appends the cells on the borders of both `cell1` and `cell2`, of one dimension (else
  /// 0x20002): for edges their shared end vertices; for faces and volumes the shared border
  /// cells one dimension down, and, when there are none and `depth` allows, deeper ones.
  static void GetCommonBorderCells(KyrCell* cell1, KyrCell* cell2, int depth,
                                   KyrListPtrKyrCell& cells);
  /// A new vertex of `body` at `param` of `edge`'s edge curve, on a new macro point; null after
  /// a null report for a null body or edge or without factory.
  static KyrVertex* CreateVertexOnEdge(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param);
  /// Splits `edge` at `param`: a new vertex there ends `edge` and starts a new edge on the same
  /// edge curve that ends at the old end vertex. Outputs the edge, the vertex and the new edge.
  static void SplitEdgeAtPoint(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param,
                               KyrEdge*& first, KyrVertex*& vertex, KyrEdge*& second);

  /// The first domain of `body`, in domain order, that owns `cell`, with the cell's
  /// orientation there into `orientation` (may be null); null when none or for a null body.
  static KyrDomain* GetDomain(KyrBody* body, KyrCell* cell, short* orientation);
  /// The side of `edge` against the shell `domain` of `body`: its side in the only face of the
  /// shell it bounds times that face's orientation in the shell; 2 otherwise.
  static short GetSideEdgeVsShell(KyrBody* body, KyrDomain* domain, KyrEdge* edge);
  /// `face` when `edge` bounds it in `body`; else the only face bounded by the edge that shares
  /// a border edge with `face`; null when none or several do. `unused` has no effect.
  static KyrFace* GetAdjacentFace(KyrEdge* edge, KyrFace* face, KyrBody* body, int unused);
  /// A new vertex of `body` on a new macro point holding `point`; null for a null argument.
  static KyrVertex* CreateVertex(KyrBody* body, KyrPointOnEdgeCurve* point);
  /// A new edge of `body` on `curve` with `orientation`, from a new vertex at `start` (side 1)
  /// to a new vertex at `end` (side -1); null for a null argument.
  static KyrEdge* CreateEdge(KyrBody* body, KyrEdgeCurve* curve, short orientation,
                             KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Bounds `edge` by `start` (side 1, at `startPoint`) and `end` (side -1, at `endPoint`): a
  /// vertex not given is made on a new macro point holding its point; a vertex given receives
  /// its point in its macro point, or, for a null point, gives its macro point's point on the
  /// edge's curve. The vertices used come back through `start` and `end`.
  static void CreateBorder(KyrBody* body, KyrEdge* edge, KyrPointOnEdgeCurve* startPoint,
                           KyrPointOnEdgeCurve* endPoint, KyrVertex*& start, KyrVertex*& end);
  /// Completes a loop after its edges were put in; a null loop is a null report.
  static void Done(KyrLoop* loop);

  /// For each cell `vertex` bounds in `body`: an edge into `edges` with the vertex's side on it
  /// into `sides`, and the faces the edge bounds into `faces`; a face into `faces`. Faces are
  /// listed once; a null vertex or body is a null report.
  static void GetAllBnddCell(KyrVertex* vertex, KyrBody* body, KyrListPtrKyrCell& edges,
                             KyrRawCollint& sides, KyrListPtrKyrCell& faces);
  /// The domain of `bounded` through which `cell` lies on its border (in `body` when given);
  /// null when it does not.
  static KyrDomain* GetDomainOfBorderCell(KyrBody* body, KyrCell* cell, KyrCell* bounded);
  static KyrDomain* GetDomainOfBorderCell(KyrCell* cell, KyrCell* bounded);
  /// Appends the cells that `cell` bounds in `body` on the side opposite `side` (1 and -1
  /// swapped, 2 kept; another side raises 0x20007). A cell of another library is the engine's
  /// generic failure.
  static void GetBoundedCellsOnSide(KyrCell* cell, short side, KyrBody* body,
                                    KyrListPtrKyrCell& cells);
  /// The highest dimension among the domains of `body` (1 wire, 2 shell, 3 lump), 0 for none.
  static int GetMaxLowDim(KyrBody* body);
  /// Copies the sharpness records of `edge1` (all but those of kind 1) onto `edge2`, then those
  /// of its bounding vertices; nothing when either is null.
  static void DuplicateSharpnessDataForEdgeAndVertices(KyrEdge* edge1, KyrEdge* edge2);

  // TopologicalBasic_Continuity.cpp: continuity of faces and edges within half a degree.
  /// 2 when the average normals of `face1` and `face2` at `vertex` are parallel within half a
  /// degree (`sense` 1 same direction, -1 opposite), 1 when not (`sense` 0), 0 when a normal
  /// cannot be computed (`sense` untouched).
  static short CheckNormalContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face1,
                                     KyrFace* face2, KyrVertex* vertex, int& sense);
  /// 2 when `edge1` and `edge2`, oriented across `vertex` (`orientation`, GetGoodOrientation),
  /// continue each other within half a degree, 1 when not, 0 when undefined; `angle` receives
  /// the angle between the oriented tangents.
  static short CheckTangencyContinuity(KyrEdge* edge1, KyrEdge* edge2, KyrVertex* vertex,
                                       double& angle, short& orientation);
  /// 2 when `face` continues smoothly across `edge` at `vertex`: the edge lies on the face's
  /// border, or the average normal of one of the faces of `body` bounded by the edge is
  /// parallel to the face's within half a degree; 1 otherwise.
  static short CheckTangencyContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                       KyrEdge* edge, KyrBody* body, KyrVertex* vertex);
  /// The global sharpness of `edge` between `face1` and `face2` (in `shell` when given) within
  /// half a degree, with the relative orientation of the faces; a platform error leaves the
  /// outputs as the computation left them. From the level Fillet_SharpnessCache on, the last
  /// answer is kept on the edge (KyrVqEdgeSharpnessAttr) and answers the same question again,
  /// the faces swapped, in another shell, or with a face replaced on the same surface.
  static void GetGlobalSharpness(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                 KyrFace* face1, KyrFace* face2, KyrTopSharpness& sharpness,
                                 short* relative = nullptr, KyrShell* shell = nullptr);

  // TopologicalBasic_Eval.cpp: an edge seen from one of its faces.
  /// The point, the edge's tangent (not normalised) and the face's normal at `t` of `edge`
  /// (0 its start, 1 its end, in the edge's direction) seen from `face`; any output may be
  /// null. Answers 0, 1 when nothing is asked, 0x80004005 when the edge has no geometry on the
  /// face or a platform error met the evaluation. The flags are cleared; the platform's queries
  /// used here set none.
  static std::int32_t Eval(double t, KyrEdge* edge, KyrFace* face, KyrMathPoint* point,
                           KyrMathVector* tangent, KyrMathVector* normal, bool* tangentFlag,
                           bool* normalFlag);

  // TopologicalBasic_Faces.cpp: smooth skins and rectangular faces.
  /// Partitions `faces` (duplicates once) into skins of faces joined through smooth edges by
  /// the face propagation of `body`, one new list per skin (the caller deletes them), in
  /// `skins`, emptied first.
  static void GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             KyrListPtrKyrFace& faces, KyrBody* body,
                             KyrListPtrListPOfKyrFace& skins);
  /// Whether `face` has one domain, a loop whose edges are iso lines of its surface turning
  /// four times (four edges, or more from the level Fillet_FastSplitEdge on); when so, the
  /// rectangle widened by 1e-6 times the resolution is added to `limits`. A null face is a
  /// null report and false.
  static bool IsRectangularShape(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                 KyrSurLimits& limits);
};

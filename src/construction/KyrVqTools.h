#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrCurve;
class KyrEdgeCurve;
class KyrFace;
class KyrMacroPoint;
class KyrMathLine;
class KyrOrxHashTable;
class KyrOrxObject;
class KyrOrxOperator;
class KyrPoint;
class KyrRawCollint;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrTopData;

/// Static services over the public topology interfaces that operators, journals and fast run
/// share: dimensions of bodies and geometries, the cells and domains a journal must report,
/// centre parameters, planar crowns, components used by topology, the transfer of a freeze mode
/// or topological data to an operator, and the order of wires with their reference edges.
/// All members are static and keep no state.
class KyrVqTools {
 public:
  KyrVqTools() = delete;

  // KyrVqTools_ExpectedCells.cpp
  /// Appends to `cells` (emptied first when `append` is 0) the cells of `body` that an operator
  /// must report in its journal: the faces; the vertices and edges that bound fewer than two
  /// cells of the body (all edges in mode 2), unless the body holds only volumes without full
  /// contents (then faces only); every candidate in mode 1 (faces only for such a body); the
  /// imprinted edges in mode 3. Volumes are never reported. Candidates are taken from the last
  /// cell of the body to the first. A null body is reported to the null report.
  static void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                           short mode = 0);
  /// The same cells into `table`, made when null (sized for three halves of their count, the
  /// caller deletes it); each non-null cell is inserted.
  static void GetExpectedCellsForReporting(KyrBody* body, KyrCellHashTable*& table, short append,
                                           short mode = 0);
  /// GetExpectedCellsForReporting with the configuration `configuration` (null allowed), whose
  /// general level selects the older or newer edge rule.
  static void GetExpectedCellsForReporting_Helper(KyrBody* body, KyrListPtrKyrCell& cells,
                                                  short append, short mode,
                                                  KyrSoftwareConfiguration* configuration);
  /// The rules themselves (see GetExpectedCellsForReporting).
  static void GetExpectedCellsForReporting_Kernel(KyrBody* body, KyrListPtrKyrCell& cells,
                                                  short append, short mode,
                                                  KyrSoftwareConfiguration* configuration);
  /// Whether some volume of a lump of `body` has full contents. A body of this model answers
  /// through its own query; a body of no model raises the engine internal error 0x2000d.
  static bool BodyContainsFullInVol(KyrBody* body);

  // KyrVqTools_Body.cpp
  /// The highest dimension among the domains of `body` (the scan stops at the first domain of
  /// dimension 3); -1 for a null body or a body without domains. A domain that is not of this
  /// model is a null report and is skipped.
  static int GetDimBody(KyrBody* body);
  /// Whether every domain of `body` has dimension 3 or more: false for a null body, true for a
  /// body without domains; a missing domain, or one not of this model, gives false.
  static bool IsAVolumiqBody(KyrBody* body);
  /// The dimension of `geometry` when it is a cell of this model (type 0x8010004); -1 for null
  /// and for anything else (cell manifolds are not part of the model yet).
  static short GetGeometryDimension(const KyrOrxObject* geometry);
  /// Whether `curve` is used by topology: it has a strong topological link, or, with `withWeak`
  /// non-zero, a weak one. False for null.
  static bool IsUsedByTopology(const KyrCurve* curve, int withWeak);
  /// The same for a point.
  static bool IsUsedByTopology(const KyrPoint* point, int withWeak);
  /// Empties `components` and appends the member curves of `edgeCurve` (other than the edge
  /// curve itself) that topology uses: its reference curve, a curve with a strong topological
  /// link, or, with `withWeak` non-zero, one with a weak link. Nothing more for a null edge
  /// curve.
  static void GetComponentsUsedByTopology(KyrEdgeCurve* edgeCurve, int withWeak,
                                          KyrListPtrKyrCurve& components);
  /// Empties `components` and appends the points of `macroPoint` that have a strong topological
  /// link or, with `withWeak` non-zero, a weak one. Nothing more for a null macro point.
  static void GetComponentsUsedByTopology(KyrMacroPoint* macroPoint, int withWeak,
                                          KyrListPtrKyrPoint& components);

  // KyrVqTools_ExpectedCells.cpp
  /// The expected cells under the performance-simulation model `modelNumber` (1 to 5), visited
  /// first to last: faces always (with, for model 3 when imprints are searched in a body of
  /// volumes, the imprinted edges of their loops in mode 3), volumes never, edges in mode 2 or
  /// when imprinted in mode 3 with imprints searched, and otherwise vertices and edges in mode
  /// 1, or outside a body of volumes when they bound fewer than two cells. Imprints are searched
  /// in mode 3 or under the simulation switch.
  static void GetExpectedCellsForReporting_NewModel_Kernel(int modelNumber, KyrBody* body,
                                                           KyrListPtrKyrCell& cells, short append,
                                                           short mode,
                                                           KyrSoftwareConfiguration* configuration);
  /// The cell manifolds to report for the live body of `body` into `cellManifolds` (emptied
  /// first unless `append`). A null body, or one that is not a body of this model, is a null
  /// report. A body without attributes has no live body and gives nothing more; live bodies are
  /// not part of the model yet, so a body with attributes throws the "not yet built" error.
  static void GetExpectedCellsForReportingLS(KyrBody* body,
                                             KyrListPtrKyrCellManifold& cellManifolds,
                                             short append);
  /// The cell manifolds to report for the topological scopes of the journal check: the same
  /// answer as GetExpectedCellsForReportingLS (the live body's manifolds of dimension 0 to 2,
  /// each once, last first; none without live body).
  static void GetExpectedCellsForReportingTF(KyrBody* body,
                                             KyrListPtrKyrCellManifold& cellManifolds,
                                             short append);
  /// Appends every non-null domain of `body`, in order, to `domains` (emptied first unless
  /// `append`). A null body, or one that is not a body of this model, is a null report.
  static void GetExpectedDomainsForReporting(KyrBody* body, KyrListPtrKyrDomain& domains,
                                             short append);
  /// Adds to `table`, whose entries are topology interfaces (KyrTopology), every cell of every
  /// dimension below each of them. Entries that are not topologies of this model are skipped
  /// after a null report. A null table does nothing.
  static void AddBorderedCellsInHashTable(KyrOrxHashTable* table);

  // KyrVqTools_Centre.cpp
  /// A parameter of `face` near its centre, into `parameter`. It needs the face's own centre
  /// estimate and the boolean toolbox's inside point, neither of which is part of the library
  /// yet: throws the "not yet built" error. A null face is a null report.
  static void EstimateCenterParamOnFace(KyrFace* face, KyrSurParam& parameter);
  /// Chooses the face of `shell` whose estimated centre is nearest to the centre of the shell's
  /// box (a later face wins only when nearer by more than the factory's resolution) into
  /// `face`, and its centre parameter into `parameter` (EstimateCenterParamOnFace). A null shell
  /// is a null report and leaves both outputs unchanged; a shell without faces gives a null
  /// face. Errors of the faces' centre estimates and of EstimateCenterParamOnFace pass.
  static void EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face, KyrSurParam& parameter);

  // KyrVqTools_Crown.cpp
  /// Whether the planar `face` is a crown of revolution: 1 or 2 loops of 2 edges each (with one
  /// loop and the level of `data` at or above KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra,
  /// 3 or 4 edges), every curve on the plane a circle with one centre within the resolution (or,
  /// at that level, a line). On true, `axis` runs through the common centre along the plane's
  /// normal. A null face is a null report and false; an edge without its curve on the plane is a
  /// null report and false. Circles on surfaces are not part of the platform yet: meeting one
  /// throws the "not yet built" error.
  static bool IsFaceAPlanarRevolCrown(const KyrTopData* data, KyrFace* face, KyrMathLine& axis);

  // KyrVqTools_Operators.cpp
  /// Gives `mode` to `op` when it is topological (KyrTopOperator::SetFreezeMode). A null
  /// operator does nothing.
  static void TransferFreezeMode(KyrOrxOperator* op, KyrBodyFreezeMode mode);
  /// Gives `data` to the extension of `op` when both are given and the operator is topological;
  /// the extension is made when missing, and nothing happens when none can be made.
  static void TransferTopData(KyrOrxOperator* op, const KyrTopData* data);

  // KyrVqTools_WireOrder.cpp
  /// Orders `wires` by their geometry and picks a reference edge in each. `order` (emptied
  /// first) receives, for each wire in input order, its rank (1 first): more edges first, then
  /// the larger total chord length, then the larger mean vertex x, y, z, then the larger mean
  /// edge-centre x, y, z; values within min(0.5, edges x resolution) tie and share a rank, the
  /// next group's rank following the number of wires placed; when a tie survives every criterion
  /// the ranks are the input positions. `referenceEdges` (emptied first) receives one edge per
  /// wire: the first edge of an open wire, the edge with the longest chord of a closed one (ties
  /// within 4 resolutions broken by the larger centre x, then y, then z, beyond 2 resolutions;
  /// else the first edge). The level of `data` for "inutile" (0 without a configuration) selects
  /// the older forms below KyrOrxVersionLevel_EdgeOrder_FPControl (a chord just below the longest
  /// does not tie with it) and KyrOrxVersionLevel_Wires_Order (one tied group is split per
  /// criterion). A wire that is null or not of this model is a null report and leaves both
  /// outputs empty; a wire without edges is a null report and gets a null reference edge.
  static void GetWireOrderAndReferenceEdge(const KyrTopData& data, const KyrListPtrKyrWire& wires,
                                           KyrRawCollint& order, KyrListPtrKyrEdge& referenceEdges);
};

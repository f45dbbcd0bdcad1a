#pragma once

#include "KyrIPGMTopOperator.h"
#include "KyrListTypes.h"
#include "KyrTopology.h"

class KyrCell;
class KyrCrvParam;
class KyrDomain;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrGeoFactory;
class KyrIntersectFilteringTools;
class KyrLoop;
class KyrMathPoint;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrPointOnSurface;
class KyrRawColldouble;
class KyrRawCollint;
class KyrShell;
class KyrSurParam;
class KyrVertex;
class KyrVoBContactCheck;
class KyrVolume;
class KyrWire;

/// The way the engine classifies a pair of faces to intersect (the filtering tools' answer).
enum KyrSubdIntersectionType : int;
/// A function telling, for two faces, how the engine intersects them.
using KyrSubdIntersectingFunction = KyrSubdIntersectionType (*)(KyrFace*, KyrFace*);

/// The interface of the boolean toolbox (identifier "IID_KyrIPGMTopologicalOperator"): its
/// options, the booleans of two bodies, the trimmed builds, the cuttings between cells, the
/// splitting, disconnection, intersection and merging of cells. Each operation forwards to the
/// toolbox member of the same name (overloads in the toolbox's order).
class KyrIPGMTopologicalOperator : public KyrIPGMTopOperator {
 public:
  // Journal and dumps of the cuttings.
  virtual void SetJournal(KyrOrxJournalList* journal) = 0;
  /// Appends the cells that cut `face`.
  virtual void DumpCutting(KyrFace* face, KyrListPtrKyrCell& cells) = 0;
  /// Appends the cells that cut `edge` inside `face`.
  virtual void DumpCutting(KyrFace* face, KyrEdge* edge, KyrListPtrKyrCell& cells) = 0;
  /// Appends the cells that cut `vertex` inside `face`.
  virtual void DumpCutting(KyrFace* face, KyrVertex* vertex, KyrListPtrKyrCell& cells) = 0;
  /// Writes the report of what `vertex` cuts, borders and holds on the trace output.
  virtual void DumpCutting(KyrVertex* vertex) = 0;
  virtual KyrOrxJournalList* GetIntermediateJournal() = 0;

  // Options.
  virtual void SetVertexReporting(unsigned char on) = 0;
  virtual unsigned char GetVertexReporting() = 0;
  virtual void SetEdgeReporting(unsigned char on) = 0;
  virtual unsigned char GetEdgeReporting() = 0;
  virtual void SetFaceReporting(unsigned char on) = 0;
  virtual unsigned char GetFaceReporting() = 0;
  virtual void SetFreezeResultBody(short mode) = 0;
  virtual short GetFreezeResultBody() = 0;
  /// Holds `body` (a reference is taken on it, the one on the held body given back).
  virtual void SetCreationBody(KyrBody* body) = 0;
  virtual KyrBody* GetCreationBody() = 0;
  virtual void SetNoSimplif(unsigned char on) = 0;
  virtual void SetNoSimplif_MergedCurves(short on) = 0;
  virtual unsigned char GetNoSimplif() = 0;
  virtual short GetNoSimplif_MergedCurves() = 0;
  virtual void SetNonManifoldReportDelayed(unsigned char on) = 0;
  virtual unsigned char GetNonManifoldReportDelayed() = 0;
  virtual void SetIntersectingFunction(KyrSubdIntersectingFunction function) = 0;
  virtual void SetSimplifOnlyModifiable(unsigned char on) = 0;
  virtual unsigned char GetSimplifOnlyModifiable() = 0;
  virtual void SetIntersectFilteringTools(KyrIntersectFilteringTools* tools) = 0;
  virtual void SetLiveMode(unsigned char on) = 0;
  virtual unsigned char GetLiveMode() = 0;

  // Booleans, relimitations and trims of bodies.
  virtual KyrBody* Inter(KyrBody* first, KyrBody* second,
                         KyrListPtrDynBoolSharedFaceData* shared) = 0;
  virtual KyrBody* Union(KyrBody* first, KyrBody* second,
                         KyrListPtrDynBoolSharedFaceData* shared) = 0;
  virtual KyrBody* Diff(KyrBody* first, KyrBody* second,
                        KyrListPtrDynBoolSharedFaceData* shared) = 0;
  virtual KyrBody* Delta(KyrBody* first, KyrBody* second,
                         KyrListPtrDynBoolSharedFaceData* shared) = 0;
  virtual KyrBody* SplitBySkin(KyrBody* body, KyrBody* skin, int side, unsigned char* splitFlag,
                               KyrListPtrKyrCell* cells) = 0;
  virtual KyrBody* RelimitSkin(KyrBody* trimming, KyrBody* skin, int mode) = 0;
  virtual KyrBody* RelimitWires(KyrBody* trimming, KyrBody* wires, int mode) = 0;
  virtual KyrBody* RelimitVIV(KyrBody* trimming, KyrBody* vertices, int mode) = 0;
  virtual KyrBody* SewSkin(KyrBody* body, KyrBody* skin, int mode) = 0;
  virtual KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                        int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                        KyrCell** removedSecond, int* removedGroups, int nbRemovedGroups,
                        int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond,
                        int* keptGroups, int nbKeptGroups, int nbKeptPairs) = 0;
  virtual KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                        int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                        KyrCell** removedSecond, int nbRemovedPairs, KyrCell** keptFirst,
                        KyrCell** keptSecond, int nbKeptPairs) = 0;
  virtual KyrBody* Trim(KyrBody* first, KyrBody* second, KyrCell** removed, int nbRemoved,
                        KyrCell** kept, int nbKept, KyrCell** removedFirst, KyrCell** removedSecond,
                        int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond,
                        int nbKeptPairs) = 0;
  virtual KyrBody* CutBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                             KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                             KyrListPtrKyrCell& c3) = 0;
  virtual KyrBody* CutBodies(KyrBody* first, KyrBody* second, KyrListPtrKyrCell& c1,
                             KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c3) = 0;
  virtual void GetAdjacentTrimmedCells(KyrCell* cell, KyrListPtrKyrCell& cells) = 0;
  virtual void ToggleSelection(KyrCell* cell) = 0;
  virtual KyrBody* BuildTrimmedBody(KyrBody* cut, int side) = 0;
  virtual KyrBody* BuildTrimmedAndIntermediateBodies(KyrBody* cut, KyrListPtrKyrBody& first,
                                                     KyrListPtrKyrBody& second,
                                                     KyrListPtrKyrCell& a, KyrListPtrKyrCell& b,
                                                     KyrListPtrKyrCell& c, int operation,
                                                     KyrBody*& intermediate) = 0;
  virtual KyrBody* Duplicate(KyrBody* body, int mode, const KyrListPtrKyrCell& follow1,
                             const KyrListPtrKyrCell& follow2, const KyrListPtrKyrCell& follow3,
                             KyrListPtrKyrCell& out1, KyrListPtrKyrCell& out2,
                             KyrListPtrKyrCell& out3) = 0;
  virtual KyrBody* RemoveLump(KyrBody* body, KyrCell** removed, int nbRemoved, KyrCell** kept,
                              int nbKept) = 0;
  virtual int IsIntersecting(KyrBody* first, KyrBody* second) = 0;
  virtual int IsIntersecting(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                             KyrBody* body2) = 0;
  virtual int IsClashing(KyrBody* first, KyrBody* second, int mode) = 0;

  // Copies and removals of cells.
  virtual KyrBody* CloneBody(KyrBody* body) = 0;
  virtual KyrBody* CloneBodies(KyrBody** bodies, int count) = 0;
  virtual KyrDomain* CloneDomain(KyrBody* target, KyrDomain* source) = 0;
  virtual void RemoveBody(KyrBody* body) = 0;
  virtual void RemoveCell(KyrCell* cell) = 0;
  virtual void RemoveCellFromBody(KyrCell* cell, KyrBody* body) = 0;
  virtual void ResetBoxes(KyrBody* body) = 0;
  virtual void FullDuplicateCell(KyrCell* cell, KyrBody* target, KyrCell*& out) = 0;

  // Positions of points and cuttings between cells.
  virtual short CalculatePosition(KyrFace* face, const KyrSurParam& point, double* tolerance) = 0;
  virtual short CalculatePosition(KyrFace* face, const KyrSurParam& point, KyrEdge*& edge,
                                  KyrCrvParam& param, double* tolerance) = 0;
  virtual short CalculatePosition(KyrVolume* volume, const KyrMathPoint& point) = 0;
  virtual void SetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex,
                          KyrPointOnEdgeCurve* point, KyrEdge* unused) = 0;
  virtual void SetCutting(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve) = 0;
  virtual void SetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting, KyrEdge* unused) = 0;
  virtual void SetCutting(KyrShell* shell, KyrFace* face, KyrEdge* edge, short orientation,
                          KyrEdge* cutEdge, KyrCell* from, KyrCell* to, KyrPointOnEdgeCurve* p1,
                          KyrPointOnEdgeCurve* p2) = 0;
  virtual void InvertCuttingPositionning(KyrFace* face, KyrEdge* edge) = 0;
  virtual void UnsetCutting(KyrEdge* cut, KyrEdge* cutting, KyrShell* shell) = 0;
  virtual void UnsetCutting(KyrFace* face, KyrEdge* edge) = 0;
  virtual void UnsetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex) = 0;
  virtual void UnsetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting) = 0;
  virtual void UnsetCutting(KyrShell* shell, KyrEdge* edge) = 0;
  virtual void UnsetCutting(KyrShell* shell, KyrFace* face) = 0;
  virtual void UnsetCutting(KyrShell* shell, KyrVertex* vertex) = 0;
  virtual void UnsetCutting(KyrShell* shell, KyrWire* wire) = 0;
  virtual void UnsetCutting(KyrWire* wire, KyrVertex* vertex) = 0;
  virtual int IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell) = 0;
  virtual int IsCutting(KyrBody* body, KyrShell* shell, KyrWire* wire, int allEdges) = 0;
  virtual void IntersectCuttingEdges(KyrFace* face, KyrEdge* first, KyrEdge* second,
                                     int& vertexCount, KyrVertex*** vertices, int firstMode,
                                     int secondMode, int* edgeCount, KyrEdge*** edges) = 0;
  /// Cuts `edge` at the vertices of its touched cutting occurrences in `face`: a new array of
  /// `count` edges, with their side codes in `*sides` when asked.
  virtual KyrEdge** SplitCuttingEdge(KyrFace* face, KyrEdge* edge, int& count, short** sides,
                                     int keepVertices) = 0;
  virtual int RetrieveCuttingStatus(KyrFace* face, KyrEdge* edge, short orientation,
                                    KyrVertex* vertex) = 0;
  virtual int RetrieveCuttingStatus(KyrFace* face, KyrVertex* cut, KyrVertex* cutting) = 0;
  virtual int RetrieveCuttingStatus(KyrFace* face, KyrVertex* vertex) = 0;
  virtual KyrCell* GetCellSupport(KyrCell* cell, KyrCell* filter, int* count) = 0;

  // Splitting and disconnection of cells.
  /// Splits each edge of `wire` in `face` (SplitEdge with `fifth`).
  virtual void SplitWire(KyrWire* wire, KyrFace* face, int& count, short** sides, int fifth) = 0;
  /// Splits `edge` in `face`: a new array of `count` edges with their side codes in `*sides`.
  virtual KyrEdge** SplitEdge(KyrEdge* edge, KyrFace* face, int& count, short** sides, int fifth,
                              int sixth, int keepVertices, KyrLoop* loop, int ninth, int tenth) = 0;
  /// Splits `edge` at `point`: a new array of `count` edges.
  virtual KyrEdge** SplitEdge(KyrEdge* edge, KyrPointOnEdgeCurve* point, int& count) = 0;
  /// Splits `edge` at the parameter `param`: a new array of `count` edges.
  virtual KyrEdge** SplitEdge(KyrEdge* edge, const KyrCrvParam& param, int& count) = 0;
  virtual void SplitVertex(KyrBody* body, KyrEdge* edge, KyrVertex* vertex,
                           KyrPointOnEdgeCurve* point, short& status) = 0;
  virtual void SplitVertex(KyrBody* body, KyrFace* face, KyrVertex* vertex,
                           KyrPointOnSurface* point, short& status) = 0;
  virtual void SplitSingleEdgeWire(KyrWire* wire) = 0;
  virtual KyrBody* IntersectFaces(KyrFace* first, KyrFace* second) = 0;
  /// Disconnects `face` along its cuttings: a new array of its `count` pieces.
  virtual KyrFace** DisconnectFace(KyrFace* face, int& count, KyrBody* body, KyrShell* shell,
                                   int twinClean, KyrListPtrKyrEdge* newEdges) = 0;
  virtual void CleanDisconnectInfo(KyrEdge* edge, int loopFlag, int vertexFlag) = 0;
  virtual void CleanDisconnectInfo(KyrShell* shell, int side, unsigned char keep) = 0;
  virtual void CleanDisconnectInfo(KyrVertex* vertex) = 0;
  virtual void CleanDisconnectInfo(KyrWire* wire) = 0;
  virtual int SimplifyECrvs(KyrListPtrKyrCell* edges, KyrBody* body, int flag) = 0;
  virtual int SimplifyCompatibleECrvs(KyrBody* body, int flag) = 0;
  virtual void SetOldSubdivide(int value) = 0;
  /// Cleans the scar that `edge` leaves.
  virtual void CleanScar(KyrEdge* edge) = 0;
  virtual void RecalculateTouched(KyrBody* body) = 0;
  virtual void RecalculateTouched(KyrShell* shell) = 0;
  virtual void RecalculateTouched(KyrFace* face) = 0;
  virtual void RecalculateTouched(KyrWire* wire) = 0;
  virtual void MutuallySplitFaces(KyrFace* first, KyrFace* second, KyrListPtrKyrFace& firstResults,
                                  KyrListPtrKyrFace& secondResults,
                                  KyrListPtrKyrFace& commonResults) = 0;
  virtual KyrFace** PropagatePositionVsDisconnector(KyrFace* face, int& count, KyrShell* shell,
                                                    KyrBody* operand, short* position,
                                                    KyrBody* disconnecting,
                                                    int* boundaryOrientation, int* ambiguity,
                                                    unsigned char refine,
                                                    KyrListPtrKyrCell* volumes) = 0;
  virtual void PropagatePositionVsDisconnector(KyrWire* wire, KyrEdge* edge,
                                               unsigned char firstSide, unsigned char secondSide,
                                               KyrListPtrKyrEdge& edges, short& position,
                                               unsigned char& ambiguity) = 0;
  virtual void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                             KyrListPtrListPOfKyrFace& packs,
                                             KyrRawCollint* positions,
                                             KyrRawCollint* boundaryOrientations) = 0;
  virtual void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                             KyrListPtrListPOfKyrFace& packs,
                                             KyrRawCollint* positions, KyrListPtrKyrEdge* edges,
                                             KyrRawCollint* boundaryOrientations) = 0;
  /// Drops the confusion links of the faces of `shell`.
  virtual void RemoveConfusedFaceLink(KyrShell* shell) = 0;
  /// Disconnects `edge` at its cutting vertices.
  virtual void DisconnectEdge(KyrEdge* edge) = 0;
  virtual void DestroyCell(KyrCell* cell) = 0;
  virtual void DestroyEdge(KyrEdge* edge, int endMode, KyrFace* face, unsigned char first,
                           unsigned char cutting) = 0;
  virtual void DestroyVertex(KyrVertex* vertex) = 0;
  virtual void MergeVertices(KyrVertex* kept, KyrVertex* absorbed, int macroPoints, KyrBody* body,
                             KyrListPtrKyrTopology* touched) = 0;
  virtual void MergeEdges(KyrEdge* kept, KyrEdge* absorbed, int inversion, KyrBody* body,
                          KyrListPtrKyrTopology* touched) = 0;
  virtual KyrEdgeCurve* ComputeMerge(KyrEdge* kept, KyrEdge* absorbed, double tolerance,
                                     int inversion) = 0;
  virtual void ReportContents(KyrEdge* edge) = 0;

  // Intersections of shells and wires.
  virtual KyrBody* IntersectShells(KyrBody* first, KyrBody* second, KyrShell* firstShell,
                                   KyrShell* secondShell, int mode,
                                   KyrListPtrListPOfKyrEdge* edgeLists) = 0;
  /// Intersects `shell1` (of `body1`) with `shell2` (of `body2`), the outputs of the wire
  /// building handed to the caller, the report restricted to `faces1` and `faces2` when given.
  virtual KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                                   KyrBody* body2, int buildSwitch, int mode, int* count,
                                   KyrEdge*** edges, int** edgeCounts, int** chainValues,
                                   KyrVertex*** starts, KyrVertex*** ends,
                                   KyrListPtrKyrFace* faces1, KyrListPtrKyrFace* faces2,
                                   KyrBody* result) = 0;
  /// The same building the wires, answering only the body (null when it holds no domain).
  virtual KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                                   KyrBody* body2, int mode) = 0;
  virtual KyrBody* IntersectShellWire(KyrShell* shell, KyrWire* wire, KyrBody* body1,
                                      KyrBody* body2, int buildSwitch, int mode, int* count,
                                      KyrEdge*** edges, int** edgeCounts, int** chainValues,
                                      KyrVertex*** starts, KyrVertex*** ends,
                                      KyrListPtrKyrFace* faces, KyrBody* result) = 0;
  /// Makes the cuttings set on `shell` (of `body`) compatible with each other and with
  /// `edgeLists` when given.
  virtual void CompatibleCuttings(KyrShell* shell, KyrBody* body,
                                  KyrListPtrListPOfKyrEdge* edgeLists) = 0;
  virtual void CompatibleCuttings(KyrShell* shell, KyrBody* body) = 0;
  virtual void DisconnectShell(KyrShell* shell, int mode, KyrBody* body, KyrBody* second,
                               int compatible) = 0;
  /// Disconnects the edges of `shell` at their cuttings.
  virtual void DisconnectShellEdges(KyrShell* shell, int mode) = 0;
  virtual void CleanMultipleIntersections(KyrEdge* edge, KyrShell* first, KyrShell* second,
                                          unsigned char mode, unsigned char flag) = 0;
  /// 1 when each open wire of `wires` can split a shell of `shells`.
  virtual unsigned char BodyDisconnectable(KyrBody* shells, KyrBody* wires) = 0;
  /// 1 when the open `wire` can split `shell`.
  virtual int ShellDisconnectable(KyrShell* shell, KyrWire* wire) = 0;
  /// The same, with the answer of each end of the wire.
  virtual int ShellDisconnectable(KyrShell* shell, KyrWire* wire, unsigned char& start,
                                  unsigned char& end) = 0;
  /// The same, with the cells holding each end (-1 on unusable input).
  virtual int ShellDisconnectable(KyrShell* shell, KyrWire* wire, KyrCell*& start,
                                  KyrCell*& end) = 0;
  virtual KyrBody* IntersectWires(KyrWire* wire1, KyrWire* wire2, KyrBody* body1, KyrBody* body2,
                                  unsigned char switch1, unsigned char switch2,
                                  unsigned char unsignedRun, unsigned char stabilize) = 0;
  virtual KyrBody* IntersectWiresOnShell(KyrShell* shell, KyrWire* wire1, KyrWire* wire2,
                                         KyrBody* body1, KyrBody* body2,
                                         unsigned char unsignedRun) = 0;
  virtual KyrBody* IntersectWiresWithSignedMode(KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                                KyrBody* body2, unsigned char unsignedRun,
                                                unsigned char stabilize) = 0;
  virtual void DisconnectWire(KyrWire* wire) = 0;
  /// Disconnects `wire`, lying on a shell, at its cutting vertices.
  virtual void DisconnectWireOnShell(KyrWire* wire) = 0;
  virtual unsigned char CheckOverlapInEdgeCurve(KyrGeoFactory* factory, KyrBody* body,
                                                KyrEdgeCurve* curve) = 0;
  virtual void SetVoBContactCheck(KyrVoBContactCheck* check) = 0;
  virtual KyrVoBContactCheck* GetVoBContactCheck() = 0;
  /// The face confused with `face`, or null.
  virtual KyrFace* IsConfused(KyrFace* face) = 0;
  virtual KyrBody* IntersectWireShell(KyrWire* wire, KyrShell* shell, KyrBody* wireBody,
                                      KyrBody* shellBody, unsigned char keepActivation) = 0;
  virtual KyrBody* IntersectWiresShells(KyrBody* wiresBody, KyrBody* shellsBody, KyrWire* wire,
                                        KyrShell* shell) = 0;
  virtual void CreateWiresFromCuttings(KyrBody* body, KyrDomain* domain, KyrBody* result,
                                       unsigned char flag) = 0;
  virtual void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell,
                                              KyrBody* wiresBody, KyrListPtrKyrVertex* vertices,
                                              unsigned char mode, unsigned char side, int selection,
                                              unsigned char clean, KyrBody* result,
                                              double& distance) = 0;
  virtual void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell,
                                              KyrBody* wiresBody, KyrListPtrKyrVertex* vertices,
                                              unsigned char mode, unsigned char side, int selection,
                                              unsigned char clean, KyrBody* result) = 0;
  virtual void SetRemoveArtefacts(int value) = 0;
  /// Duplicates the edges of `wire` lying on `shell`.
  virtual KyrTopLyingOnDiagnostic DuplicateLyingEdges(
      KyrWire* wire, KyrShell* shell, unsigned char edgeReport, KyrListPtrKyrFace* faces,
      KyrListPtrKyrEdge& freeEdges, KyrListPtrKyrCell& lyingEdges, KyrListPtrKyrCell& newEdges,
      KyrListPtrKyrCell& supportFaces, KyrRawColldouble& values) = 0;
  virtual void Simplify(KyrBody* body) = 0;
  virtual void SetTraceMode(int mode) = 0;
  virtual void SetAllCellsExpected(int expected) = 0;
  virtual void GetAllCellsExpected(int& expected) = 0;
  virtual void GetSizes(KyrBody* body, int& nbDomains, int& domainBytes, int& nbVolumes,
                        int& volumeBytes, int& nbFaces, int& faceBytes, int& nbEdges,
                        int& edgeBytes, int& nbVertices, int& vertexBytes, int& nbEngineEdges,
                        int& engineEdgeBytes, int& nbEngineVertices, int& engineVertexBytes) = 0;
  virtual void ForceActivate(KyrBody* body) = 0;
  /// The boolean of the two bodies.
  virtual KyrBody* ExecuteBooleanOperation(KyrBody* first, KyrBody* second) = 0;
};

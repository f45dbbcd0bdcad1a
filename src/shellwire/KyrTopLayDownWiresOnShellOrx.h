#pragma once

#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdTypes.h"
#include "KyrTopLayDownWiresOnShell.h"

class KyrOrxJournalList;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayTouchDownDataP;
class KyrVqBody;
class KyrVqEdge;
class KyrVqShell;
class KyrVqWire;

/// The implementation of the lay-down of wires: options, the run and its outputs.
///
/// The run drives the subdivision engine in one session: it duplicates a frozen wire body
/// through the boolean toolbox, joins the free-edge chains of each shell, touches each wire
/// down on the faces (or finds it admissible along the free boundary), couples the
/// projections, retrieves for every wire its cuttings on the shell, builds the result wires
/// and writes the journal. On a platform error the engine data goes off the inputs, a
/// duplicated wire body leaves the factory and the error goes on to the caller.
///
/// Errors: the engine's internal error 0x2000d for every precondition (missing bodies, bodies
/// of the wrong kind, a second run, refused options). Warnings, at warning mode 701:
/// "TopOpInCuspsDetected_WNG_6651" (catalogue "KyrTopologicalOperators") when the cuttings of a
/// wire have cusps.
class KyrTopLayDownWiresOnShellOrx : public KyrTopLayDownWiresOnShell {
 public:
  /// The lay-down of `wireBody` on `shellBody` into `result` (may be null). A null factory,
  /// data, wire body or shell body raises the engine's internal error.
  KyrTopLayDownWiresOnShellOrx(KyrGeoFactory* factory, KyrTopData* data, KyrVqBody* result,
                               KyrVqBody* wireBody, KyrVqBody* shellBody);
  /// Removes from the factory the bodies that locate the error of a failed run when only the
  /// error information still holds them, with their domains
  /// (KyrFailedRunLeftovers::DropErrorLocationsOf), a duplicated wire body and an untaken
  /// result; deletes the touch-down records and the per-wire arrays and releases the
  /// orientation table.
  ~KyrTopLayDownWiresOnShellOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// "TopLayDownWiresOnShell".
  const char* GetOperatorId() const override;
  /// True: the operator is recorded for replay.
  bool IsRecordable() const override { return true; }
  /// Declares the inputs, all uncopied: the shell body, the wire body, the target shell and the
  /// projected wire when set, each covered face; then the output.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then one header block: "iVersion" 1, "Tolerance",
  /// "CheckJournal", "CheckLayDown", "SuppressFlattenedWires", "ComputeOrientations",
  /// "SimplificationMode", "RemoveArtefacts", "NbTarget", "NbProjected", "NbCovered".
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then one header block holding "iVersion" 1.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the header block that WriteTopOutput writes after it
  /// (KyrTopLayDownWiresOnShellOrx_Record.cpp).
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The common dump, then the options of the operator, one per line.
  void Dump(KyrOrxOutput& out) override;

  /// The result body; from the first call on the caller owns a body the run made.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  double GetTolerance() override { return _Tolerance; }
  bool GetCheckJournal() override;
  bool GetCheckLayDown() override;
  bool GetSuppressFlattenedWires() override;
  bool GetSimplificationMode() override;
  KyrWire* GetProjectedWire() override;
  KyrShell* GetTargetShell() override;
  bool IsCompletelyLaidDown() override;
  bool GetTouchDownData(KyrListPtrKyrEdge& edges, KyrRawColldouble& distances) override;
  void GetLaidDownEdges(KyrWire* wire, KyrListPtrKyrEdge& edges) override;
  void SetTolerance(double tolerance) override;
  void SetCheckJournal(int check) override;
  void SetCheckLayDown(int check) override;
  void SetSimplificationMode(int mode) override;
  void SetSuppressFlattenedWires(int suppress) override;
  void SetCoveredFaces(KyrListPtrKyrFace& faces) override;
  void SetProjectedWire(KyrWire* wire) override;
  void SetTargetShell(KyrShell* shell) override;
  void SetRemoveArtefacts(int mode) override { _RemoveArtefacts = mode; }
  void SetComputeOrientations(unsigned char compute) override { _ComputeOrientations = compute; }
  KyrLayDownOrientationTable* GetOrientations() override;
  void SetReportAllWireDeletions() override { _ReportAllWireDeletions = 1; }

  /// Whether the run computes the orientation table.
  unsigned char GetComputeOrientations() const { return _ComputeOrientations; }
  /// The artefact-removal mode.
  int GetRemoveArtefacts() const { return _RemoveArtefacts; }
  /// Empties `faces` and appends the covered faces, in order.
  void GetCoveredFaces(KyrListPtrKyrFace& faces);

  /// The own run (KyrTopLayDownWiresOnShellOrx_Run.cpp); answers 0.
  int RunOperator();

  // KyrTopLayDownWiresOnShellOrx_Chains.cpp
  /// Joins, in place, the open chains of `chains` that meet end to end at a vertex: chains are
  /// visited from the last, each open one joined to the nearest earlier open chain it touches
  /// (both turned so that the touching ends meet), the joined chain staying at the earlier
  /// position and the later one deleted. Inconsistent chains are null reports.
  static void JoinFreeEdgeChains(KyrSubdArrayArrayEdgePP* chains);

  // KyrTopLayDownWiresOnShellOrx_Journal.cpp
  /// Reports deleted every wire of `wireBody` (other domains are left out).
  void ReportWireBodyDeletions(KyrBody* wireBody);
  /// Reports deleted the edges of `wire` (sparing those the given wire body still holds, from
  /// the level of "LayDown_JournalModification" on, unless every deletion is asked for) and its
  /// end vertices.
  void ReportWireDeletions(KyrWire* wire);
  /// Reports deleted the end vertices of an open `wire` that no other domain uses.
  void ReportWireEndDeletions(KyrWire* wire);

 private:
  // KyrTopLayDownWiresOnShellOrx_Journal.cpp
  /// The journal's end of run: its cleaning, the deletions of a duplicated wire body and the
  /// optional check.
  void FinishJournal();
  /// Makes the items of the simplification (the items of the flat journal from position
  /// `laidItems` on, 0-based) start from what the laid cells they name were made from: a laid
  /// cell that an earlier item made stands for that item's first objects, and a laid cell that
  /// a modification, subdivision or absorption consumes leaves the item that made it, which goes
  /// when it has nothing left. A cell the simplification made and takes up again stands the same
  /// way for what it was made from; an item left starting only from laid cells that no lay-down
  /// item made (inner vertices of the laid wire) goes.
  void ChainSimplificationItems(int laidItems);
  // KyrTopLayDownWiresOnShellOrx_Orientations.cpp
  /// The orientation table of the laid-down wires `wires`.
  static KyrLayDownOrientationTable* ComputeOrientations(KyrSubdArrayVqWireP& wires);
  // KyrTopLayDownWiresOnShellOrx_Run.cpp
  /// The steps of the run inside its session and error context.
  void RunInSession(KyrBody*& finalTarget);
  /// The lay-down of the wires on one shell.
  void LayDownOnShell(KyrVqShell* shell, int level);
  /// The touch-down cuttings of one wire.
  void RetrieveCuttings(KyrVqWire* wire, int level);
  /// The laid-down wire at `index`; an unset one is the engine's internal error.
  KyrVqWire* WireAt(int index);
  /// The simplification of the result into `finalTarget` (or a body made for it).
  void Simplify(KyrBody* finalTarget);

  int _CheckJournal = -1;
  int _CheckLayDown = -1;
  int _SuppressFlattenedWires = -1;
  int _SimplificationMode = -1;
  int _LaidDownStatus = 1;
  double _Tolerance = 0.0;
  KyrVqBody* _ShellBody = nullptr;
  KyrVqShell* _TargetShell = nullptr;
  KyrVqBody* _WireBody = nullptr;
  KyrVqWire* _ProjectedWire = nullptr;
  KyrVqBody* _InitialWireBody = nullptr;
  KyrVqWire* _InitialProjectedWire = nullptr;
  KyrSubdArrayVqWireP _InitialWires;
  KyrSubdArrayVqWireP _Wires;
  int _BodiesActivated = 0;
  KyrSubdArrayTouchDownDataP* _TouchDownData = nullptr;
  KyrSubdArrayBoundingFaceP* _CoveredFaces = nullptr;
  KyrSubdArrayArrayOccurencePP* _LaidDownEdgesByWire = nullptr;
  KyrVqBody* _BodyToRemove = nullptr;
  KyrVqBody* _Result = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
  unsigned char _ReportAllWireDeletions = 0;
  int _RemoveArtefacts = 0;
  unsigned char _ComputeOrientations = 0;
  KyrLayDownOrientationTable* _Orientations = nullptr;

  // Per-run engine objects the steps share (KyrTopLayDownWiresOnShellOrx_Run.cpp).
  struct RunData;
  RunData* run_ = nullptr;
};

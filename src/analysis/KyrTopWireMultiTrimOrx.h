#pragma once

#include <vector>

#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdArrayVqTopologyP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdTypes.h"
#include "KyrTopWireMultiTrim.h"

class HashTableAssocList;
class KyrOrxOutput;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayOccurenceP;
class KyrVqCell;
class KyrSubdArrayVqCellP;
class KyrSubdArrayVqVertexP;
class KyrVqBody;
class KyrVqWire;

/// The implementation of the multi-trim of wires. The run cuts every wire at the other wires
/// and at the cutting bodies and computes its partition (one engine edge array per piece, in
/// wire order); a touched wire is first replaced by its disconnected copy in the input body.
/// The choice of pieces lives in the twin data of the pieces' extremity vertices (mark 8 for a
/// chosen extremity); the kept pieces are recomputed from those marks by GetPieces and
/// GetResult. Impossible states raise the engine internal error 0x2000d.
class KyrTopWireMultiTrimOrx : public KyrTopWireMultiTrim {
 public:
  /// The operator identifier, "TopWireMultiTrim".
  static constexpr const char* kOperatorId = "TopWireMultiTrim";
  /// The mark of a chosen extremity in the twin data of a vertex.
  static constexpr int kChosenMark = 8;

  /// The operator over the wire bodies of `wireBodies` (null or foreign bodies and bodies
  /// without wire skipped; each wire marked done and hermetised), building its result in
  /// `input` (may be null).
  KyrTopWireMultiTrimOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* input,
                         KyrListPtrKyrBody* wireBodies);
  /// Removes from the factory what the operator made and did not hand out, and frees the
  /// pieces and the cutting-point records. A missing factory raises 0x2000d.
  ~KyrTopWireMultiTrimOrx() override;

  const char* GetOperatorId() const override { return kOperatorId; }
  bool IsRecordable() const override { return true; }

  /// The run: intersections two by two and against the cutting bodies, the cutting points made
  /// into bodies, the partitions. A second run raises 0x2000d.
  int RunOperator();

  void SelectPiece(int piece, KyrBody* wireBody) override;
  KyrBody* GetAllWiresBody() override;
  int GetNbContactVertices(KyrBody* a, KyrBody* b) override;
  int GetPieceNumber(KyrCell* cell, KyrBody* wireBody) override;
  void GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) override;
  void ReportJournal(KyrBody* input, KyrBody* output, KyrOrxJournalList& journal) override;
  void SetCuttingBodies(KyrListPtrKyrBody* bodies) override;
  int GetNbCuttingPoints(int wire) override;
  void AddCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) override;
  void GetCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) override;
  bool IsResultFlagA() override;
  bool IsResultFlagB() override;
  /// The kept pieces joined into wires of the input body, which is handed to the caller.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  /// Declares the input body (when given) and the wire bodies as inputs, then the base's.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common section, then "iVersion" 1, "BodyInput" and "NbToTrim".
  void WriteInput(KyrOrxStream& stream) override;

  // Reading for tests and the loader.
  /// The number of wires.
  int GetNbWires() const { return _Wires.GetCount(); }
  /// The wire of number `wire` (from 1), null out of range.
  KyrVqWire* GetWire(int wire) const;
  /// The number of pieces of wire `wire` (from 1) after the run, 0 without partition.
  int GetNbPieces(int wire) const;
  /// The number of pieces of wire `wire` (from 1) that the last choice kept, 0 before.
  int GetNbKeptPieces(int wire) const;
  /// The input body (the run's body when none was given), null before.
  KyrVqBody* GetInputBody() const { return _InputBody; }

 private:
  // Steps of the run and of the result (KyrTopWireMultiTrimOrx_Run.cpp,
  // KyrTopWireMultiTrimOrx_Result.cpp).
  void IntersectAgainstCuttingBodies(int wire, KyrSubdArrayOccurenceP& created);
  void PartitionWire(int wire, int keepLyingOnLevel, KyrSubdArrayVqCellP* tangentCells);
  void EmitTangentCellsWarning(KyrSubdArrayVqCellP& cells);
  void ComputeKeptPieces();
  void JoinKeptPieces();
  void PrepareInternalJournal();
  void ReportDropped(KyrVqCell* cell);
  int WireIndexOf(KyrBody* wireBody) const;
  void RemoveCuttingPointsOf(KyrVqWire* wire);
  static void DeletePieces(KyrSubdArrayArrayEdgePP*& pieces);

  KyrVqBody* _InputBody = nullptr;
  KyrVqBody* _CreatedBody = nullptr;
  KyrVqBody* _AllWiresBody = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
  KyrOrxJournalList* _InternalJournal = nullptr;
  std::vector<KyrSubdArrayArrayEdgePP*> _Partitions;
  std::vector<KyrSubdArrayArrayEdgePP*> _KeptPieces;
  std::vector<KyrSubdArrayVqBodyP*> _PieceBodies;
  KyrSubdArrayVqBodyP _WireBodies;
  KyrSubdArrayVqBodyP _CuttingBodies;
  KyrSubdArrayVqWireP _Wires;
  KyrSubdArrayVqTopologyP _CuttingDomains;
  KyrSubdBoolean _ResultFlagA = static_cast<KyrSubdBoolean>(0);
  KyrSubdBoolean _ResultFlagB = static_cast<KyrSubdBoolean>(0);
  HashTableAssocList* _CuttingPoints = nullptr;
  KyrListPtrKyrBody* _PointBodies = nullptr;
};

#pragma once

#include "KyrString.h"
#include "KyrTopSewSkin.h"

class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrTopSewSkinOrx;

/// The sewing of a skin: every operation, the results and the run go to the extension
/// (KyrTopSewSkinOrx), made on first need when the operator holds none.
class KyrTopSewSkinImpl : public KyrTopSewSkin {
 public:
  /// The operator on `factory` with `data` and `extension` (taken over); makes `factory` the
  /// engine-wide factory.
  KyrTopSewSkinImpl(KyrGeoFactory* factory, const KyrTopData* data, KyrTopSewSkinOrx* extension);

  /// The operator identifier, "TopSewSkin".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }

  bool GetCheckJournal() override;
  bool GetSelectionSide() override;
  bool ResultIsClosed() override;
  void GetEdgesAndGaps(KyrListPtrKyrEdge& edges, KyrRawColldouble& gaps) override;
  void SetCheckJournal(int on) override;
  void SetSelectionSide(int side) override;
  void SetSimplificationMode(int on) override;
  void LogDeletionOnImmersedEdges(int on) override;
  void SetTolerance(double tolerance) override;
  void SetEdgeMapping(KyrEdge* edge, KyrCell* target) override;
  void SetLiveMode(int on) override;
  void Dump(std::ostream& out) override;

  /// The result body (null before a run); see KyrTopSewSkinOrx::GetResult.
  KyrBody* GetResult() override;
  /// The result body, its journal copied into `journal`; see KyrTopSewSkinOrx::GetResult.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The sewing (KyrTopSewSkinOrx::RunOperator).
  int RunOperator();

  /// The extension (made when missing).
  KyrTopSewSkinOrx* Extension();

  // KyrTopSewSkinImpl_Record.cpp
  bool IsRecordable() const override { return true; }
  /// The skin as an input used as it is (kind 32) and the solid as a copied input (kind 33),
  /// only when both exist; then the common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block with "iVersion" 4 and the options (the
  /// tri-state options written as "is TRUE"), the edge mappings by tag and the live mode.
  void WriteInput(KyrOrxStream& stream) override;
  /// The extension's result (when it has one) as the operator's, then the common check.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The extension's result (when it has one) as the operator's, then the common validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The text of a test scenario that replays the sewing (nothing without extension).
  void Dump(KyrOrxOutput& out) override;
};

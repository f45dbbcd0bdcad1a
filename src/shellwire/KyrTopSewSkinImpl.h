#pragma once

#include "KyrString.h"
#include "KyrTopSewSkin.h"

class KyrOrxJournalList;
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
};

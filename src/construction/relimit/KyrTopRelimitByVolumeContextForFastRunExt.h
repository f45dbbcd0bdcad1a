#pragma once

#include "KyrSubdContextForFastRunExt.h"

class KyrOrxStream;

/// The fast-run context extension of the relimitation by a volume: the boolean's context with
/// the relimitation's forbidden options, option buffer and engine hooks. Its face substitutions
/// also produce an edge journal.
class KyrTopRelimitByVolumeContextForFastRunExt : public KyrSubdContextForFastRunExt {
 public:
  /// A context whose face substitutions also keep an edge journal.
  KyrTopRelimitByVolumeContextForFastRunExt() { SetEdgeJournaling(true); }
  /// The boolean context's correction of the input order, for the operator's preparation.
  using KyrSubdContextForFastRunExt::EventuallyReorderThe2Inputs;

  /// "TopRelimitByVolumeContextForFastRun".
  KyrString GetType() override;
  /// True when a fast run may proceed: an operator with a relimitation extension that has never
  /// run, with selection type 1 or 2; otherwise the status becomes impossible with the reason
  /// (" RelimitByVolume Fast Run forbidden for multiple run. " or " RelimitByVolume Fast Run
  /// forbidden because SelectionType is not compatible. ") and the answer is false.
  unsigned char CheckForbiddenOptions() override;
  /// Writes the operator's option record into `stream` (nothing without operator).
  void FillFastRunBuffer(KyrOrxStream& stream) override;
  /// Takes the operator's result (marked taken) and transfers the fast-run attribute onto it.
  void TransferFastRunAttributeToResult() override;

  void ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP* occurrences,
                                  KyrSubdArrayVqTopologyP* topologies) override;
  /// Nothing: the old operand shells were touched before the duplication, and the
  /// relimitation follows nothing of the duplicator afterwards.
  void ToDoAfterSmartDuplication(KyrVqSmartBodyDuplicator* duplicator) override;
  void ToDoBeforeShellDisconnection(KyrOrxJournalList* journal) override;
  void ToDoAfterShellDisconnection() override;

  /// The position unchanged, whatever the operand.
  int AdaptOriToOperationType(int position, int operand) override;
  /// The orientation it is given.
  short DecideOrientationForLinking(KyrShell* shell, KyrFace* face, short orientation) override;
  /// The boolean context's intersection of one pair without confusion filtering.
  bool ComputeOneIntersection(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                              KyrSubdArrayOccurenceP* intersections) override;
  /// The operand shells taken from the operation's multi-volumes.
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override;
  /// The first candidate shell.
  KyrShell* DecideShellForLinking(KyrListPtrKyrShell& shells) override;
  /// The simple keep-or-remove marking of a skin.
  void MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin, bool keep) override;
  /// Writes the test code of the fast-run scenario under `directory` ("FastRun_CodeForNox1.cpp"
  /// and "FastRun_CodeForNox2.cpp").
  void SaveForNox(const KyrString& directory) override;

 protected:
  ~KyrTopRelimitByVolumeContextForFastRunExt() override = default;
};

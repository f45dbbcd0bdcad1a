#pragma once

#include "KyrListTypes.h"
#include "KyrProjectionPairCache.h"
#include "KyrRawColl.h"
#include "KyrTopProjectWiresOnShell.h"

class KyrSubdArrayBoundingFaceP;

/// The implementation of the projection of wires on a shell. The four result lists are
/// parallel: entry i of each tells one piece of the result. The run is owed.
class KyrTopProjectWiresOnShellOrx : public KyrTopProjectWiresOnShell {
 public:
  /// The operator on `factory` with `data` projecting `wireBody` onto `shellBody` along a copy
  /// of `direction` (null: the normals); the engine-wide factory becomes `factory`.
  KyrTopProjectWiresOnShellOrx(KyrGeoFactory* factory, KyrTopData* data, KyrBody* wireBody,
                               KyrBody* shellBody, const KyrMathDirection* direction);
  /// Frees the projection faces and the direction, removes a result not taken, deletes a
  /// journal never prepared for a run, destroys the projection cache and empties the lists.
  ~KyrTopProjectWiresOnShellOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  bool GetSuppressFlattenedWires() override;
  bool GetSimplificationMode() override;
  KyrWire* GetWire() override { return _Wire; }
  KyrShell* GetShell() override { return _Shell; }
  double GetMaxDistance() override;
  int GetProjectionMode() override { return _ProjectionMode; }
  void SetMaxDistance(double distance) override;
  void SetSimplificationMode(bool mode) override;
  void SetSuppressFlattenedWires(bool suppress) override;
  void SetProjectionFaces(KyrListPtrKyrFace* faces) override;
  void SetWire(KyrWire* wire) override;
  void SetShell(KyrShell* shell) override;
  bool SetResult(KyrBody* body) override;
  void SetProjectionMode(int mode) override;
  void Reserved() override {}
  void SetRemoveArtefacts(int mode) override;
  void GetProjectionResults(KyrListPtrKyrCell& projected, KyrListPtrKyrCell& sources,
                            KyrListPtrKyrCell& supports, KyrRawColldouble& distances) override;
  /// Whether projection errors are trapped (1) or not (0).
  virtual void SetTrapError(int trap) { _TrapError = trap; }

  /// Marks the result taken; with `journal`, the own journal goes into it the first time and a
  /// copy of it the later times. Answers the result body, null when none.
  KyrBody* GetResult(KyrOrxJournalList* journal);
  /// Without journal: null.
  KyrBody* GetResult() override { return nullptr; }
  using KyrTopOperator::GetResult;

  /// The run (KyrTopProjectWiresOnShellOrx_Run.cpp); answers 0.
  int RunOperator();

  /// The projection faces set, null when none.
  KyrSubdArrayBoundingFaceP* GetProjectionFaces() const { return _ProjectionFaces; }
  /// The trap-error flag.
  int GetTrapError() const { return _TrapError; }
  /// The artefact-removal mode.
  int GetRemoveArtefacts() const { return _RemoveArtefacts; }
  /// The direction copy, null along the normals.
  const KyrMathDirection* GetDirection() const { return _Direction; }
  /// Whether the result was taken by the caller.
  int IsResultTaken() const { return _ResultTaken; }

 private:
  KyrBody* _WireBody;
  KyrBody* _ShellBody;
  KyrBody* _ResultBody = nullptr;
  KyrBody* _CreatedBody = nullptr;
  KyrMathDirection* _Direction = nullptr;
  KyrOrxJournalList* _OwnJournal = nullptr;
  KyrWire* _Wire = nullptr;
  KyrShell* _Shell = nullptr;
  double _MaxDistance = -1.0;
  int _ActivationStatus = 0;
  int _RemoveArtefacts = 0;
  int _SuppressFlattenedWires = -1;
  int _Simplification = -1;
  int _ProjectionMode = 0;
  int _JournalOwnership = -1;
  int _MaxDistanceSet = -1;
  KyrSubdArrayBoundingFaceP* _ProjectionFaces = nullptr;
  int _ResultTaken = 0;
  int _JournalHandedOver = 0;
  int _TrapError = 0;
  KyrListPtrKyrCell _ProjectedCells;
  KyrListPtrKyrCell _SourceCells;
  KyrListPtrKyrCell _SupportFaces;
  KyrRawColldouble _Distances;
  KyrPairCacheHolder _ProjectionCache = nullptr;
};

#pragma once

#include <utility>

#include "KyrListTypes.h"

class KyrDisco3DAssocSkinBoolori;
class KyrDisco3DCellCompo;
class KyrDisco3DEngine;
class KyrDisco3DSkin;
class KyrSubdArrayDisco3DSkinP;

/// The shared-face treatment of the compositions of a union or a difference run in shared-face
/// mode: from the shared-face side values of the intersection skins it decides which
/// compositions are dropped and across which skins neighbouring compositions merge, and leaves
/// the action Keep (8) on the skins of the compositions that remain and Remove (9) on the
/// others. It works on the operator's engine, which it does not own.
///
/// Errors: broken invariants raise the engine internal error (0x2000d for a missing array
/// entry); null mandatory arguments go to the null report. Each operation releases its work
/// containers before an error goes on.
class KyrDisco3DSharedFaces {
 public:
  explicit KyrDisco3DSharedFaces(KyrDisco3DEngine* engine) : _Engine(engine) {}

  /// The treatment of a difference (operand 1 minus operand 2) of the compositions `list`.
  void ApplySharedDifference(KyrListPtrDisco3DCellCompo* list);
  /// The treatment of a union.
  void ApplySharedUnion(KyrListPtrDisco3DCellCompo* list);
  /// The verdict on a common composition of a difference: (dropped, candidates dissolved); the
  /// skins to dissolve enter `dissolve` (null arguments: null report, (false, false)).
  std::pair<bool, bool> JudgeSharedDifference(KyrDisco3DCellCompo* compo, KyrSubdArrayDisco3DSkinP* dissolve);
  /// The skins of a common composition of a union that dissolve.
  void CollectSharedUnionSkins(KyrDisco3DCellCompo* compo, KyrSubdArrayDisco3DSkinP* dissolve);
  /// The sorting of one skin of a union's common composition.
  void ClassifySharedUnionSkin(KyrDisco3DAssocSkinBoolori* reference, KyrDisco3DSkin* first,
                               KyrDisco3DSkin* second, KyrSubdArrayDisco3DSkinP* dissolve,
                               KyrSubdArrayDisco3DSkinP* firstCandidates,
                               KyrSubdArrayDisco3DSkinP* secondCandidates);
  /// Merges the compositions of `list` across every skin of `dissolve` (through a cavity when a
  /// composition's outer list bounds a cavity of the other); the absorbed compositions, and
  /// those of `discard`, leave the list and are deleted.
  void MergeAcrossDissolvedSkins(KyrListPtrDisco3DCellCompo* list, KyrSubdArrayDisco3DSkinP* dissolve,
                                 KyrListPtrDisco3DCellCompo* discard);
  /// `a` absorbs `b` across the skins of its cavity `k`.
  void MergeAcrossCavity(KyrDisco3DCellCompo* a, KyrDisco3DCellCompo* b, int k);

  KyrDisco3DEngine* _Engine = nullptr;

 private:
  // The treatment shared by the difference (`difference` set) and the union.
  void ApplyShared(KyrListPtrDisco3DCellCompo* list, bool difference);
};

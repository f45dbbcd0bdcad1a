// What the old run tells of the skins of the new one: the skins marked in advance once the
// shells are disconnected (kept next to reused old results, removed next to old operand faces,
// replaced edges and duplicated faces), the marking of a skin by the positions its shells need,
// whether two skins come from the same operand, and the shells that face substitution touched.

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrMultiPAD.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrShell.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrFastRunLoopWalk::ForEachLoopEdge;

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

bool IsUnpositioned(const KyrSubdIntersectionSkin* skin) {
  return skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown ||
         skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnset;
}

// The public shell of a component shell of a skin (its composite's shell); every link required.
KyrShell* PublicShellOf(KyrSubdComponentShell* component) {
  if (!component) InternalError();
  KyrSubdCompositeShell* composite = component->GetOwner();
  KyrVqShell* shell = composite ? composite->GetShell() : nullptr;
  auto* publicShell = shell ? dynamic_cast<KyrShell*>(shell->GetInterface()) : nullptr;
  if (!publicShell) InternalError();
  return publicShell;
}

// The live bounding face of a model face cell, required.
KyrSubdBoundingFace* BoundingFaceOf(KyrVqFace* face) {
  KyrSubdBoundingFace* bounding = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(bounding)) InternalError();
  return bounding;
}

}  // namespace

// Shells touched by substitution.

void KyrSubdContextForFastRunExt::AddShellImpactedBySubstitution(KyrVqShell* shell) {
  if (!shell) return;
  if (!shellsImpactedBySubstitution_) shellsImpactedBySubstitution_ = new KyrAdaptiveHashTable(8);
  shellsImpactedBySubstitution_->Insert(shell);
}

void KyrSubdContextForFastRunExt::AddShellsImpactedBySubstitution(KyrSubdBoundingFace* face) {
  if (!face) return;
  AddShellImpactedBySubstitution(face->GetLeftShell());
  AddShellImpactedBySubstitution(face->GetRightShell());
}

bool KyrSubdContextForFastRunExt::IsShellImpactedBySubstitution(KyrSubdBoundingFace* face) const {
  return face && (IsImpactedBySubstitution(face->GetLeftShell()) ||
                  IsImpactedBySubstitution(face->GetRightShell()));
}

bool KyrSubdContextForFastRunExt::IsImpactedBySubstitution(KyrVqShell* shell) const {
  return shell && shellsImpactedBySubstitution_ && shellsImpactedBySubstitution_->Locate(shell);
}

bool KyrSubdContextForFastRunExt::IsImpactedBySubstitution(KyrShell* shell) const {
  return IsImpactedBySubstitution(shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell)
                                        : static_cast<KyrVqShell*>(nullptr));
}

void KyrSubdContextForFastRunExt::AddReplacedEdge(KyrVqEdge* edge) {
  if (!replacedEdges_) replacedEdges_ = new KyrSubdArrayVqEdgeP();
  replacedEdges_->Add(edge);
}

// Marking of skins.

void KyrSubdContextForFastRunExt::MarkSkinToKeepOrNot_ShellWillDecide(KyrSubdIntersectionSkin* skin,
                                                                      bool keep) {
  if (!skin) InternalError();
  KyrSubdArrayComponentShellP& components = skin->GetSharings();
  if (components.GetCount() == 0) {
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnset);
    skin->SetPosition(KyrSubdPositionUnset);
    return;
  }
  int needed = 0;
  for (int i = 0; i < components.GetCount(); ++i) {
    const int position =
        RetrievePositionNeededToCorrectlyMarkSkin(PublicShellOf(components[i]), keep);
    if (position == KyrSubdPositionUnknown || position == KyrSubdPositionUnset) InternalError();
    if (i > 0 && position != needed) InternalError();
    needed = position;
  }
  // The needed position is the one the disconnection propagates; a geometric one is also the
  // skin's raw position, a decision (Keep, Remove, KeepBoundary) its action.
  const auto position = static_cast<KyrSubdPosition>(needed);
  skin->SetPropagPosiVs3DDisco(position);
  if (needed == KyrSubdPositionOut ||
      (needed >= KyrSubdPositionIn && needed <= KyrSubdPositionGeomBoundary))
    skin->SetPosition(position);
  if (needed >= KyrSubdPositionKeep && needed <= KyrSubdPositionKeepBoundary)
    skin->SetAction(position);
}

void KyrSubdContextForFastRunExt::SetPositionOfUnpositionedSkins(KyrVqEdge* edge, bool keep) {
  if (!edge) InternalError();
  const bool onlyImpacted = GetLevelToExecute() >= KyrOrxVersionLevel_GetTouchingFaces_Fix;
  KyrSubdArrayOccurenceP occurrences;
  edge->GetOccurences(occurrences);
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) InternalError();
    if (!occurrence->CastToEdgeCurve()) continue;
    KyrSubdBoundingFace* face = occurrence->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) InternalError();
    // A face of a shell that no intersection of this run reached has no skin: nothing to place.
    KyrSubdIntersectionSkin* skin = face->GetShared();
    if (!skin) continue;
    if (!KyrSubdOccurence::IsLive(skin)) InternalError();
    const bool counts = onlyImpacted ? IsShellImpactedBySubstitution(face)
                                     : face->GetLeftShell() || face->GetRightShell();
    if (counts && IsUnpositioned(skin)) MarkSkinToKeepOrNot(skin, keep);
  }
}

void KyrSubdContextForFastRunExt::PositionSkinsAccordingToContext() {
  const short level = GetLevelToExecute();
  if (!operandOldRun_ || !resultOldRun_) InternalError();
  // The faces the analyses duplicated lose their skins.
  KyrMultiPAD* analyses = GetMultiPAD();
  for (int operand = 1; operand <= 2; ++operand) {
    if (operand == 2 && level < KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects) break;
    KyrPAD* analysis = analyses ? analyses->GetPAD(operand) : nullptr;
    KyrOrxHashTableWithAssoc* duplicated =
        analysis ? analysis->GetDuplicatedInputObjectsWithAssoc() : nullptr;
    for (int i = 0; duplicated && i < duplicated->Size(); ++i) {
      if (!duplicated->GetKey(i) || !duplicated->GetAssoc(i)) continue;
      KyrVqFace* face =
          KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrTopology*>(duplicated->GetKey(i)));
      if (!face) continue;
      if (KyrSubdIntersectionSkin* skin = BoundingFaceOf(face)->GetShared())
        MarkSkinToKeepOrNot(skin, false);
    }
  }
  // The skins around the reused old results are kept, those around old operand faces removed;
  // the first pass wins where both meet.
  auto aroundFaces = [&](KyrOrxHashTableWithAssoc* table, bool keep) {
    for (int i = 0; i < table->Size(); ++i) {
      KyrVqFace* face =
          KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrTopology*>(table->GetKey(i)));
      if (!face) continue;
      ForEachLoopEdge(BoundingFaceOf(face), [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
        auto* model =
            KyrSubdOccurence::IsLive(edge) ? dynamic_cast<KyrVqEdge*>(edge->GetClass()) : nullptr;
        if (!model) InternalError();
        SetPositionOfUnpositionedSkins(model, keep);
      });
    }
  };
  aroundFaces(resultOldRun_, true);
  aroundFaces(operandOldRun_, false);
  // The edges that substitution replaced, each once.
  if (replacedEdges_) {
    KyrOrxHashTable seen(2 * replacedEdges_->GetCount());
    for (int i = 0; i < replacedEdges_->GetCount(); ++i) {
      KyrVqEdge* edge = (*replacedEdges_)[i];
      if (!edge) InternalError();
      if (seen.Insert(edge)) SetPositionOfUnpositionedSkins(edge, false);
    }
    delete replacedEdges_;
    replacedEdges_ = nullptr;
  }
}

bool KyrSubdContextForFastRunExt::IsSkinPersistentUpToDate(KyrSubdIntersectionSkin* skin) {
  if (!KyrSubdOccurence::IsLive(skin)) InternalError();
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!face || !persistentUpToDate_ || !KyrSubdOccurence::IsLive(face)) InternalError();
    if (!persistentUpToDate_->Locate(face)) return false;
  }
  return true;
}

int KyrSubdContextForFastRunExt::SkinsComeFromSameOperand(KyrSubdIntersectionSkin* first,
                                                          KyrSubdIntersectionSkin* second) {
  if (!first || !second) {
    KyrOrxnull();
    return 0;
  }
  if (!firstBodyShells_ || !secondBodyShells_) InternalError();
  // 1 or 2 for a component placed in exactly one operand's table, 0 otherwise.
  auto operandOf = [&](KyrSubdComponentShell* component) {
    KyrShell* shell = PublicShellOf(component);
    const bool inFirst = firstBodyShells_->Locate(shell) != nullptr;
    const bool inSecond = secondBodyShells_->Locate(shell) != nullptr;
    return inFirst == inSecond ? 0 : inFirst ? 1 : 2;
  };
  int verdict = 0;
  KyrSubdArrayComponentShellP& ofFirst = first->GetSharings();
  KyrSubdArrayComponentShellP& ofSecond = second->GetSharings();
  for (int i = 0; i < ofFirst.GetCount(); ++i) {
    const int a = operandOf(ofFirst[i]);
    if (a == 0) continue;
    for (int j = 0; j < ofSecond.GetCount(); ++j) {
      const int b = operandOf(ofSecond[j]);
      if (b == 0) continue;
      const int same = a == b ? 1 : -1;
      if (verdict != 0 && same != verdict) return 0;
      verdict = same;
    }
  }
  return verdict;
}

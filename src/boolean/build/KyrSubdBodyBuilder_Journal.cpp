#include <unordered_set>
#include <vector>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCellHashTable.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

bool IsKept(const KyrSubdIntersectionSkin* skin) {
  return KyrSubdOccurence::IsLive(skin) && skin->GetAction() == KyrSubdPositionKeep;
}

// The skin of an engine face that is a bounding face, else null.
KyrSubdIntersectionSkin* SkinOf(KyrSubdFace* face) {
  KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
  return bounding ? bounding->GetShared() : nullptr;
}

// The public face of an engine face's model face; both must exist.
KyrFace* PublicFaceOf(KyrSubdFace* face) {
  KyrVqFace* model = face ? face->GetVqFace() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  auto* itf = static_cast<KyrFace*>(model->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// The kept face a removed one-face skin lies on: the faces reachable from its face through the
// twin links, walked in the order found (start face first), up to the first one of a kept skin.
void FindKeptTwin(KyrSubdIntersectionSkin* skin, KyrSubdFace*& removed, KyrSubdFace*& kept) {
  removed = kept = nullptr;
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() != 1) return;
  if (!faces[0]) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<KyrSubdFace*> gathered{faces[0]};
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    for (int which = 0; which < 2; ++which) {
      KyrSubdFace* twin = gathered[i]->GetTwinLink(which);
      bool known = !twin;
      for (KyrSubdFace* face : gathered) known = known || face == twin;
      if (!known) gathered.push_back(twin);
    }
  }
  removed = faces[0];
  for (KyrSubdFace* face : gathered)
    if (IsKept(SkinOf(face))) {
      kept = face;
      return;
    }
}

// The same search before the flattened-face level: through the skin's boundary support and the
// first twin link of its first face.
void FindKeptTwinOlder(KyrSubdIntersectionSkin* skin, KyrSubdFace*& removed, KyrSubdFace*& kept) {
  removed = kept = nullptr;
  if (!IsKept(skin->GetBoundarySupport())) return;
  if (skin->GetSharedFaces().GetCount() < 1) KyrSubdBlockThrowInternalError(0x2000d);
  removed = skin->GetSharedFaces()[0];
  kept = removed->GetTwinLink(0);
  if (!kept) KyrSubdBlockThrowInternalError(0x2000d);
}

}  // namespace

// A removed skin that lies on a kept one is reported as a modification of its face into the
// kept face (nothing when both are the same model face); otherwise its faces are reported
// deleted, except those the fast-run context duplicated from the operands.
void KyrSubdBodyBuilder::JournalRemovedSkins() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int general = configuration ? configuration->GetGeneralLevel() : 0;
  if (!journal_) return;
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrOrxHashTableWithAssoc* firstDuplicated = nullptr;
  KyrOrxHashTableWithAssoc* secondDuplicated = nullptr;
  if (parameters->_ContextForFastRun &&
      !KyrSubdBodyBuilderOwed::ActiveDuplicatedInputObjects(parameters->_ContextForFastRun,
                                                            firstDuplicated, secondDuplicated)) {
    firstDuplicated = secondDuplicated = nullptr;
  }
  const bool keepShared = general >= KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects;

  for (int i = 0; i < skins_.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins_[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdPosition selection = skin->GetAction();
    if (selection == KyrSubdPositionKeep) continue;
    if (selection != KyrSubdPositionRemove) KyrSubdBlockThrowInternalError(0x2000d);

    KyrSubdFace* removed = nullptr;
    KyrSubdFace* kept = nullptr;
    if (general < KyrOrxVersionLevel_Boolean_FlattenedFaceInJournal)
      FindKeptTwinOlder(skin, removed, kept);
    else
      FindKeptTwin(skin, removed, kept);

    if (removed && kept) {
      KyrFace* removedFace = PublicFaceOf(removed);
      KyrFace* keptFace = PublicFaceOf(kept);
      if (removedFace != keptFace) {
        KyrListPtrKyrIOrxObject parents;
        KyrListPtrKyrIOrxObject children;
        parents.Append(removedFace);
        children.Append(keptFace);
        journal_->Report(23, parents, children);
      }
      continue;
    }
    KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
    for (int k = 0; k < faces.GetCount(); ++k) {
      if (!faces[k]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrFace* face = PublicFaceOf(faces[k]);
      // The analyses key their duplications by public topology.
      KyrTopology* key = face;
      if (firstDuplicated && firstDuplicated->Locate(key)) continue;
      if (keepShared && secondDuplicated && secondDuplicated->Locate(key)) continue;
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(face);
      journal_->ReportDeletion(deleted);
    }
  }
}

// The face equality manager of the session, when there is one, loses its working body here.
void KyrSubdBodyBuilder::CleanMultiVolumes() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!resultBody_ || !parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int general = configuration ? configuration->GetGeneralLevel() : 0;
  if (first_) first_->DestroyComposites(KyrSubdBooleanFalse);
  if (second_) second_->DestroyComposites(KyrSubdBooleanFalse);
  if (first_) KyrSubdBodyBuilderOwed::CleanModelObjects(first_, factory_);
  if (second_) KyrSubdBodyBuilderOwed::CleanModelObjects(second_, factory_);
  if (KyrBooleanFaceEqualityManager* manager = parameters->_FaceEqualityManager)
    manager->RemoveWorkingBody();
  if (general >= KyrOrxVersionLevel_Boolean_KeepUpwardLinksInsideBoundaries)
    resultBody_->KeepUpwardLinksInsideBoundaries();
}

// The shared cells of the session's face equality manager lose the marks the run left on them.
void KyrSubdBodyBuilder::Finish() {
  if (!resultBody_ || !operator_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int stabilization =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Boolean_StabilizationsForSimplify")
          : 0;
  if (KyrBooleanFaceEqualityManager* manager = parameters ? parameters->_FaceEqualityManager
                                                          : nullptr) {
    manager->ResetSharedCells();
    manager->SetIsScarOnSharedFaceEdges(-1);
  }
  KyrSubdBodyBuilderOwed::FinalizeOutput(operator_,
                                         static_cast<KyrBody*>(resultBody_->GetInterface()));
  if (stabilization >= KyrOrxVersionLevel_WarningOnNonManifoldEdges &&
      operator_->GetWarningMode() == 701 && nonManifoldEdges_.GetCount() > 0) {
    // The result's simplification may have merged a collected edge into its neighbour and
    // deleted it: only the edges still in the result are handed on (a deleted one has no use).
    KyrListPtrKyrCell cells;
    resultBody_->GetAllCells(cells, 1);
    std::unordered_set<const KyrVqEdge*> live;
    for (int i = 1; i <= cells.Size(); ++i)
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[i])) live.insert(edge);
    for (int i = nonManifoldEdges_.GetCount() - 1; i >= 0; --i)
      if (!live.count(nonManifoldEdges_[i])) nonManifoldEdges_.RemoveByIndex(i);
    operator_->DisplayWarningOnNonManifoldEdges(nonManifoldEdges_);
  }
}

// Members that follow the topology intersection of two operands: the homogenisation of the
// cuttings of the contents and the pairing of skins of the two operands that are one and the
// same surface piece.

#include <memory>

#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedFace_JournalWalk.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrVqVertex.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrVqWire.h"
#include "KyrTopObjInternalError.h"
#include "KyrVq_NOrx.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

namespace {

// The propagation of degenerate vertices on `edge` and on its twin: an error on the edge is
// thrown; one on the twin only below the level that discards it.
void PropagateOnPair(KyrSubdIntersectionEdge* edge, int level) {
  if (KyrError* error = edge->PropagateDegenerateVertices())
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdEdge* twin = edge->GetInter();
  if (!KyrSubdOccurence::IsLive(twin) || twin->IsIE() != KyrSubdBooleanTrue) return;
  if (KyrError* error = static_cast<KyrSubdIntersectionEdge*>(twin)->PropagateDegenerateVertices()) {
    if (level < KyrOrxVersionLevel_Boolean_ErrorInPropagDegenerateVertex)
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    delete error;
  }
}

// The propagation on the intersection edges that the confusion limits of a confused face stand
// for.
void PropagateOnLimits(KyrSubdOccurence* face, int level) {
  KyrSubdConfusionLimitWalk::EachLimit(
      face, [&](KyrSubdIntersectionEdge* limit) { PropagateOnPair(limit, level); });
}

// Whether `vertex` was reported onto another edge: its report link is set.
bool IsReported(KyrSubdIntersectionVertex* vertex) { return vertex->GetReport() != nullptr; }

// The journal of a confused face and of its coincident face of the other operand.
void JournalConfusion(KyrSubdOccurence* occurrence, KyrOrxJournalList* journal) {
  KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
  face->BuildJournal(journal);
  KyrSubdFace* twin = face->GetConfusedFace();
  if (KyrSubdOccurence::IsLive(twin) && twin->IsCF() == KyrSubdBooleanTrue)
    twin->CastToConfusedFace()->BuildJournal(journal);
}

// The model cell of the container of `occurrence`, null when none.
KyrCell* ContainerCellOf(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* container = occurrence ? occurrence->GetContainer() : nullptr;
  return container ? container->GetClassItf() : nullptr;
}

// Adds the model cell of the container of `occurrence` to the parents and, for a vertex, to the
// deleted cells (each once).
void AddContainerCell(KyrSubdOccurence* occurrence, KyrListPtrKyrIOrxObject& parents,
                      KyrListPtrKyrIOrxObject& deleted) {
  KyrCell* cell = ContainerCellOf(occurrence);
  if (!cell) return;
  if (!parents.Locate(cell)) parents.Append(cell);
  KyrSubdOccurence* container = occurrence->GetContainer();
  if (container->GetDimension() == 0 && !deleted.Locate(cell)) deleted.Append(cell);
}

}  // namespace

void KyrSubdMultiVolume::HomogenizeCuttings(KyrSubdArrayOccurenceP* occurrences) {
  for (int i = 0; i < _Volumes.GetCount(); ++i)
    KyrSubdMultiVolumeWalk::EachShellOf(_Volumes[i], [&](KyrVqShell* shell) {
      if (shell->IsTouched()) shell->HomogenizeCuttings(occurrences);
    });
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    if (_Shells[i]->IsTouched()) _Shells[i]->HomogenizeCuttings(occurrences);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    ThrowIfNull(wire);
    if (wire->IsTouched()) wire->HomogenizeCuttings(KyrSubdBooleanFalse);
    wire->Dishermetise();
  }
}

namespace {

// The model faces of the live skins of `skins`, in order.
KyrListPtrKyrIOrxObject FacesOfSkins(KyrSubdArrayIntersectionSkinP& skins) {
  KyrListPtrKyrIOrxObject faces;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!KyrSubdOccurence::IsLive(skin)) continue;
    KyrSubdArrayBoundingFaceP& shared = skin->GetSharedFaces();
    for (int f = 0; f < shared.GetCount(); ++f) {
      KyrVqCell* cell = shared[f] ? shared[f]->GetClass() : nullptr;
      if (cell && cell->GetDimension() == 2) faces.Append(cell->GetInterface());
    }
  }
  return faces;
}

// The model dump of the skins a failed search left in its two arrays, for analysis: the model
// faces of each array in a dump of its own ("ComputeMissedConfusions_1" and "_2"). The dump is a
// help only: what goes wrong while it is made gives way to the error being reported, except a
// member not built yet.
void DumpSkinsLeft(KyrVq_NOrx* dump, KyrSubdArrayIntersectionSkinP& first,
                   KyrSubdArrayIntersectionSkinP& second) {
  try {
    dump->SaveObjects(FacesOfSkins(first), "ComputeMissedConfusions_1");
    dump->SaveObjects(FacesOfSkins(second), "ComputeMissedConfusions_2");
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

}  // namespace

void KyrSubdMultiVolume::ComputeMissedConfusions(KyrSubdMultiVolume* other,
                                                 KyrSubdArrayIntersectionSkinP& thisSkins,
                                                 KyrSubdArrayIntersectionSkinP& otherSkins) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    int i = 0;
    while (i < thisSkins.GetCount()) {
      KyrSubdIntersectionSkin* skin = thisSkins[i];
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionSkin* partner = nullptr;
      KyrSubdBoolean cut = KyrSubdBooleanFalse;
      for (int k = 0; k < otherSkins.GetCount() && !partner; ++k) {
        KyrSubdIntersectionSkin* candidate = otherSkins[k];
        if (!IsLive(candidate)) KyrSubdBlockThrowInternalError(0x2000d);
        if (skin->TreatMissedConfusion(candidate, cut) == KyrSubdBooleanTrue)
          partner = candidate;
      }
      if (!partner) {
        ++i;
        continue;
      }
      thisSkins.RemoveByIndex(i);
      otherSkins.Remove(partner);
      if (cut != KyrSubdBooleanTrue) continue;
      for (KyrSubdIntersectionSkin* released : {skin, partner}) {
        released->DetachFromComposite();
        KyrSubdOccurence* gone = released;
        AddInGlobalGarbageCollectorOrDelete(gone);
      }
    }
    if (thisSkins.GetCount() > 0) other->RetrieveLostConfusion(&thisSkins);
    if (otherSkins.GetCount() > 0) RetrieveLostConfusion(&otherSkins);
  } catch (KyrError& error) {
    // Under its debug switch the failure saves the skins left, each as a shell of a body.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error))
      if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ComputeMissedConfusions"))
        DumpSkinsLeft(dump, thisSkins, otherSkins);
    throw;
  }
}

void KyrSubdMultiVolume::CheckMultiConfusedOnIV(KyrSubdMultiVolume*,
                                                KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(0x2000d);
  ThrowIfNull(occurrences);
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Compatible_Journal");
  if (level >= KyrOrxVersionLevel_Boolean_PropagDegenerateVertex) {
    for (int i = 0; i < occurrences->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*occurrences)[i];
      ThrowIfNull(occurrence);
      if (occurrence->IsCF() == KyrSubdBooleanTrue)
        PropagateOnLimits(occurrence, level);
      else if (occurrence->IsIE() == KyrSubdBooleanTrue)
        PropagateOnPair(static_cast<KyrSubdIntersectionEdge*>(occurrence), level);
    }
  }
  // A multi-confused vertex that stands alone with its partner (no confusion limit, no edge
  // link, not reported elsewhere) is not multi-confused after all.
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    ThrowIfNull(occurrence);
    if (occurrence->IsIV() != KyrSubdBooleanTrue) continue;
    auto* vertex = static_cast<KyrSubdIntersectionVertex*>(occurrence);
    if (vertex->GetMultiConfused() != KyrSubdBooleanTrue || vertex->IsFree() != KyrSubdBooleanTrue)
      continue;
    KyrSubdVertex* twin = vertex->GetTwin();
    if (!twin || twin->IsIV() != KyrSubdBooleanTrue) continue;
    auto* partner = static_cast<KyrSubdIntersectionVertex*>(twin);
    if (partner->IsFree() != KyrSubdBooleanTrue || IsReported(vertex) || IsReported(partner))
      continue;
    vertex->SetMultiConfused(KyrSubdBooleanFalse);
    partner->SetMultiConfused(KyrSubdBooleanFalse);
  }
}

void KyrSubdMultiVolume::BuildIntersectionJournal(KyrSubdMultiVolume*,
                                                  KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Compatible_Journal");
  KyrOrxJournalList* journal = parameters->_Journal;
  const bool full = parameters->_JournalMode == 1;
  if (parameters->_OperationType != KyrSubdOperationCompatible && !full) return;
  if (!journal || level < KyrOrxVersionLevel_Compatible_Journal) return;
  ThrowIfNull(occurrences);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    ThrowIfNull(occurrence);
    const bool isVertex = occurrence->IsIV() == KyrSubdBooleanTrue;
    const bool isEdge = occurrence->IsIE() == KyrSubdBooleanTrue;
    if (!(isVertex && full) && !isEdge) {
      if (full && occurrence->IsCF() == KyrSubdBooleanTrue)
        JournalConfusion(occurrence, journal);
      else if (occurrence->IsCE() == KyrSubdBooleanTrue)
        occurrence->CastToConfusedEdge()->BuildJournal(journal, full);
      continue;
    }
    KyrSubdOccurence* partner =
        isVertex ? static_cast<KyrSubdOccurence*>(
                       static_cast<KyrSubdIntersectionVertex*>(occurrence)->GetTwin())
                 : static_cast<KyrSubdIntersectionEdge*>(occurrence)->GetInter();
    if (KyrCell* created = occurrence->GetClassItf()) {
      KyrListPtrKyrIOrxObject parents;
      KyrListPtrKyrIOrxObject deleted;
      AddContainerCell(occurrence, parents, deleted);
      AddContainerCell(partner, parents, deleted);
      if (!partner && isVertex && level >= KyrOrxVersionLevel_Compatible_Lucarne) {
        auto* model = static_cast<KyrVqVertex*>(occurrence->GetClass());
        KyrSubdArrayMemVertexP& others = model->GetSubdVertices();
        for (int k = 0; k < others.GetCount(); ++k) {
          KyrSubdOccurence* other = others[k];
          if (other && other != occurrence && other->IsIV() == KyrSubdBooleanTrue)
            AddContainerCell(other, parents, deleted);
        }
      }
      journal->ReportCreation(parents, created);
      if (deleted.Size() > 0) journal->ReportDeletion(deleted);
    }
    if (occurrence->GetDimension() == 1)
      static_cast<KyrSubdEdge*>(occurrence)->BuildJournalExtremities(journal);
    if (partner && partner->GetDimension() == 1)
      static_cast<KyrSubdEdge*>(partner)->BuildJournalExtremities(journal);
  }
}

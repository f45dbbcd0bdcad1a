// The end of a cutting operation on a multi-volume: destruction of what the engine made for the
// work (volumes, free shells, wires, composite shells), the cleaning of the compatible results
// and the removal of the model objects that the result does not keep.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

void KyrSubdMultiVolume::Destroy(KyrSubdArrayOccurenceP*) {
  DestroyVolumes();
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (!shell->IsFrozen()) shell->Isolate();
  }
}

void KyrSubdMultiVolume::DestroyVolumes() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    if (volume->IsModifiable() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* gone = volume;
    gone->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
}

namespace {

// Takes the working wire `wire` apart before it leaves its factory: inside the session its
// clearing would keep the chain, and its edges would go on naming the dead wire (as their edge
// domain, through their model edges' lists and upward links) for the steps that read the result
// afterwards. Each bounding edge leaves the chain, its model edge forgets the wire, the model
// cells forget the edge and its own end vertices, and the edge goes to the garbage collector.
// The model cells are only told to forget: whether they stay in the model is for the result
// that shares them to decide, not for the wire's last engine edges.
void UnlinkFromItsEdges(KyrVqWire* wire) {
  wire->ExpandDefinition();
  while (KyrSubdBoundingEdge* edge = wire->GetFirstEdgeNoExpand()) {
    KyrSubdOccurence* occurrence = edge;
    if (!KyrSubdOccurence::IsLive(occurrence) || edge->ReturnEdgeDomain() != wire)
      KyrSubdBlockThrowInternalError(0x2000d);
    wire->RemoveEdge(edge);
    for (KyrSubdBoundingVertex* vertex : {edge->GetStart(), edge->GetEnd()}) {
      KyrSubdOccurence* end = vertex;
      if (!KyrSubdOccurence::IsLive(end) || vertex->GetEdge() != edge) continue;
      if (KyrVqCell* model = vertex->GetClass()) model->RemoveOccurence(vertex, 0);
    }
    if (KyrVqCell* model = edge->GetClass()) model->RemoveOccurence(edge, 0);
    edge->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

}  // namespace

void KyrSubdMultiVolume::DestroyWires(KyrSubdArrayVqWireP* kept) {
  const bool keepList = kept && kept->GetCount() > 0;
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    ThrowIfNull(wire);
    if (wire->IsFrozen() || (keepList && kept->Find(wire) >= 0)) continue;
    KyrOrxContainer* container = wire->GetContainer();
    if (!container) continue;
    UnlinkFromItsEdges(wire);
    container->Remove(wire);
  }
}

void KyrSubdMultiVolume::DestroyComposites(KyrSubdBoolean side) {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->DestroyComposites(side);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
      composite->DissolveOnSide(side, nullptr, nullptr, nullptr, -1);
      delete composite;
    }
  }
}

void KyrSubdMultiVolume::CleanCompatibleResults(KyrSubdArrayOccurenceP& results,
                                                KyrSubdBoolean side) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    ThrowIfNull(result);
    if (result->IsMV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    static_cast<KyrSubdMultiVolume*>(result)->_CleanCompatibleResults(side);
  }
}

void KyrSubdMultiVolume::CleanLower2Dim() {
  for (int i = 0; i < _Volumes.GetCount(); ++i)
    KyrSubdMultiVolumeWalk::EachShellOf(_Volumes[i],
                                        [](KyrVqShell* shell) { shell->CleanLower2Dim(); });
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->CleanLower2Dim();
  }
}

void KyrSubdMultiVolume::CleanModelObjects(KyrGeoFactory* factory) {
  if (!factory) return;
  std::vector<KyrOrxObject*> collected;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    if (KyrVqVolume* volume = _Volumes[i]->GetVqVolume()) collected.push_back(volume);
  }
  _Volumes.Reset();
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    collected.push_back(_Shells[i]);
  }
  _Shells.Reset();
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    collected.push_back(_Wires[i]);
  }
  _Wires.Reset();
  for (int i = 0; i < _Vertices.GetCount(); ++i) {
    ThrowIfNull(_Vertices[i]);
    collected.push_back(_Vertices[i]);
  }
  _Vertices.Reset();
  // A frozen object is an operand's own (a volume or shell the boolean did not touch, so never
  // duplicated): it belongs to its body, which the boolean leaves as it found it, and the
  // result may share it. Only the working objects are removed. A working volume that a lump
  // holds is the result's: an uncut working copy (touched at a vertex only, say) that the build
  // took whole as the volume of a result lump.
  for (KyrOrxObject* object : collected) {
    if (object->IsFrozen()) continue;
    auto* volume = dynamic_cast<KyrVqVolume*>(object);
    if (volume && volume->GetNumberOfUpwardLinks(-1) > 0) continue;
    factory->Remove(object);
  }
}

namespace {

int NewFlattenThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Disco3D_NewTreatment_Flatten"); });
}

// Destroys `result` after a failed filling: its composites first, then its contents.
void DropResult(KyrSubdMultiVolume* result) {
  result->DestroyComposites(KyrSubdBooleanFalse);
  result->Destroy();
  KyrSubdOccurence* gone = result;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
}

// Deactivates, in `journal` and its sub-journals, the modification items from the model volume
// of `kept` to the model volume of `absorbed` alone.
void DeactivateModification(KyrOrxJournalList* journal, KyrSubdVolume* kept,
                            KyrSubdVolume* absorbed) {
  KyrVqVolume* from = kept->GetVqVolume();
  KyrVqVolume* to = absorbed->GetVqVolume();
  if (!from || !to) return;
  const KyrIOrxObject* oldObject = from->GetInterface();
  const KyrIOrxObject* newObject = to->GetInterface();
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalList* list = child->CastToReportList()) {
      DeactivateModification(list, kept, absorbed);
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || item->GetType() != 23) continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (olds.Size() == 1 && news.Size() == 1 && olds[1] == oldObject && news[1] == newObject)
      item->SetActiveMode(0);
  }
}

}  // namespace

void KyrSubdMultiVolume::FillResultAndCleanUpAfterDisco3D(
    KyrSoftwareConfiguration* configuration, KyrSubdMultiVolume* first,
    KyrSubdMultiVolume* second, KyrSubdArrayVolumeP& firstVolumes,
    KyrSubdArrayVolumeP& secondVolumes, KyrSubdArrayOccurenceP& firstResults,
    KyrSubdArrayOccurenceP& secondResults) {
  if (!configuration || !first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  const bool newTreatment =
      configuration->GetOrxLevel("NewFlattenTreatment") >= NewFlattenThreshold();
  KyrSubdMultiVolume* firstResult = nullptr;
  KyrSubdMultiVolume* secondResult = nullptr;
  if (newTreatment) {
    second->FillResultAndCleanUp_Vols(secondVolumes, &secondResult);
    // A step that fails destroys the result it was filling; the other result, built and not yet
    // handed over, goes with it.
    try {
      first->FillResultAndCleanUp_Vols(firstVolumes, &firstResult);
    } catch (...) {
      if (secondResult) DropResult(secondResult);
      throw;
    }
    try {
      second->FillResultWithRemainingData_AndCleanUp(secondResult);
    } catch (...) {
      if (firstResult) DropResult(firstResult);
      throw;
    }
    secondResults.Add(secondResult);
  } else {
    second->FillResultAndCleanUp_Vols(secondVolumes, &secondResult);
    second->FillResultWithRemainingData_AndCleanUp(secondResult);
    secondResults.Add(secondResult);
    first->FillResultAndCleanUp_Vols(firstVolumes, &firstResult);
  }
  first->FillResultWithRemainingData_AndCleanUp(firstResult);
  firstResults.Add(firstResult);
}

void KyrSubdMultiVolume::FillResultAndCleanUp_Vols(KyrSubdArrayVolumeP& volumes,
                                                   KyrSubdMultiVolume** result) {
  if (!result) {
    KyrOrxnull();
    return;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrOrxJournalList* journal = parameters->_Journal;
  const bool journalVolumes = journal && parameters->_VolumeReportingMode == 1;
  auto* created = new KyrSubdMultiVolume();
  try {
    // New volumes that the flattening empties never reach the result.
    for (int i = volumes.GetCount() - 1; i >= 0; --i) {
      KyrSubdVolume* volume = volumes[i];
      if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
      if (volume->Flatten(parameters->_SoftwareConfiguration) != 2) continue;
      KyrVqLocatedDomains* domains = volume->GetDomains();
      if (!domains || domains->Size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
      volumes.RemoveByIndex(i);
      // Destroying the volume also takes the back link from its twin.
      volume->Destroy(nullptr);
      KyrSubdOccurence* gone = volume;
      AddInGlobalGarbageCollectorOrDelete(gone);
    }
    if (_Volumes.GetCount() > 0) {
      int i = 0;
      while (i < _Volumes.GetCount()) {
        KyrSubdVolume* volume = _Volumes[i];
        if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
        const KyrSubdBoolean active = volume->HasActiveContents(KyrSubdBooleanFalse);
        if (active == KyrSubdBooleanTrue) {
          const KyrSubdBoolean modifiable = volume->IsModifiable();
          TreatLowerDimContents(volume);
          volume->DestroyComposites(KyrSubdBooleanFalse);
          if (modifiable == KyrSubdBooleanTrue) {
            _Volumes.RemoveByIndex(i);
            KyrSubdOccurence* gone = volume;
            gone->Isolate();
            AddInGlobalGarbageCollectorOrDelete(gone);
            continue;
          }
        } else if (active == KyrSubdBooleanFalse) {
          created->AddVolume(volume);
          if (journalVolumes && volume->GetVqVolume())
            journal->ReportKeeping(volume->GetVqVolume()->GetInterface());
        } else {
          KyrSubdBlockThrowInternalError(0x2000d);
        }
        ++i;
      }
      KyrSubdArrayVolumeP& kept = created->GetVolumes();
      for (int k = 0; k < volumes.GetCount(); ++k) {
        KyrSubdVolume* volume = volumes[k];
        ThrowIfNull(volume);
        if (volume->GetConfusedVolume()) {
          created->AddVolume(volume);
          continue;
        }
        KyrSubdVolume* twin = KyrSubdMultiVolumeWalk::SearchTwinVolume(volume);
        if (!twin) {
          created->AddVolume(volume);
        } else if (kept.Find(twin) < 0) {
          volume->LinkTwinVolume(twin);
          created->AddVolume(volume);
        } else {
          if (journalVolumes) DeactivateModification(journal, twin, volume);
          TreatLowerDimContents(volume);
          KyrSubdOccurence* gone = volume;
          gone->Isolate();
          AddInGlobalGarbageCollectorOrDelete(gone);
        }
      }
    }
    _Volumes.Reset();
    *result = created;
  } catch (...) {
    DropResult(created);
    throw;
  }
}

void KyrSubdMultiVolume::FillResultWithRemainingData_AndCleanUp(KyrSubdMultiVolume* result) {
  if (!result) {
    KyrOrxnull();
    return;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  if (parameters->_OperationType != KyrSubdOperationCompatible) return;
  try {
    KyrSubdMultiVolumeWalk::MoveFlattenedFreeContents(this, result,
                                                      parameters->_SoftwareConfiguration);
  } catch (...) {
    DropResult(result);
    throw;
  }
}

KyrBody* KyrSubdMultiVolume::BuildBodyForNOrx() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrCell cells;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    if (KyrVqVolume* volume = _Volumes[i]->GetVqVolume()) {
      cells.Append(static_cast<KyrCell*>(volume->GetInterface()));
    }
  }
  _Volumes.Reset();
  if (cells.Size() > 0)
    KyrSubdBooleanOperators::CreateDomainsFromCells(parameters->_SoftwareConfiguration, body,
                                                    cells);
  return body;
}

#include "SubdTracesInNOrx.h"

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

namespace {

// The copy of `cell` made in `body` (the copies of the clone land there), null when the copy
// makes none.
KyrVqCell* CloneInto(KyrVqCell* cell, KyrVqBody* body, KyrGeoFactory* factory) {
  struct CloneBodyScope {
    explicit CloneBodyScope(KyrVqBody* target) { KyrVqBody::_CloneBody = target; }
    ~CloneBodyScope() { KyrVqBody::_CloneBody = nullptr; }
  } scope(body);
  KyrTransfoManager manager(KyrMathTransformation(), factory, KyrTransfoManager::kCopyType,
                            nullptr);
  manager.Add(cell->GetInterface());
  manager.Run();
  return KyrOrxTopologyImpl::GetImplementVqCell(manager.ReadImage(cell->GetInterface()));
}

}  // namespace

void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects,
                              KyrSubdArrayOccurenceP* occurrences, const char* name, int start,
                              int clone) {
  if (!dumper || !occurrences || !objects) return;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr;
  if (!factory) return;
  // The step gets its trace body even when it traced nothing (a start at the end of the
  // array): the dump then shows the step, empty.
  KyrBody* trace = factory->CreateBody(1, name ? name : "", __FILE__, __LINE__);
  KyrVqBody* vqTrace = trace ? KyrOrxTopologyImpl::GetImplementVqBody(trace) : nullptr;
  if (!vqTrace) return;
  std::unordered_set<KyrVqCell*> traced;
  for (int i = start < 0 ? 0 : start; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrVqCell* cell = occurrence->GetClass();
    if (!cell || !traced.insert(cell).second) continue;
    KyrVqEdge* edge = cell->CastToEdge();
    KyrVqVertex* vertex = edge ? nullptr : cell->CastToVertex();
    if (!edge && !vertex) continue;
    KyrVqCell* image = clone == 1 ? CloneInto(cell, vqTrace, factory) : cell;
    if (!image) continue;
    // Each traced edge is a wire of its own, each traced vertex a vertex in volume.
    if (KyrVqEdge* imageEdge = image->CastToEdge()) {
      KyrVqWire* wire = vqTrace->CreateWireInContainer();
      wire->AddCellImpl(imageEdge, 1);
      vqTrace->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    } else if (KyrVqVertex* imageVertex = image->CastToVertex()) {
      KyrVqVertexInVolume* domain = vqTrace->CreateVertexInVolumeInContainer();
      domain->AddCellImpl(imageVertex, 1);
      vqTrace->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
    }
  }
  objects->Append(trace);
}

void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects) {
  if (!dumper || !objects) return;
  if (objects->Size() > 0) dumper->SaveObjects(*objects, "SubdTraces");
  for (int i = 1; i <= objects->Size(); ++i) {
    KyrOrxObject* impl = (*objects)[i] ? (*objects)[i]->GetBoundImplementation() : nullptr;
    if (impl && impl->GetContainer() && !impl->IsBeingRemoved()) impl->GetContainer()->Remove(impl);
  }
  objects->RemoveAll();
}

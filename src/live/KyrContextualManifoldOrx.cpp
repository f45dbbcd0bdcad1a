#include "KyrContextualManifoldOrx.h"

#include <cstdio>

#include "KyrCloneManager.h"
#include "KyrContextualManifold.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSurface.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrCellManifoldsManager.h"

KYR_VQ_DEFINE_META(KyrContextualManifoldOrx, KyrDeclarativeManifoldOrx)

namespace {
// The face-editing project that records the dependencies of contexts on their manifolds.
bool DependenciesOn() {
  return GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(78)) != 0;
}

void AppendDistinct(KyrRawCollint& values, int value) {
  for (int i = 1; i <= values.Size(); ++i)
    if (values[i] == value) return;
  values.Append(value);
}

KyrContextualManifoldOrx* ContextualImpl(KyrDeclarativeManifold* manifold) {
  KyrContextualManifold* contextual = manifold ? manifold->GetAsContextualManifold() : nullptr;
  return contextual ? dynamic_cast<KyrContextualManifoldOrx*>(contextual->GetImpl()) : nullptr;
}
}  // namespace

KyrContextualManifoldOrx::KyrContextualManifoldOrx(KyrOrxContainer* container)
    : KyrDeclarativeManifoldOrx(container) {}

KyrContextualManifoldOrx::~KyrContextualManifoldOrx() {
  SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
}

KyrContextualManifold* KyrContextualManifoldOrx::GetContextualInterface() const {
  return dynamic_cast<KyrContextualManifold*>(GetInterface());
}

KyrContextualManifold* KyrContextualManifoldOrx::GetAsContextualManifold() {
  return GetContextualInterface();
}

void KyrContextualManifoldOrx::GetContextManifolds(KyrListPtrKyrCellManifold& manifolds,
                                                   KyrRawCollint* sides) {
  for (int i = 1; i <= contexts_.Size(); ++i) manifolds.Append(contexts_[i]);
  if (sides) GetContextSides(*sides);
}

void KyrContextualManifoldOrx::GetLocalSpecLocations(KyrListPtrKyrHVertex& locations) {
  locations.RemoveAll();
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(GetContextualInterface(), specs);
  for (int i = 1; i <= specs.Size(); ++i) {
    KyrHGeometry* location = specs[i]->GetLocation();
    locations.Append(location ? location->GetAsHVertex() : nullptr);
  }
}

void KyrContextualManifoldOrx::SelectImageCellManifolds(
    KyrLiveBody*, KyrDeclarativeManifoldCarrierBase*,
    const KyrListPtrKyrCellManifold& contextImages, const KyrListPtrKyrCellManifold& images,
    KyrListPtrKyrCellManifold& result) {
  if (images.Size() == 0) return;
  result.RemoveAll();
  KyrGMTessformUtilities::GetConnectedCellManifolds(images, contextImages, result);
}

// ---- Contexts.

void KyrContextualManifoldOrx::SetContextManifolds(const KyrRawCollint& sides,
                                                   const KyrListPtrKyrCellManifold& manifolds) {
  if (DependenciesOn())
    KyrtfoContextualManifoldDependencyServices::RemoveDependencies(contexts_,
                                                                   GetContextualInterface());
  KyrListPtrKyrCellManifold former;
  for (int i = 1; i <= contexts_.Size(); ++i) former.Append(contexts_[i]);
  contexts_.RemoveAll();
  sides_ = KyrRawCollint();
  for (int i = 1; i <= former.Size(); ++i)
    if (former[i]) former[i]->Release();
  if (sides.Size() != manifolds.Size()) KyrVqThrowModelError(0x2000f);
  AppendContextManifoldsWithSides(sides, manifolds);
}

void KyrContextualManifoldOrx::AppendContextManifoldsWithSides(
    const KyrRawCollint& sides, const KyrListPtrKyrCellManifold& manifolds) {
  if (sides.Size() != manifolds.Size()) KyrVqThrowModelError(0x2000f);
  for (int i = 1; i <= manifolds.Size(); ++i) AppendContextManifold(sides[i], manifolds[i]);
}

void KyrContextualManifoldOrx::AppendContextManifolds(int side,
                                                      const KyrListPtrKyrCellManifold& manifolds) {
  for (int i = 1; i <= manifolds.Size(); ++i) AppendContextManifold(side, manifolds[i]);
}

// The reference on the context stands for the subscription to it.
void KyrContextualManifoldOrx::AppendContextManifold(int side, KyrCellManifold* manifold) {
  if (manifold) manifold->AddRef();
  contexts_.Append(manifold);
  sides_.Append(side);
  if (DependenciesOn())
    KyrtfoContextualManifoldDependencyServices::SetDependency(manifold, GetContextualInterface());
}

void KyrContextualManifoldOrx::GetContextManifoldsOfSide(
    int side, KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  for (int i = 1; i <= contexts_.Size(); ++i)
    if (sides_[i] == side) manifolds.Append(contexts_[i]);
}

void KyrContextualManifoldOrx::GetContextSides(KyrRawCollint& sides) const {
  for (int i = 1; i <= sides_.Size(); ++i) sides.Append(sides_[i]);
}

void KyrContextualManifoldOrx::GetDistinctContextSides(KyrRawCollint& sides) const {
  for (int i = 1; i <= sides_.Size(); ++i) AppendDistinct(sides, sides_[i]);
}

void KyrContextualManifoldOrx::GetAllContextManifolds(KyrListPtrKyrCellManifold& manifolds,
                                                      bool withLocalSpecifications,
                                                      KyrLiveBody* liveBody) {
  manifolds.RemoveAll();
  for (int i = 1; i <= contexts_.Size(); ++i) manifolds.Append(contexts_[i]);
  if (withLocalSpecifications) {
    KyrListPtrKyrManifoldLocalSpec specs;
    KyrManifoldLocalSpec::GetOwnedBy(GetContextualInterface(), specs);
    for (int i = 1; i <= specs.Size(); ++i) {
      KyrHGeometry* location = specs[i]->GetLocation();
      if (!location) continue;
      for (int c = location->GetNbContexts(); c >= 1; --c) {
        KyrListPtrKyrCellManifold context;
        location->GetContext(c, context);
        for (int j = 1; j <= context.Size(); ++j)
          if (context[j] && manifolds.Locate(context[j]) == 0) manifolds.Append(context[j]);
      }
    }
  }
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!live || GetSurfaceType() == 0) return;
  KyrListPtrKyrCellManifold representation, connected;
  GetCellManifolds(representation);
  if (live->GetConnectedCellManifolds(representation, connected, false, nullptr) < 0) return;
  KyrListPtrKyrCell cells;
  GetCells(cells);
  for (int i = 1; i <= connected.Size(); ++i) {
    if (!connected[i] || manifolds.Locate(connected[i]) > 0) continue;
    for (int j = 1; j <= cells.Size(); ++j) {
      auto* face = dynamic_cast<KyrFace*>(cells[j]);
      if (!face || IsFaceOfKind(face) || !KyrGMTessformUtilities::AreConnected(face, connected[i]))
        continue;
      manifolds.Append(connected[i]);
      break;
    }
  }
}

// A face carries a surface of the kind when its surface is of the kind's type, or an offset of a
// surface of that type, or when its underlying definition is missing, a plane or a surface of
// type 0x6050004, or a revolution or extrusion surface of a line or a circle.
bool KyrContextualManifoldOrx::IsFaceOfKind(KyrFace* face) {
  const unsigned type = GetSurfaceType();
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return false;
  if (surface->IsATypeOf(type)) return true;
  if (surface->IsATypeOf(0x6080004u))
    if (auto* offset = dynamic_cast<KyrOffsetSurface*>(surface))
      if (KyrSurface* reference = offset->GetReferenceSurface())
        if (reference->IsATypeOf(type)) return true;
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (!underlying || underlying->IsATypeOf(0x6090004u) || underlying->IsATypeOf(0x6050004u))
    return true;
  if (underlying->IsATypeOf(0x60a0004u) || underlying->IsATypeOf(0x60d0004u))
    KYR_NOT_YET_BUILT("KyrContextualManifoldOrx::IsFaceOfKind (the defining curve)");
  return false;
}

void KyrContextualManifoldOrx::CopyContextsTo(KyrCloneManager& manager,
                                              KyrContextualManifoldOrx* target) {
  if (!target) return;
  CopyCellManifoldsTo(manager, target);
  KyrListPtrKyrCellManifold images;
  for (int i = 1; i <= contexts_.Size(); ++i)
    images.Append(dynamic_cast<KyrCellManifold*>(
        contexts_[i] ? manager.ComputeImage(static_cast<KyrIOrxObject*>(contexts_[i])) : nullptr));
  const KyrRawCollint sides = sides_;
  target->SetContextManifolds(sides, images);
}

// ---- Image creation.

// The contexts of each side treated are carried through the agent; the image cell manifolds
// connected to their images become the candidate contexts; the kind chooses among them and
// makes its image.
void KyrContextualManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                    KyrListPtrKyrDeclarativeManifold& antecedents,
                                                    KyrListPtrKyrCellManifold& images,
                                                    KyrDeclarativeManifoldCarrierBase* agent,
                                                    KyrListPtrKyrDeclarativeManifold& result) {
  result.RemoveAll();
  if (images.Size() == 0 || ContainsOtherKinds(antecedents)) return;
  KyrRawCollint sidesToTreat;
  for (int i = 1; i <= antecedents.Size(); ++i)
    if (KyrContextualManifoldOrx* antecedent = ContextualImpl(antecedents[i]))
      antecedent->GetDistinctContextSides(sidesToTreat);
  // The creation order comes from the agent's cell-manifolds manager.
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  int order = -2;
  if (manager)
    order = manager->GetCreationOrder(images[1]);
  else
    KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrCellManifold candidates;
  KyrRawCollint candidateSides;
  for (int s = 1; s <= sidesToTreat.Size(); ++s) {
    KyrListPtrKyrCellManifold sideContexts;
    for (int i = 1; i <= antecedents.Size(); ++i) {
      KyrContextualManifoldOrx* antecedent = ContextualImpl(antecedents[i]);
      if (!antecedent) continue;
      KyrListPtrKyrCellManifold own;
      antecedent->GetContextManifoldsOfSide(sidesToTreat[s], own);
      for (int j = 1; j <= own.Size(); ++j) sideContexts.Append(own[j]);
    }
    KyrListPtrKyrCellManifold contextImages;
    if (agent) agent->GetCellManifoldImageThroughOrderType(sideContexts, contextImages);
    if (order < 1 && agent && agent->GetCellManifoldJournal())
      KYR_NOT_YET_BUILT(
          "KyrContextualManifoldOrx::CreateImageManifolds (created images on the same surface)");
    if (contextImages.Size() == 0 && sideContexts.Size() > 0 && agent &&
        agent->GetCellManifoldJournal())
      KYR_NOT_YET_BUILT(
          "KyrContextualManifoldOrx::CreateImageManifolds (images of deleted contexts)");
    KyrListPtrKyrCellManifold selected;
    SelectImageCellManifolds(liveBody, agent, contextImages, images, selected);
    for (int k = 1; k <= selected.Size(); ++k) {
      if (order > 0) {
        if (!manager) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        if (manager->GetCreationOrder(selected[k]) != order) continue;
      }
      candidates.Append(selected[k]);
      candidateSides.Append(sidesToTreat[s]);
    }
  }
  KyrListPtrKyrCellManifold chosen;
  KyrRawCollint chosenSides;
  const bool create = SelectImageContexts(candidates, candidateSides, chosen, chosenSides);
  // Without agent there is no agent context, hence no live body of it to search.
  if (!create) return;
  KyrListPtrKyrFace faces;
  if (KyrDeclarativeManifold* image =
          CreateContextualImage(liveBody, images, chosenSides, chosen, agent, faces))
    result.Append(image);
}

// ---- Dump, clear, links.

void KyrContextualManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << " Context {";
  for (int i = 1; i <= contexts_.Size(); ++i) {
    if (i > 1) out << ", ";
    KyrOrxObject* context = contexts_[i] ? contexts_[i]->GetImpl() : nullptr;
    if (context)
      out << context->IsA() << "#" << context->GetTag();
    else
      out << "NULL";
  }
  out << "} with type {";
  for (int i = 1; i <= sides_.Size(); ++i) out << (i > 1 ? ", " : "") << sides_[i];
  out << "}";
  KyrDeclarativeManifoldOrx::Dump(out);
}

void KyrContextualManifoldOrx::Clear() {
  SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
  KyrDeclarativeManifoldOrx::Clear();
}

void KyrContextualManifoldOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                           KyrListValKyrString* names) const {
  KyrDeclarativeManifoldOrx::GetLinksOrx(links, integers, names);
  for (int i = 1; i <= contexts_.Size(); ++i) {
    links.Append(contexts_[i]);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Context %d", i);
      names->Append(KyrString(text));
    }
    if (integers) integers->Append(0);
  }
}

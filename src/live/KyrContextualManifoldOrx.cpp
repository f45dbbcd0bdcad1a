/*
 * Gives a declarative manifold a list of context cell manifolds, each with an integer side, and
 * carries both through copies and operations. Entries are added by AppendContextManifold and
 * removed by SetContextManifolds, which keep the list, the sides, the references and the recorded
 * dependencies in step. CreateImageManifolds is the long path: it gathers the antecedents'
 * contexts side by side, finds their images through the agent, keeps those that touch the image
 * cells and lets SelectImageContexts and CreateContextualImage decide and build. When manifolds
 * are kept from another body, CreateKeptImages takes over the last step.
 */
#include "KyrContextualManifoldOrx.h"

#include <cstdio>

#include "KyrBaseUnknown.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrContextualManifold.h"
#include "KyrCurve.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveCopyOf.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrMathTransformation.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrSweptSurfaceCurve.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"

KYR_VQ_DEFINE_META(KyrContextualManifoldOrx, KyrDeclarativeManifoldOrx)

namespace {
// The face-editing project that records the dependencies of contexts on their manifolds.
bool DependenciesOn() {
  // The level is asked for on each call and not stored here, so setting and appending contexts
  // follow the value current at that moment.
  return GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(78)) != 0;
}

// Keeps the order of first appearance: 1, 2, 1, 0 gives 1, 2, 0. Values already in the list count
// too, so it can be filled from several sources.
void AppendDistinct(KyrRawCollint& values, int value) {
  for (int i = 1; i <= values.Size(); ++i)
    if (values[i] == value) return;
  values.Append(value);
}

// Gives null for a null manifold, for one that is not contextual and for an implementation of
// another class, so callers need a single test.
KyrContextualManifoldOrx* ContextualImpl(KyrDeclarativeManifold* manifold) {
  KyrContextualManifold* contextual = manifold ? manifold->GetAsContextualManifold() : nullptr;
  return contextual ? dynamic_cast<KyrContextualManifoldOrx*>(contextual->GetImpl()) : nullptr;
}
}  // namespace

KyrContextualManifoldOrx::KyrContextualManifoldOrx(KyrOrxContainer* container)
    : KyrDeclarativeManifoldOrx(container) {}

KyrContextualManifoldOrx::~KyrContextualManifoldOrx() {
  // Setting two empty lists removes the dependencies and releases the references. Both sizes are
  // 0, so the count check cannot throw from the destructor.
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
  // Entries are added to whatever the caller's lists already hold; nothing is emptied here, unlike
  // in GetContextManifoldsOfSide.
  for (int i = 1; i <= contexts_.Size(); ++i) manifolds.Append(contexts_[i]);
  if (sides) GetContextSides(*sides);
}

void KyrContextualManifoldOrx::GetLocalSpecLocations(KyrListPtrKyrHVertex& locations) {
  locations.RemoveAll();
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(GetContextualInterface(), specs);
  for (int i = 1; i <= specs.Size(); ++i) {
    KyrHGeometry* location = specs[i]->GetLocation();
    // A specification without a vertex location still adds a null, so position i in the answer
    // matches specification i.
    locations.Append(location ? location->GetAsHVertex() : nullptr);
  }
}

void KyrContextualManifoldOrx::SelectImageCellManifolds(
    KyrLiveBody*, KyrDeclarativeManifoldCarrierBase*,
    const KyrListPtrKyrCellManifold& contextImages, const KyrListPtrKyrCellManifold& images,
    KyrListPtrKyrCellManifold& result) {
  // With no images the method returns before the list is emptied, so `result` keeps what the
  // caller had in it.
  if (images.Size() == 0) return;
  result.RemoveAll();
  // The context images that touch the image cell manifolds are the candidate contexts.
  KyrGMTessformUtilities::GetConnectedCellManifolds(contextImages, images, result);
}

// ---- Contexts.

void KyrContextualManifoldOrx::SetContextManifolds(const KyrRawCollint& sides,
                                                   const KyrListPtrKyrCellManifold& manifolds) {
  // Dependencies go first, while contexts_ still lists the manifolds they were recorded for.
  if (DependenciesOn())
    KyrtfoContextualManifoldDependencyServices::RemoveDependencies(contexts_,
                                                                   GetContextualInterface());
  // The references are dropped from this copy once the members are empty, so the object no longer
  // lists a manifold at the time it is released. The arguments must not be contexts_ or sides_
  // themselves, which are emptied before the arguments are read.
  KyrListPtrKyrCellManifold former;
  for (int i = 1; i <= contexts_.Size(); ++i) former.Append(contexts_[i]);
  contexts_.RemoveAll();
  sides_ = KyrRawCollint();
  for (int i = 1; i <= former.Size(); ++i)
    if (former[i]) former[i]->Release();
  // The counts are compared after the former contexts are gone, so when the model error is thrown
  // the object has no contexts.
  if (sides.Size() != manifolds.Size()) KyrVqThrowModelError(0x2000f);
  AppendContextManifoldsWithSides(sides, manifolds);
}

void KyrContextualManifoldOrx::AppendContextManifoldsWithSides(
    const KyrRawCollint& sides, const KyrListPtrKyrCellManifold& manifolds) {
  // Checked before the loop, so three sides with two manifolds throw without appending anything.
  if (sides.Size() != manifolds.Size()) KyrVqThrowModelError(0x2000f);
  for (int i = 1; i <= manifolds.Size(); ++i) AppendContextManifold(sides[i], manifolds[i]);
}

void KyrContextualManifoldOrx::AppendContextManifolds(int side,
                                                      const KyrListPtrKyrCellManifold& manifolds) {
  for (int i = 1; i <= manifolds.Size(); ++i) AppendContextManifold(side, manifolds[i]);
}

// The reference on the context stands for the subscription to it.
void KyrContextualManifoldOrx::AppendContextManifold(int side, KyrCellManifold* manifold) {
  // A null manifold is stored with its side but takes no reference. Keeping it preserves the
  // pairing of contexts_[i] with sides_[i] that the other methods index by, and the loop that
  // releases skips nulls.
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
  // Repeated sides are kept, giving one value for each context.
  for (int i = 1; i <= sides_.Size(); ++i) sides.Append(sides_[i]);
}

void KyrContextualManifoldOrx::GetDistinctContextSides(KyrRawCollint& sides) const {
  // The caller's list is not emptied, which lets CreateImageManifolds collect the sides of several
  // antecedents with no repeats.
  for (int i = 1; i <= sides_.Size(); ++i) AppendDistinct(sides, sides_[i]);
}

// Gathers in up to three stages: the stored contexts, then those of the local specifications, then
// neighbours found in the live body. With false and a null body, as CreateKeptImages calls it, the
// answer is exactly contexts_, nulls included.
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
      // Contexts are counted from 1 and read from the last to the first, which sets the order of
      // the added manifolds.
      for (int c = location->GetNbContexts(); c >= 1; --c) {
        KyrListPtrKyrCellManifold context;
        location->GetContext(c, context);
        for (int j = 1; j <= context.Size(); ++j)
          if (context[j] && manifolds.Locate(context[j]) == 0) manifolds.Append(context[j]);
      }
    }
  }
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  // The neighbour stage needs both the implementation of the live body and a kind with a surface
  // type; a type of 0 ends the search with what was gathered so far.
  if (!live || GetSurfaceType() == 0) return;
  KyrListPtrKyrCellManifold representation, connected;
  GetCellManifolds(representation);
  // A failed query is not reported: the caller gets the contexts of the first two stages.
  if (KyrFailed(live->GetConnectedCellManifolds(representation, connected, false, nullptr))) return;
  KyrListPtrKyrCell cells;
  GetCells(cells);
  for (int i = 1; i <= connected.Size(); ++i) {
    if (!connected[i] || manifolds.Locate(connected[i]) > 0) continue;
    for (int j = 1; j <= cells.Size(); ++j) {
      auto* face = dynamic_cast<KyrFace*>(cells[j]);
      // A neighbour counts as a context when it touches a face whose surface is not of this
      // manifold's kind. Touching faces of the kind alone does not add it.
      if (!face || IsFaceOfKind(face) || !KyrGMTessformUtilities::AreConnected(face, connected[i]))
        continue;
      manifolds.Append(connected[i]);
      // One such face is enough, and stopping here keeps the neighbour from being appended once
      // for each face.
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
  // A missing face or surface is answered as not of the kind, whereas a surface with a missing
  // underlying definition is accepted further down.
  if (!surface) return false;
  if (surface->IsATypeOf(type)) return true;
  if (surface->IsATypeOf(0x6080004u))
    if (auto* offset = dynamic_cast<KyrOffsetSurface*>(surface))
      if (KyrSurface* reference = offset->GetReferenceSurface())
        if (reference->IsATypeOf(type)) return true;
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (!underlying || underlying->IsATypeOf(0x6090004u) || underlying->IsATypeOf(0x6050004u))
    return true;
  if (underlying->IsATypeOf(0x60a0004u) || underlying->IsATypeOf(0x60d0004u)) {
    KyrCurve* curve = KyrGetDefiningCurve(underlying);
    // A missing defining curve gives false, as does a curve of neither type.
    return curve && (curve->IsATypeOf(0x3300003u) || curve->IsATypeOf(0x3500003u));
  }
  return false;
}

void KyrContextualManifoldOrx::CopyContextsTo(KyrCloneManager& manager,
                                              KyrContextualManifoldOrx* target) {
  if (!target) return;
  CopyCellManifoldsTo(manager, target);
  KyrListPtrKyrCellManifold images;
  // A context without an image, or whose image is no cell manifold, becomes a null entry. The list
  // therefore keeps the length of sides_, which SetContextManifolds insists on.
  for (int i = 1; i <= contexts_.Size(); ++i)
    images.Append(dynamic_cast<KyrCellManifold*>(
        contexts_[i] ? manager.ComputeImage(static_cast<KyrIOrxObject*>(contexts_[i])) : nullptr));
  // SetContextManifolds empties the target's sides before reading its argument, so a copy is
  // passed; if the target were this object, passing sides_ itself would hand over an empty list.
  const KyrRawCollint sides = sides_;
  target->SetContextManifolds(sides, images);
}

KyrContextualManifoldOrx* KyrContextualManifoldOrx::CreateContextualCopy(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrContextualManifoldOrx>(*this, target);
  // No copy means nothing to fill, and both callers pass the null on.
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  return copy;
}

KyrIOrxObject* KyrContextualManifoldOrx::CloneContexts(KyrCloneManager& manager) {
  // When the manager clones the object onto itself, the existing interface is the answer and no
  // new object is made. CloneAndMoveContexts has no such shortcut and creates a copy each time.
  if (IsClonedOntoItself(manager)) return GetInterface();
  KyrContextualManifoldOrx* copy = CreateContextualCopy(manager);
  return copy ? copy->GetInterface() : nullptr;
}

KyrIOrxObject* KyrContextualManifoldOrx::CloneAndMoveContexts(KyrTransfoManager& manager) {
  KyrContextualManifoldOrx* copy = CreateContextualCopy(manager);
  return copy ? copy->GetInterface() : nullptr;
}

void KyrContextualManifoldOrx::InitCellsAndContexts(KyrListPtrKyrCellManifold& cells,
                                                    const KyrListPtrKyrCellManifold& contexts,
                                                    const KyrRawCollint& sides, bool check) {
  // Thrown before any member changes. Without `check`, an empty cell list is accepted.
  if (check && cells.Size() == 0) KyrVqThrowModelError(0x20009);
  SetCellManifolds(cells);
  SetContextManifolds(sides, contexts);
  SetDebugColorOnCells();
}

void KyrContextualManifoldOrx::AppendContextsOfPositiveSide(KyrListPtrKyrCellManifold& contexts,
                                                            KyrRawCollint* sides) const {
  for (int i = 1; i <= contexts_.Size(); ++i) {
    // Together with AppendContextsOfSideAtMostZero this splits the contexts in two: for sides 1,
    // 0, -1, 2 this method takes the first and fourth, the other the second and third.
    if (sides_[i] <= 0) continue;
    contexts.Append(contexts_[i]);
    if (sides) sides->Append(sides_[i]);
  }
}

void KyrContextualManifoldOrx::AppendContextsOfSideAtMostZero(
    KyrListPtrKyrCellManifold& contexts) const {
  for (int i = 1; i <= contexts_.Size(); ++i)
    if (sides_[i] <= 0) contexts.Append(contexts_[i]);
}

bool KyrContextualManifoldOrx::AreContextImagesOwned(KyrDeclarativeManifoldAgent* agent,
                                                     const KyrListPtrKyrCellManifold& contexts) {
  // With no contexts or no agent there is nothing to contradict the claim, so the answer is true.
  if (contexts.Size() == 0 || !agent) return true;
  for (int i = 1; i <= contexts.Size(); ++i) {
    KyrListPtrKyrCellManifold images;
    agent->GetCellManifoldImage(contexts[i], images, -2, false);
    for (int j = 1; j <= images.Size(); ++j)
      if (images[j] == nullptr || images[j]->GetDeclarativeManifold() == nullptr) return false;
  }
  return true;
}

bool KyrContextualManifoldOrx::ChooseAllContexts(const KyrListPtrKyrCellManifold& contexts,
                                                 const KyrRawCollint& sides,
                                                 KyrListPtrKyrCellManifold& chosenContexts,
                                                 KyrRawCollint& chosenSides) {
  // The outputs are emptied before the inputs are read, so they must be different lists from the
  // inputs.
  chosenContexts.RemoveAll();
  chosenSides = KyrRawCollint();
  for (int i = 1; i <= contexts.Size(); ++i) chosenContexts.Append(contexts[i]);
  for (int i = 1; i <= sides.Size(); ++i) chosenSides.Append(sides[i]);
  return true;
}

// ---- Image creation.

namespace {
// As this never returns, callers may use a pointer right after a failed check has been sent here.
[[noreturn]] void InvalidAt(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The surface of the first cell of `manifold`, which must be a face; null when it has no surface.
KyrSurface* FirstFaceSurface(KyrCellManifold* manifold, bool& isFace) {
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  if (cells.Size() == 0 || !cells[1]) InvalidAt(623);
  auto* face = dynamic_cast<KyrFace*>(cells[1]);
  // The flag tells apart the two reasons for a null answer: the caller skips a first cell that is
  // not a face, but treats a face without a surface as invalid data.
  isFace = face != nullptr;
  return isFace ? face->GetSurface() : nullptr;
}

// The cell manifolds the agent created from one of `contexts` that lie on the same surface as
// it: a context that gave exactly one created face manifold on a surface the platform's surface
// test finds coincident (under the identity) gives it. Needs the agent's journal.
void CreatedImagesOnTheSameSurface(KyrDeclarativeManifoldCarrierBase* agent,
                                   const KyrListPtrKyrCellManifold& contexts,
                                   KyrListPtrKyrCellManifold& out) {
  if (!agent || !agent->GetCellManifoldJournal()) return;
  const KyrMathTransformation identity;
  for (KyrCellManifold* context : contexts) {
    KyrListPtrKyrCellManifold created;
    agent->GetCreatedCellManifoldList(context, created);
    // Zero or several created manifolds give no single successor to compare, so the context is
    // skipped.
    if (created.Size() != 1) continue;
    if (!context || !created[1]) InvalidAt(614);
    bool contextIsFace = false, createdIsFace = false;
    KyrSurface* own = FirstFaceSurface(context, contextIsFace);
    KyrSurface* made = FirstFaceSurface(created[1], createdIsFace);
    if (!contextIsFace || !createdIsFace) continue;
    if (!own || !made) InvalidAt(631);
    if (KyrIsAnExactImage(*own, *made, identity)) out.Append(created[1]);
  }
  // Two contexts can lead to the same created manifold, which would otherwise be listed twice.
  KyrGMTessformUtilities::RemoveCMDuplicates(out);
}

// When every context of a side is deleted, its images are the face manifolds that the agent
// created both from one of these contexts and from one of `own` (the manifold's cell manifolds).
void ImagesOfDeletedContexts(KyrDeclarativeManifoldCarrierBase* agent,
                             const KyrListPtrKyrCellManifold& contexts,
                             const KyrListPtrKyrCellManifold& own, KyrListPtrKyrCellManifold& out) {
  KyrOrxJournalList* journal = agent ? agent->GetCellManifoldJournal() : nullptr;
  if (!journal) return;
  for (KyrCellManifold* context : contexts) {
    if (!context) InvalidAt(657);
    // A single context that survived cancels the search for the whole side, and `out` stays as it
    // was.
    if (!journal->IsDeleted(context)) return;
  }
  KyrListPtrKyrCellManifold fromContexts, fromOwn;
  for (KyrCellManifold* context : contexts)
    agent->GetCreatedCellManifoldList(context, fromContexts);
  for (KyrCellManifold* manifold : own)
    if (manifold) agent->GetCreatedCellManifoldList(manifold, fromOwn);
  for (KyrCellManifold* created : fromContexts) {
    if (!created) InvalidAt(690);
    // Keeps the intersection: if the contexts gave F1 and F2 and the manifold's own cells gave F2
    // and F3, F2 is the image. The dimension test restricts this to faces.
    if (created->GetDimension() == 2 && fromOwn.Locate(created) > 0 && out.Locate(created) == 0)
      out.Append(created);
  }
}
}  // namespace

// The contexts of each side treated are carried through the agent; the image cell manifolds
// connected to their images become the candidate contexts; the kind chooses among them and
// makes its image.
void KyrContextualManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                    KyrListPtrKyrDeclarativeManifold& antecedents,
                                                    KyrListPtrKyrCellManifold& images,
                                                    KyrDeclarativeManifoldCarrierBase* agent,
                                                    KyrListPtrKyrDeclarativeManifold& result) {
  result.RemoveAll();
  // `result` is already empty here, so having no images or a mix of other kinds reads as no image
  // made.
  if (images.Size() == 0 || ContainsOtherKinds(antecedents)) return;
  // Antecedents with sides 1, 2 and 2, 0 give 1, 2, 0, so a side they share is treated once with
  // the contexts of both.
  KyrRawCollint sidesToTreat;
  for (int i = 1; i <= antecedents.Size(); ++i)
    if (KyrContextualManifoldOrx* antecedent = ContextualImpl(antecedents[i]))
      antecedent->GetDistinctContextSides(sidesToTreat);
  // The creation order comes from the agent's cell-manifolds manager.
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  // This value stands when there is no manager. Being below 1, it turns on the same-surface search
  // and turns off the filter by creation order.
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
    if (order < 1) {
      KyrListPtrKyrCellManifold sameSurface;
      CreatedImagesOnTheSameSurface(agent, sideContexts, sameSurface);
      for (KyrCellManifold* created : sameSurface)
        if (contextImages.Locate(created) == 0) contextImages.Append(created);
    }
    // A last resort for a side that had contexts but produced no image by either route above. It
    // looks at this object's own cell manifolds, not at those of the antecedents.
    if (contextImages.Size() == 0 && sideContexts.Size() > 0) {
      KyrListPtrKyrCellManifold own;
      GetCellManifolds(own);
      ImagesOfDeletedContexts(agent, sideContexts, own, contextImages);
    }
    KyrListPtrKyrCellManifold selected;
    SelectImageCellManifolds(liveBody, agent, contextImages, images, selected);
    for (int k = 1; k <= selected.Size(); ++k) {
      // With a positive order, a candidate must come from the same creation step as the first
      // image: with order 3, a neighbour of order 2 is dropped.
      if (order > 0) {
        if (!manager) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        if (manager->GetCreationOrder(selected[k]) != order) continue;
      }
      // Appended in pairs to keep positions matching. A manifold selected for two sides is listed
      // twice, once with each side.
      candidates.Append(selected[k]);
      candidateSides.Append(sidesToTreat[s]);
    }
  }
  KyrListPtrKyrCellManifold chosen;
  KyrRawCollint chosenSides;
  const bool create = SelectImageContexts(candidates, candidateSides, chosen, chosenSides);
  // A run that keeps manifolds finds the manifolds already on the image cells in the live body
  // it keeps them from: each makes its own image on its image cell manifolds.
  KyrLiveBody* keeping = agent ? agent->GetOriginalBodyForKeepManifolds() : nullptr;
  // Tested before `create`, so CreateKeptImages also runs its validity checks when no image is to
  // be made.
  if (keeping) {
    CreateKeptImages(keeping, liveBody, images, create, chosen, chosenSides, agent, result);
    return;
  }
  if (!create) return;
  KyrListPtrKyrFace faces;
  if (KyrDeclarativeManifold* image =
          CreateContextualImage(liveBody, images, chosenSides, chosen, agent, faces))
    result.Append(image);
}

// The cell manifolds of `liveBody` on the cells of `manifolds` (every dimension).
namespace {
KyrListPtrKyrCellManifold CellManifoldsOnTheCellsOf(KyrLiveBody* liveBody,
                                                    const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetAllReps(manifolds, cells, -1);
  KyrListPtrKyrCellManifold found;
  // A null body, or one of another class, gives an empty list.
  if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody))
    live->GetCellManifoldFromCells(cells, found);
  return found;
}
}  // namespace

void KyrContextualManifoldOrx::CreateKeptImages(KyrLiveBody* keeping, KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images, bool create,
                                                const KyrListPtrKyrCellManifold& chosen,
                                                const KyrRawCollint& chosenSides,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrDeclarativeManifold& result) {
  // The cells are the link between the two bodies: the manifolds in `keeping` are looked up by the
  // very cells that carry the new images.
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetAllReps(images, cells, -1);
  KyrListPtrKyrDeclarativeManifold kept;
  if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(keeping))
    live->GetDeclarativeManifoldFromCells(cells, kept);
  for (KyrDeclarativeManifold* manifold : kept) {
    if (!manifold) InvalidAt(501);
    KyrListPtrKyrCellManifold own;
    manifold->GetCellManifolds(own);
    KyrListPtrKyrCellManifold itsImages;
    for (KyrCellManifold* candidate : CellManifoldsOnTheCellsOf(liveBody, own))
      if (images.Locate(candidate) > 0) itsImages.Append(candidate);
    KyrContextualManifoldOrx* impl = ContextualImpl(manifold);
    // Its contexts, carried onto the cells they stand on, when it has one per chosen side.
    KyrListPtrKyrCellManifold contexts = chosen;
    KyrRawCollint sides = chosenSides;
    if (impl) {
      KyrListPtrKyrCellManifold all;
      impl->GetAllContextManifolds(all, false, nullptr);
      // With two chosen sides, a kept manifold with two contexts uses its own and one with three
      // falls back on the chosen lists. The count is all that is compared, not the side values.
      if (all.Size() == chosenSides.Size()) {
        contexts.RemoveAll();
        sides = KyrRawCollint();
        const bool joint = manifold->GetAsJointFillet() != nullptr;
        for (int i = 1; i <= all.Size(); ++i) {
          if (!all[i]) InvalidAt(527);
          KyrListPtrKyrCellManifold one;
          one.Append(all[i]);
          for (KyrCellManifold* carried : CellManifoldsOnTheCellsOf(liveBody, one)) {
            if (!carried) InvalidAt(537);
            if (joint) {
              KyrDeclarativeManifold* owner = carried->GetDeclarativeManifold();
              // For a joint fillet, a carried context must belong to a bone fillet or another
              // joint fillet; one without an owner is dropped too.
              if (!owner || (!owner->GetAsBoneFillet() && !owner->GetAsJointFillet())) continue;
            }
            contexts.Append(carried);
            // One context may be carried onto several cell manifolds, each of which repeats its
            // side, so the two lists stay paired but can grow beyond the number of chosen sides.
            sides.Append(i <= impl->sides_.Size() ? impl->sides_[i] : 0);
          }
        }
      }
    }
    // This precedes the test of `create`, so a kept manifold that is not contextual raises the
    // error even when nothing would be made.
    if (!impl) InvalidAt(556);
    if (!create) continue;
    KyrListPtrKyrFace faces;
    if (KyrDeclarativeManifold* image =
            impl->CreateContextualImage(liveBody, itsImages, sides, contexts, agent, faces))
      result.Append(image);
  }
}

// ---- Dump, clear, links.

void KyrContextualManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << " Context {";
  for (int i = 1; i <= contexts_.Size(); ++i) {
    if (i > 1) out << ", ";
    // The context is identified by its implementation's class and tag. A null is printed as NULL,
    // so the n-th entry still matches the n-th side in the second pair of braces.
    KyrOrxObject* context = contexts_[i] ? contexts_[i]->GetImpl() : nullptr;
    if (context)
      out << context->IsA() << "#" << context->GetTag();
    else
      out << "NULL";
  }
  out << "} with type {";
  for (int i = 1; i <= sides_.Size(); ++i) out << (i > 1 ? ", " : "") << sides_[i];
  out << "}";
  // The base dump follows, so the contexts stand ahead of the declarative part.
  KyrDeclarativeManifoldOrx::Dump(out);
}

void KyrContextualManifoldOrx::Clear() {
  // The contexts are let go before the base clears the rest, while the object is still intact for
  // removing the dependencies.
  SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
  KyrDeclarativeManifoldOrx::Clear();
}

void KyrContextualManifoldOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                           KyrListValKyrString* names) const {
  // The base fills the lists first and the contexts are added after its entries. Null contexts are
  // listed too, so the number in a name is the position in contexts_.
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

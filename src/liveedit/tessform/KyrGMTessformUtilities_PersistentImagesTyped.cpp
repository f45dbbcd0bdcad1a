// Typed images, parents and new representations of cells through persistent bodies.

#include <climits>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

// Null comes back for a null argument, for a persistent body with no body behind it, or when no
// live body is found, so callers test the result once instead of each stage.
KyrLiveBody* LiveBodyOf(KyrPersistentCellInfra* infrastructure, KyrPersistentBody* body) {
  KyrBody* real = infrastructure && body ? infrastructure->GetBodyFromPersistentBody(body) : nullptr;
  return real ? KyrLiveBody::GetLiveBody(real) : nullptr;
}

// The cast gives null for a null cell and for a cell of another kind, so callers use it as a
// filter.
KyrFace* AsFace(KyrCell* cell) { return dynamic_cast<KyrFace*>(cell); }
}  // namespace

// The cell manifolds in `target` of the faces that represent the faces of `manifolds` and were
// made by an item of journal type `type` (any, for a negative type).
long KyrGMTessformUtilities::GetImageCellManifoldWithType(
    const KyrListPtrKyrCellManifold& manifolds, KyrPersistentCellInfra* infrastructure,
    KyrPersistentBody* source, KyrPersistentBody* target, KyrListPtrKyrCellManifold& out,
    int32_t type) {
  out.RemoveAll();
  if (!infrastructure) Invalid(__LINE__);
  KyrLiveBody* liveBody = LiveBodyOf(infrastructure, target);
  if (!liveBody) return static_cast<long>(0x80004005);
  // A negative type means no filtering, and the untyped method does the whole job, including
  // emptying the output again. That method takes references, which is why the pointers are tested
  // before being dereferenced.
  if (type < 0) {
    if (!target) Invalid(__LINE__);
    return GetImageCellManifold(manifolds, *infrastructure, source, *target, out);
  }
  KyrListPtrKyrFace faces;
  GetFaces(manifolds, faces);
  KyrListPtrKyrPersistentFace persistent;
  infrastructure->GetListOfPersistentFacesInContainer(faces, persistent, source);
  KyrListPtrKyrFace kept;
  for (KyrPersistentFace* face : persistent) {
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrCell cells;
    KyrRawCollint types;
    // Cells and types are read as parallel lists, so the type at position k belongs to the cell at
    // position k. With types 4, 7, 4 and a requested type of 4, the first and third cells pass if
    // they are faces. A cell beyond the end of the types counts as no match, which also keeps the
    // index in range.
    infrastructure->GetCellsRepresentation(target, face, cells, nullptr, &types);
    for (int k = 1; k <= cells.Size(); ++k) {
      if (!cells[k]) Invalid(__LINE__);
      KyrFace* represented = AsFace(cells[k]);
      if (represented && k <= types.Size() && types[k] == type) kept.Append(represented);
    }
  }
  // The second source is the children of the same faces between the two bodies, filtered by the
  // same rule as the representations. A face found by both routes is kept twice, since neither
  // this list nor the output has its duplicates removed.
  KyrListPtrKyrCell parents;
  ConvertListOfFacesToListOfCells(faces, parents);
  parents.RemoveDuplicates();
  KyrListPtrKyrCell children;
  KyrRawCollint types;
  infrastructure->GetAllChildrenWithTypes(parents, source, target, children, types);
  for (int k = 1; k <= children.Size(); ++k) {
    if (!children[k]) Invalid(__LINE__);
    KyrFace* child = AsFace(children[k]);
    if (child && k <= types.Size() && types[k] == type) kept.Append(child);
  }
  // Both loops append only after a successful cast, so no face is null here and the lookup needs
  // no test, unlike in AppendHolders.
  for (KyrFace* face : kept) out.Append(liveBody->GetCellManifoldFromCell(face));
  return 0;
}

// The cell manifolds of `parent` that the faces of `manifold` (of `child`) and their parents come
// from; with a type, only when `manifold` is an image of that type of them.
void KyrGMTessformUtilities::GetParentCellManifold(KyrCellManifold& manifold,
                                                   KyrPersistentCellInfra* infrastructure,
                                                   KyrPersistentBody* parent,
                                                   KyrPersistentBody* child,
                                                   KyrListPtrKyrCellManifold& out, int32_t type) {
  out.RemoveAll();
  if (!infrastructure) Invalid(__LINE__);
  KyrLiveBody* childLive = LiveBodyOf(infrastructure, child);
  KyrLiveBody* parentLive = LiveBodyOf(infrastructure, parent);
  // When either body has no live body the output stays empty. The method returns nothing, so the
  // caller cannot tell this from a manifold without parents.
  if (!childLive || !parentLive) return;
  KyrListPtrKyrCellManifold one;
  one.Append(&manifold);
  KyrListPtrKyrFace faces;
  GetFaces(one, faces);
  KyrListPtrKyrPersistentFace persistent;
  infrastructure->GetListOfPersistentFacesInContainer(faces, persistent, child);
  KyrListPtrKyrFace result;
  // The first part of the result is the faces of the parent body that represent the very same
  // persistent faces. Those that represent their parents are appended afterwards.
  infrastructure->GetListOfPersistentFacesRepresentation(parent, persistent, result);
  KyrListPtrKyrPersistentFace ancestors;
  for (KyrPersistentFace* face : persistent) {
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrPersistentCell parents;
    infrastructure->GetParentPersistentCells(face, parents);
    for (KyrPersistentCell* cell : parents)
      if (KyrPersistentFace* ancestor = cell ? cell->GetAsPersistentFace() : nullptr)
        ancestors.Append(ancestor);
  }
  // Two faces of the manifold can share a parent, and without this step that parent would be asked
  // for twice.
  ancestors.RemoveDuplicates();
  KyrListPtrKyrFace older;
  infrastructure->GetListOfPersistentFacesRepresentation(parent, ancestors, older);
  result.Append(older);
  // A face without representation stays as a null entry, and two faces held by one manifold list
  // it twice.
  for (KyrFace* face : result) out.Append(face ? parentLive->GetCellManifoldFromCell(face) : nullptr);
  if (type < 0) return;
  KyrListPtrKyrCellManifold images;
  // The typed test goes the opposite way: the manifolds just found are mapped forward, with the
  // parent as source and the child as target. The outcome is all or nothing. If two manifolds were
  // found and just one leads back to the given manifold, both stay; if none does, the output is
  // emptied. The output must therefore be complete before this call.
  GetImageCellManifoldWithType(out, infrastructure, parent, child, images, type);
  if (images.Locate(&manifold) == 0) out.RemoveAll();
}

void KyrGMTessformUtilities::GetNewRepresentation(const KyrListPtrKyrFace& faces,
                                                  KyrPersistentBody* source,
                                                  KyrPersistentBody* target,
                                                  KyrPersistentCellInfra* infrastructure,
                                                  KyrListPtrKyrFace& out, bool withCreated) {
  if (!target || !infrastructure) Invalid(__LINE__);
  // The call works on a copy, so the caller's list is left as it was.
  KyrListPtrKyrFace given = faces;
  KyrListPtrKyrPersistentFace persistent;
  infrastructure->GetListOfPersistentFacesInContainer(given, persistent, source);
  KyrSoftwareConfiguration* configuration = infrastructure->GetSoftwareConfiguration();
  // Created faces are added when the caller asks for them, a configuration exists and its level is
  // high enough. With a null configuration the request is ignored. Duplicates are removed because
  // a created face may already be among the persistent ones.
  if (withCreated && configuration &&
      configuration->GetOrxLevel("GetNewRepByCreation") >= KyrOrxVersionLevel_GMTessform_Jovem_02) {
    KyrListPtrKyrPersistentFace created;
    infrastructure->GetCreatedPersistentFaces(persistent, created, INT_MIN);
    persistent.Append(created);
    persistent.RemoveDuplicates();
  }
  infrastructure->GetListOfPersistentFacesRepresentation(target, persistent, out);
}

// One live persistent body per domain of `body` (each made live with a journal of its own, the
// caller's), or `body` itself when it has one domain or none.
void KyrGMTessformUtilities::GetAllDomainLiveBodies(KyrPersistentBody* body,
                                                    KyrtfoPersistentContext& context,
                                                    KyrListPtrKyrPersistentBody& bodies,
                                                    KyrListPtrKyrOrxJournalList& journals) {
  KyrListPtrKyrDomain domains;
  KyrtfoBodyUtil::GetAllDomains(body, context, domains);
  // With at most one domain nothing is made live and no journal is added, so the caller must not
  // expect a journal for that body.
  if (domains.Size() <= 1) {
    bodies.Append(body);
    return;
  }
  KyrListPtrKyrPersistentBody perDomain;
  KyrtfoBodyUtil::GetAllDomainPersistentBodies(body, context, perDomain);
  // The domain bodies are appended in the order in which the loop creates their journals. If both
  // output lists start empty, the journal at position i thus belongs to the body at position i.
  bodies.Append(perDomain);
  KyrPersistentCellInfra* infrastructure = context.GetPersistentCellInfra();
  if (!infrastructure) Invalid(__LINE__);
  for (KyrPersistentBody* domainBody : perDomain) {
    if (!domainBody) Invalid(__LINE__);
    // The journal is allocated here and never deleted here: it passes to the caller through the
    // list of journals.
    auto* journal = new KyrOrxJournalList(context.GetSoftwareConfiguration());
    KyrListPtrKyrPersistentBody inputs;
    // The undivided body is the sole input of each domain body's manifold creation.
    inputs.Append(body);
    KyrPersistentBody* live = domainBody;
    infrastructure->CreateManifolds(live, journal, &context, inputs);
    journal->Tass();
    journals.Append(journal);
  }
}

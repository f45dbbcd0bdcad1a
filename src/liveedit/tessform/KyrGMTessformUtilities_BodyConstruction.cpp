// New bodies from domains, merges of bodies, shells and volumes.

#include <memory>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

// Discards a platform error of a step whose failure the caller turns into a null or a status;
// a member that is not built yet is never hidden.
void Discard(KyrError& error) {
  // A bare `throw` passes on the exception being handled, so this function may be called only from
  // inside a catch block; elsewhere it would end the program.
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
  error.Flush();
}

// The shells (two-dimensional domains in dimension 3) of `body`.
void ShellsOf(KyrBody* body, KyrListPtrKyrDomain& shells) { body->GetAllDomains(2, 3, shells); }

// The cells of `dimension` of the first domain of `cell` (none without domain).
void CellsOfFirstDomain(KyrCell* cell, short dimension, KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // The count is tested before domain 1 is asked for. A cell without domains leaves `cells` as it
  // was.
  if (!vq || vq->GetNbDomains() == 0) return;
  short location = 0;
  KyrDomain* domain = vq->GetDomain(1, &location);  // the location is not used
  KyrVqDomain* vqDomain = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (vqDomain) vqDomain->GetAllCells(cells, dimension);
}

// Null when the body or its implementation is missing, or when the container that holds it is not
// a geometry factory; callers must test the result.
KyrGeoFactory* FactoryOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
}

// Keeps the volumes of `body` whose first domain holds every face of `faces`.
void VolumesHolding(KyrBody* body, const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& kept) {
  if (!body) Invalid(__LINE__);
  KyrListPtrKyrCell volumes;
  body->GetAllCells(volumes, 3);
  for (KyrCell* volume : volumes) {
    if (!volume) Invalid(__LINE__);
    KyrListPtrKyrCell own;
    // Only the first domain is searched, so a face that lies solely in another domain of the
    // volume does not count as held.
    CellsOfFirstDomain(volume, 2, own);
    // A set makes each face test a lookup instead of a walk through the volume's cells.
    std::unordered_set<KyrCell*> held(own.begin(), own.end());
    bool all = true;
    // One missing face rejects the volume. If volume V1 holds F1 and F2 and V2 holds only F1, the
    // faces F1 and F2 keep V1 alone. An empty `faces` rejects nothing and keeps every volume.
    for (KyrFace* face : faces)
      if (held.count(face) == 0) {
        all = false;
        break;
      }
    if (all) kept.Append(volume);
  }
}
}  // namespace

// Makes `body` live with a cell-manifold manager run on the input bodies; on success the
// manager's journal of cell manifolds is copied into the caller's journal.
long KyrGMTessformUtilities::CreateManifoldImage(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrBody& inputs,
                                                 const KyrPGMDRepBehavior* behaviour,
                                                 KyrBody*& body, KyrOrxJournalList* journal) {
  if (!body) Invalid(__LINE__);
  // Starts as a failure value, so an error thrown before the manager returns a status of its own
  // is reported as nonzero; 0 means success.
  long status = static_cast<long>(0x80004005);
  // Declared before the manager, which receives its address, so that it is destroyed after the
  // manager.
  KyrOrxJournalList local;
  if (configuration && configuration->GetOrxLevel("KyrGMTessformUtilities::CreateManifoldImage") >=
                           KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    local.SetConfiguration(configuration);
  std::unique_ptr<KyrCellManifoldsManager> manager;
  try {
    // The manager gets its own list, which leaves the caller's const one untouched.
    KyrListPtrKyrBody copies = inputs;
    manager = std::make_unique<KyrCellManifoldsManager>(factory, configuration, copies, body,
                                                        &local);
    manager->TransferDataFromDRepBehavior(const_cast<KyrPGMDRepBehavior*>(behaviour));
    status = manager->CreateImageManifolds(nullptr);
    // The manager is destroyed on return, so the caller's journal receives a duplicate of the
    // manifold journal. Nothing is copied when the run fails or no journal was given.
    if (status == 0 && journal)
      if (KyrOrxJournalList* manifolds = manager->GetCellManifoldJournal())
        journal->InsertJournal(manifolds->Duplicate());
  } catch (KyrError& error) {
    Discard(error);
  }
  return status;
}

// The common step of the other creation methods: builds a body over the domains and, if asked,
// makes it live. Null means that there were no domains or that the creation failed with an error
// dropped by `Discard`; a missing configuration or factory throws.
KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainListMain(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrPGMDRepBehavior* behaviour,
    KyrListPtrKyrBody* inputs) {
  if (!configuration || !factory) Invalid(__LINE__);
  if (domains.Size() == 0) return nullptr;
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrRawCollint locations;
  // The creation operator needs one location per domain, at the same index; here each domain is
  // placed in dimension 3.
  for (int i = 1; i <= domains.Size(); ++i) locations.Append(3);
  KyrBody* made = nullptr;
  KyrTopCreateBody* creation = nullptr;
  try {
    creation = KyrCreateTopCreateBody(factory, data, domains, locations);
    if (creation) {
      creation->Run();
      made = creation->GetResult();
    }
  } catch (KyrError& error) {
    // Deleted before `Discard`, which may throw again, so the operator is freed on that path too.
    // Setting the pointer to null makes the later `delete` harmless.
    delete creation;
    creation = nullptr;
    Discard(error);
    made = nullptr;
  }
  delete creation;
  if (made && makeLive) {
    if (!inputs) Invalid(__LINE__);
    // The status is not used: when the manifolds cannot be made, the body is still returned.
    // `inputs` is required only on this live path.
    CreateManifoldImage(factory, configuration, *inputs, behaviour, made, nullptr);
  }
  return made;
}

// The new body; the journal, when given, reports as deleted every reported cell of the inputs
// that the new body does not hold.
KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainList(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrPGMDRepBehavior* behaviour,
    KyrListPtrKyrBody* inputs, KyrOrxJournalList* journal) {
  KyrBody* made = CreateNewBodyWithDomainListMain(domains, configuration, factory, makeLive,
                                                  behaviour, inputs);
  if (!made || !journal) return made;
  KyrListPtrKyrCell reported;
  if (inputs)
    for (KyrBody* input : *inputs)
      if (input) KyrVqTools::GetExpectedCellsForReporting(input, reported, 1);
  KyrListPtrKyrCell kept;
  KyrVqTools::GetExpectedCellsForReporting(made, kept, 0);
  // For inputs that report F1, F2 and F3 and a new body that holds F1 and F3, only F2 is reported
  // as deleted.
  std::unordered_set<KyrCell*> held(kept.begin(), kept.end());
  for (KyrCell* cell : reported) {
    if (!cell || held.count(cell) != 0) continue;
    // Each lost cell gets a deletion entry of its own, in a list made anew for each turn.
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(cell);
    journal->ReportDeletion(deleted);
  }
  return made;
}

KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainList(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure, KyrOrxJournalList* journal) {
  // Tested first because the infrastructure serves twice below: it finds the body behind each
  // persistent input and supplies the behaviour for the manifolds.
  if (!infrastructure) Invalid(__LINE__);
  KyrListPtrKyrBody bodies;
  // Null inputs and those without a body are left out of `bodies`, while the journal step below
  // still receives the full `inputs` list.
  for (KyrPersistentBody* input : inputs)
    if (KyrBody* body = input ? infrastructure->GetBodyFromPersistentBody(input) : nullptr)
      bodies.Append(body);
  KyrBody* made = CreateNewBodyWithDomainListMain(domains, configuration, factory, makeLive,
                                                  infrastructure->GetDRepBehavior(), &bodies);
  if (made && journal)
    KyrPersistentUtilities::CreateMinimalValidJournal(inputs, made, infrastructure, *journal);
  return made;
}

// One body over the domains of every body, made in the factory of the first body that has one;
// an empty body of that factory when no body has a domain.
KyrBody* KyrGMTessformUtilities::CreateNewBodyByMergingBodyList(
    const KyrListPtrKyrBody& bodies, KyrSoftwareConfiguration* configuration, bool makeLive,
    const KyrPGMDRepBehavior* behaviour) {
  KyrGeoFactory* factory = nullptr;
  KyrListPtrKyrDomain domains;
  for (KyrBody* body : bodies) {
    if (!body) continue;
    // Looked up until a body yields a factory, then kept. Bodies met before that point are
    // skipped, and their domains are not merged.
    if (!factory) factory = FactoryOf(body);
    if (!factory) continue;
    const int count = body->GetNbDomains();
    for (int i = 1; i <= count; ++i) domains.Append(body->GetDomain(i));
  }
  // Domains are gathered only once a factory is known, so a non-empty list implies a non-null
  // factory.
  if (domains.Size() > 0) {
    KyrListPtrKyrBody copy = bodies;
    return CreateNewBodyWithDomainListMain(domains, configuration, factory, makeLive, behaviour,
                                           &copy);
  }
  // Reached when there is no domain to merge. Without a factory there is nothing to create a body
  // in, and the result is null.
  return factory ? factory->CreateBody(1, "Unknown", nullptr) : nullptr;
}

KyrPersistentBody* KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(
    const KyrListPtrKyrPersistentBody& bodies, KyrtfoPersistentContext* context, bool makeLive,
    const KyrPGMDRepBehavior* behaviour) {
  if (bodies.Size() == 0) return nullptr;
  // A single body is returned as it is, not copied, so the caller may get back one of its own
  // inputs. `makeLive` has no effect in this case.
  if (bodies.Size() == 1) return bodies[1];
  KyrPersistentCellInfra* infrastructure = context ? context->GetPersistentCellInfra() : nullptr;
  if (!infrastructure) Invalid(__LINE__);
  KyrSoftwareConfiguration* configuration = context->GetSoftwareConfiguration();
  KyrListPtrKyrBody list;
  // A null entry stays in the list as null; the merge skips it.
  for (KyrPersistentBody* body : bodies)
    list.Append(body ? infrastructure->GetBodyFromPersistentBody(body) : nullptr);
  KyrBody* made = CreateNewBodyByMergingBodyList(list, configuration, makeLive, behaviour);
  if (!made) return nullptr;
  KyrOrxJournalList journal(configuration);
  // The journal must be completed before the persistent body is created, since that body is built
  // from it.
  KyrtfoJournalUtil::CompleteMinimalValidJournal(bodies, KyrListPtrKyrPersistentBody(),
                                                 *infrastructure, made, journal);
  KyrRawCollint modes;
  // One mode per input body, at the same index as in `bodies`.
  for (int i = 1; i <= bodies.Size(); ++i) modes.Append(1);
  return infrastructure->CreatePersistentBodyFromJournal(made, bodies, modes, &journal, true,
                                                         false, true);
}

// A new body holding clones of the shells of the body's volumes as surfacic domains, with a
// persistent body of its own; null when the body has no outer shell.
KyrPersistentBody* KyrGMTessformUtilities::ExtractVolumicToSurfacic(
    KyrPersistentBody* body, KyrtfoPersistentContext* context, bool makeLive) {
  if (!body || !context) return nullptr;
  KyrPersistentCellInfra* infrastructure = context->GetPersistentCellInfra();
  KyrBody* source = infrastructure ? infrastructure->GetBodyFromPersistentBody(body) : nullptr;
  if (!source) Invalid(__LINE__);
  KyrListPtrKyrDomain shells;
  ShellsOf(source, shells);
  // Tested before anything is created, so this null result leaves no new body behind.
  if (!AtLeastOneOuterDomain(shells)) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return nullptr;
  }
  KyrGeoFactory* factory = context->GetFactory();
  if (!factory) Invalid(__LINE__);
  KyrSoftwareConfiguration* configuration = context->GetSoftwareConfiguration();
  KyrCloneManager manager(factory, 1, configuration);
  KyrBody* made = factory->CreateBody(1, "Unknown", nullptr);
  if (!made) Invalid(__LINE__);
  // All shells are added before the single run, and images can be read only after it. Cloning them
  // together lets them share one manager.
  for (KyrDomain* shell : shells) manager.Add(static_cast<KyrIOrxObject*>(shell));
  manager.Run();
  KyrVqBody* vqMade = KyrOrxTopologyImpl::GetImplementVqBody(made);
  for (KyrDomain* shell : shells) {
    // A shell whose image is missing or is not a domain is passed over, and the others are still
    // added.
    auto* clone = dynamic_cast<KyrDomain*>(manager.ReadImage(shell));
    if (KyrVqDomain* vq = clone ? KyrOrxTopologyImpl::GetImplementVqDomain(clone) : nullptr) {
      // The clone's own location is set to the same dimension, 3, as the one given to `AddDomain`.
      vq->SetLocation(3);
      made->AddDomain(clone, 3);
    }
    // Runs once per shell, inside the loop. A failure is dropped so that the remaining shells
    // still reach the body.
    try {
      if (vqMade) vqMade->Completed(0, nullptr, nullptr);
    } catch (KyrError& error) {
      Discard(error);
    }
  }
  KyrPersistentBody* result = infrastructure->CreatePersistentBodyFromEmptyJournal(made, body);
  if (makeLive && result) {
    // This journal is local and discarded: the caller gets the live body but no record of how its
    // manifolds were made.
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrPersistentBody one;
    one.Append(body);
    infrastructure->CreateManifolds(result, &journal, context, one);
  }
  return result;
}

// Adds to the set the faces that the face propagation finds between each pair of its connected
// groups.
void KyrGMTessformUtilities::FillTheGaps(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                         KyrGeoFactory* factory, KyrFaceHashTable& faces) {
  if (!body || !factory) Invalid(__LINE__);
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  KyrListPtrListPOfKyrFace groups;
  // The groups are fixed before the search starts, so faces added to the table below do not change
  // which pairs are tried.
  GetGroupsOfConnexFaces(list, *body, groups);
  const int count = groups.Size();
  if (count >= 2)
    for (int i = 1; i <= count; ++i)
      for (int j = i + 1; j <= count; ++j) {
        if (!groups[i] || !groups[j]) Invalid(__LINE__);
        KyrListPtrKyrFace found;
        // Each pair is tried once, from the lower group to the higher: three groups give 1 to 2, 1
        // to 3 and 2 to 3. With fewer than two groups the table is unchanged.
        PropagateFace(configuration, *factory, *groups[i], *body, *groups[j], found);
        faces.Insert(found);
      }
  // The group lists belong to this method and are freed even when there was no pair to try.
  for (int i = 1; i <= count; ++i) delete groups[i];
}

KyrShell* KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(
    const KyrListPtrKyrFace& faces, KyrBody* body) {
  if (faces.Size() == 0) return nullptr;
  if (!body) Invalid(__LINE__);
  KyrListPtrKyrDomain shells;
  ShellsOf(body, shells);
  // Only the first face of the list decides the answer; the others are not looked at. If it is
  // null, no shell matches.
  KyrFace* first = faces[1];
  for (KyrDomain* domain : shells) {
    KyrVqShell* vq = domain ? KyrOrxTopologyImpl::GetImplementVqShell(domain) : nullptr;
    if (vq && first && vq->Owns(first)) return dynamic_cast<KyrShell*>(domain);
  }
  // Recorded only when the body has shells but none owns the face; a body without shells gives a
  // plain null.
  if (shells.Size() > 0) KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  return nullptr;
}

// Takes the volume's first domain as the outer shell and appends its faces, so faces already in
// the list remain. A volume without domains adds nothing.
void KyrGMTessformUtilities::GetFacesFromOuterShell(KyrVolume* volume, KyrListPtrKyrFace& faces) {
  if (!volume) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  CellsOfFirstDomain(volume, 2, cells);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
}

KyrDomain* KyrGMTessformUtilities::GetLumpDomainFromVolume(KyrVolume* volume, KyrBody* body) {
  if (!volume || !body) Invalid(__LINE__);
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    // Domains of other kinds are passed over before their cells are read, so the result can only
    // be a lump.
    if (!domain || !domain->IsImplementationOfType(KyrOrxTopologyImpl::kLumpCode)) continue;
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    KyrListPtrKyrCell volumes;
    if (vq) vq->GetAllCells(volumes, 3);
    // `Locate` gives 0 when the volume is absent, so the first lump that contains it is returned;
    // null means that no lump of this body does.
    if (volumes.Locate(volume) != 0) return domain;
  }
  return nullptr;
}

void KyrGMTessformUtilities::GetVolumeWithFaces(KyrBody* body, const KyrFaceHashTable& faces,
                                                KyrCellHashTable& volumes) {
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  KyrListPtrKyrCell kept;
  VolumesHolding(body, list, kept);
  // The result replaces what the table held. It is emptied only after the search, so an error
  // thrown there leaves the caller's table as it was.
  volumes.RemoveAll();
  for (KyrCell* volume : kept) volumes.Insert(volume);
}

void KyrGMTessformUtilities::GetVolumeWithFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                                KyrListPtrKyrCell& volumes) {
  KyrListPtrKyrCell kept;
  VolumesHolding(body, faces, kept);
  // Replaces the earlier content, and only once the search has succeeded.
  volumes = kept;
}

// Keeps the faces that belong to the body, through one table of all its faces. Null entries and
// foreign faces are left out without an error, and `out` is not emptied first.
void KyrGMTessformUtilities::SelectFacesFromBody(KyrBody* body, const KyrFaceHashTable& faces,
                                                 KyrFaceHashTable& out) {
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable all;
  KyrtfoBodyUtil::GetAllFaces(body, all);
  for (int i = 0; i < faces.Size(); ++i) {
    KyrCell* face = faces.Get(i);
    if (face != nullptr && all.Locate(face) != nullptr) out.Insert(face);
  }
}

// The list form keeps the input order and any repeated face: F2, F1, F2 gives the same three
// entries when both belong to the body.
void KyrGMTessformUtilities::SelectFacesFromBody(KyrBody* body, const KyrListPtrKyrFace& faces,
                                                 KyrListPtrKyrFace& out) {
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable all;
  KyrtfoBodyUtil::GetAllFaces(body, all);
  for (KyrFace* face : faces)
    if (face != nullptr && all.Locate(face) != nullptr) out.Append(face);
}

#include "KyrDraftManifoldCreatorInfraContext.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellFollower.h"
#include "KyrCurve.h"
#include "KyrDraftSurface.h"
#include "KyrDMAgentContext.h"
#include "KyrDraftSwitches.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrOrxJournal.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrtfoJournalUtil.h"
#include "TFODraftDomain.h"
#include "TFODraftRibbon.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDraftManifoldCreatorInfraContext, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftManifoldCreatorInfraContext, KyrDeclarativeManifoldAgent,
                          new KyrDraftManifoldCreatorInfraContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftManifoldCreatorInfraContext)

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kConeType = 0x6053005;

void AppendNew(KyrListPtrKyrFace& to, const KyrListPtrKyrFace& from) {
  for (KyrFace* face : from)
    if (to.Locate(face) == 0) to.Append(face);
}

bool InBody(KyrFace* face, KyrBody* body) {
  KyrListPtrKyrCell one;
  one.Append(face);
  return face && KyrGMTessformUtilities::IsInside(one, body);
}

}  // namespace

KyrDraftManifoldCreatorInfraContext::KyrDraftManifoldCreatorInfraContext()
    : KyrDraftManifoldCreatorBase("KyrDraftManifoldCreatorInfraContext") {}

KyrDraftManifoldCreatorInfraContext::~KyrDraftManifoldCreatorInfraContext() {
  delete utilities_;
  DeleteDomains();
  creationJournal_ = nullptr;
}

void KyrDraftManifoldCreatorInfraContext::DeleteDomains() {
  for (int i = 0; i < domainCount_; ++i) delete domains_[i];
  delete[] domains_;
  domains_ = nullptr;
  domainCount_ = 0;
}

KyrDeclarativeManifoldAgent* KyrDraftManifoldCreatorInfraContext::Clone() {
  return new KyrDraftManifoldCreatorInfraContext;
}

void KyrDraftManifoldCreatorInfraContext::SetCreationJournal(KyrOrxJournalList* journal, int count,
                                                             TFODraftDomain* const* domains) {
  creationJournal_ = journal;
  DeleteDomains();
  if (count <= 0 || !domains) return;
  domains_ = new TFODraftDomain*[count];
  domainCount_ = count;
  for (int i = 0; i < count; ++i)
    domains_[i] = domains[i] ? new TFODraftDomain(domains[i]) : nullptr;
}

void KyrDraftManifoldCreatorInfraContext::SetDraftManifoldFollowers(
    const KyrListPtrKyrGMLiveContextualFeatureFollower& followers, const KyrRawCollPV& data,
    const KyrListPtrKyrCell& cells) {
  draftFollowers_.Append(followers);
  for (int i = 1; i <= data.Size(); ++i) draftFollowerData_.Append(data[i]);
  draftFollowerCells_.Append(cells);
}

KyrRibbonManifoldCreatorInfraContextUtilities* KyrDraftManifoldCreatorInfraContext::GetUtilities() {
  if (!utilities_)
    utilities_ =
        new KyrRibbonManifoldCreatorInfraContextUtilities(this, imageJournal_, draftFollowers_);
  return utilities_;
}

bool KyrDraftManifoldCreatorInfraContext::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  KyrDraftManifoldCreatorBase::GetAdmissibleCells(cells);
  KyrCellFollower* follower = GetCellFollower();
  if (!follower) return false;
  KyrListPtrKyrCell images;
  follower->GetImageCells(draftFollowerCells_, images);
  cells.Append(images);
  return true;
}

void KyrDraftManifoldCreatorInfraContext::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                               KyrListPtrKyrCellManifold& images,
                                                               int orderType, bool) {
  KyrGMTessformUtilities::AddCellManifoldImage(&imageJournal_, parents, images, orderType,
                                               KyrOrxJournal::Creation);
}

long KyrDraftManifoldCreatorInfraContext::CreateImageManifolds() {
  if (KyrDMAgentContext* context = GetAgentContext())
    if (context->AllInputDomainsInOutput() || context->DuplicationMode()) return 0;
  if (!GetUtilities()) return kFailure;
  KyrListPtrKyrCell cells;
  GetAdmissibleCells(cells);
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (!liveBody) return kFailure;
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(cells, liveBody, manifolds);
  for (KyrCellManifold* manifold : manifolds)
    if (KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr)
      liveBody->Remove(owner);
  AddCreatedCellManifold(manifolds);
  KyrListPtrKyrDeclarativeManifold created;
  return GetUtilities()->CreateImageManifolds(created);
}

void KyrDraftManifoldCreatorInfraContext::PropagateFaces(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body, KyrListPtrKyrFace& seeds,
                                                         KyrListPtrKyrFace& result,
                                                         KyrListPtrKyrFace* stopping) {
  if (!factory || !data || !body || seeds.Size() == 0) return;
  result.RemoveAll();
  KyrTopPropagationFace* propagation = KyrCreatePropagationFace(factory, data, body, &seeds);
  if (!propagation) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  try {
    if (stopping && stopping->Size() > 0) propagation->SetStoppingFaces(*stopping);
    propagation->Run();
    propagation->GetPropagatedFaces(result);
  } catch (KyrError&) {
    delete propagation;
    throw;
  }
  delete propagation;
}

// The neutral faces laid on the neutral curves of the faces' draft surfaces: the definition's
// curve when the draft's support is neither a plane nor a cone, else a curve the draft computes
// in the factory, removed from it once searched. A platform error on a face empties the answer
// and ends the search.
void KyrDraftManifoldCreatorInfraContext::GetNeutralFaces(KyrBody* body,
                                                          const KyrListPtrKyrFace& faces,
                                                          KyrListPtrKyrFace& neutral) {
  neutral.RemoveAll();
  if (!body || !HaveCellManifoldManager() || !GetFactory() || !GetConfig()) return;
  KyrGeoFactory& factory = *GetFactory();
  const double tolerance = GetAngleTolerance();
  double maxDraftAngle = 0.0;
  const bool hasMaxDraftAngle = HasDraftMaxAngle(maxDraftAngle);
  KyrGMLiveDraftUtilities utilities(GetConfig());
  for (KyrFace* face : faces) {
    auto* draft = face ? dynamic_cast<KyrDraftSurface*>(face->GetSurface()) : nullptr;
    if (!draft) continue;
    const std::unique_ptr<KyrDraftDefinition> definition(draft->NewDraftDefinition());
    if (!definition) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (definition->excluded) continue;
    KyrCurve* computed = nullptr;
    try {
      KyrSurface* support = draft->GetUnderlyingSurface();
      const bool planeOrCone =
          support && (support->IsATypeOf(kPlaneType) || support->IsATypeOf(kConeType));
      KyrCurve* curve = definition->neutralCurve;
      if (planeOrCone) curve = computed = draft->NewNeutralCurve(factory);
      if (curve) {
        const KyrListPtrListPOfKyrFace none;
        KyrListPtrKyrFace found;
        utilities.GetNeutralFaces(body, face, curve, nullptr,
                                  hasMaxDraftAngle ? &maxDraftAngle : nullptr, nullptr, tolerance,
                                  none, found);
        neutral.Append(found);
      }
    } catch (KyrError& caught) {
      if (computed) factory.Remove(computed);
      if (KyrTopObjInternalError::IsNotYetBuilt(caught)) throw;
      caught.Flush();
      neutral.RemoveAll();
      return;
    }
    if (computed) factory.Remove(computed);
  }
  neutral.RemoveDuplicates();
}

KyrGMLiveDraftPiece* KyrDraftManifoldCreatorInfraContext::CreateDraftPiece(
    const KyrListPtrKyrFace& unaffected, const KyrListPtrKyrFace& faces,
    const KyrListPtrKyrFace& neutral, const KyrMathDirection& direction, double angle) {
  auto* piece = new KyrGMLiveDraftPiece(1, faces);
  KyrListPtrKyrCell cells;
  for (KyrFace* face : neutral) cells.Append(face);
  piece->SetData(angle * KyrPI / 180.0, direction, cells);
  piece->SetDetectionType(1);
  piece->SetUnAffectedFacesToDraft(unaffected);
  return piece;
}

long KyrDraftManifoldCreatorInfraContext::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                                  KyrListPtrKyrDRepSeed& seeds) {
  const int mode = GetDRepDraftMode();
  if (mode != 1 && mode != 2)
    return KyrDraftManifoldCreatorBase::SortFacesImplementation(faces, seeds);
  seeds.RemoveAll();
  const bool managed = HaveCellManifoldManager();
  KyrBody* output = managed ? GetOutputBody() : nullptr;
  KyrBody* input = managed ? GetInputBody(1) : nullptr;
  KyrSoftwareConfiguration* configuration = managed ? GetConfig() : nullptr;
  KyrGeoFactory* factory = managed ? GetFactory() : nullptr;
  if (!output || !input || !configuration || !factory) return kFailure;
  const bool extended =
      mode == 2 || configuration->GetGeneralLevel() >= KyrOrxVersionLevel_LiveDraft_AddRemoveEdit;

  KyrListPtrKyrFace work = faces, used, unaffectedAll;
  long error = 0;
  std::vector<KyrGMLiveDraftPiece*> made;
  short minimum = 1;
  if (creationJournal_) {
    KyrListPtrKyrFace changed;
    KyrtfoJournalUtil::ResultFacesFromModification(creationJournal_, &minimum, nullptr, changed);
    if (extended) {
      KyrListPtrKyrFace created;
      KyrtfoJournalUtil::ResultFacesFromCreation(creationJournal_, &minimum, nullptr, created);
      AppendNew(changed, created);
      work.Append(created);
      work.RemoveDuplicates();
    }
    KyrTopData data(configuration);
    KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input);
    for (int k = 0; k < domainCount_ && error == 0; ++k) {
      TFODraftDomain* domain = domains_[k];
      if (!domain) continue;
      KyrMathDirection direction;
      domain->GetPullingDirection(direction);
      KyrListPtrKyrFace n0, images, neutral;
      domain->GetNeutralFaces(n0);
      KyrtfoJournalUtil::FindAllLastGeometryFromFirst(creationJournal_, n0, images, nullptr);
      for (KyrFace* face : images)
        if (InBody(face, output)) neutral.Append(face);
      const bool ownNeutral = neutral.Size() == 0;
      if (ownNeutral) neutral = n0;
      for (int r = 0; r < domain->GetNbRibbons() && error == 0; ++r) {
        TFODraftRibbon* ribbon = domain->GetRib(r);
        if (!ribbon) continue;
        const double angle = ribbon->GetDraftAngle();
        KyrListPtrKyrFace drafted;
        ribbon->GetFacesToDraft(drafted);
        // Candidates: face lists with their unaffected faces.
        std::vector<std::pair<KyrListPtrKyrFace, KyrListPtrKyrFace>> candidates;
        if (!extended) {
          KyrListPtrKyrFace modified, grown;
          KyrtfoJournalUtil::ResultFacesFromModification(creationJournal_, &minimum, &drafted,
                                                         modified);
          for (KyrFace* m : modified) {
            if (grown.Locate(m) != 0) continue;
            grown.Append(m);
            KyrListPtrKyrFace one, reached;
            one.Append(m);
            try {
              PropagateFaces(factory, &data, output, one, reached, nullptr);
            } catch (KyrError& caught) {
              if (KyrTopObjInternalError::IsNotYetBuilt(caught)) throw;
              caught.Flush();
              reached.RemoveAll();
            }
            grown.Append(reached);
          }
          grown.RemoveDuplicates();
          KyrListPtrListPOfKyrFace skins;
          TopologicalBasic::GetSmoothSkins(configuration, factory, grown, output, skins);
          for (KyrListPtrKyrFace* skin : skins) {
            if (skin) candidates.emplace_back(*skin, KyrListPtrKyrFace());
            delete skin;
          }
        } else {
          KyrListPtrKyrFace visited;
          for (KyrFace* f : drafted) {
            if (visited.Locate(f) != 0) continue;
            visited.Append(f);
            try {
              KyrListPtrKyrFace one, reached, stops;
              one.Append(f);
              PropagateFaces(factory, &data, input, one, reached, nullptr);
              for (KyrFace* q : reached) {
                KyrDeclarativeManifold* owner =
                    inputLive ? inputLive->GetDeclarativeManifoldFromCell(q) : nullptr;
                if (owner && owner->GetAsBoneFillet()) stops.Append(q);
              }
              if (stops.Size() > 0) PropagateFaces(factory, &data, input, one, reached, &stops);
              KyrListPtrKyrFace group = one;
              group.Append(reached);
              visited.Append(reached);
              KyrListPtrKyrFace candidate, modifiedAll, unaffected;
              KyrtfoJournalUtil::ResultFacesFromModification(creationJournal_, &minimum, &group,
                                                             candidate);
              KyrtfoJournalUtil::ResultFacesFromCreation(creationJournal_, &minimum, &group,
                                                         candidate);
              candidate.RemoveDuplicates();
              KyrtfoJournalUtil::ResultFacesFromModification(creationJournal_, nullptr, &group,
                                                             modifiedAll);
              modifiedAll.RemoveDuplicates();
              for (KyrFace* face : modifiedAll)
                if (candidate.Locate(face) == 0) unaffected.Append(face);
              candidates.emplace_back(candidate, unaffected);
            } catch (KyrError& caught) {
              if (KyrTopObjInternalError::IsNotYetBuilt(caught)) throw;
              caught.Flush();
              candidates.clear();
            }
          }
        }
        for (auto& [candidate, unaffected] : candidates) {
          KyrListPtrKyrFace toDraft;
          for (KyrFace* face : candidate)
            if (changed.Locate(face) != 0) toDraft.Append(face);
          for (KyrFace* face : toDraft)
            if (used.Locate(face) != 0) error = kFailure;
          if (error != 0) break;
          // A candidate none of whose faces the drafting changed drafts nothing: no piece on
          // an empty face list.
          if (toDraft.Size() == 0) continue;
          KyrListPtrKyrFace pieceNeutral = neutral;
          if (ownNeutral) {
            GetNeutralFaces(output, toDraft, pieceNeutral);
            if (pieceNeutral.Size() == 0)
              for (KyrFace* face : n0)
                if (InBody(face, output)) pieceNeutral.Append(face);
          }
          if (pieceNeutral.Size() == 0) continue;
          used.Append(toDraft);
          if (extended) unaffectedAll.Append(unaffected);
          KyrGMLiveDraftPiece* piece =
              CreateDraftPiece(unaffected, toDraft, pieceNeutral, direction, angle);
          made.push_back(piece);
          seeds.Append(piece);
        }
      }
    }
  }
  long result = 0;
  if (creationJournal_) {
    if (extended)
      for (KyrFace* face : unaffectedAll) work.RemoveValue(face);
    const int before = work.Size();
    for (KyrFace* face : used) work.RemoveValue(face);
    result = work.Size() != before - used.Size() ? kFailure : error;
  }
  if (result == kFailure) {
    for (KyrGMLiveDraftPiece* piece : made) delete piece;
    seeds.RemoveAll();
    return kFailure;
  }
  KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
  for (KyrGMLiveDraftPiece* piece : made) container.AddRecogPrimitive(piece);
  if (result == 0 && work.Size() > 0) {
    KyrListPtrKyrDRepSeed rest;
    const long base = KyrDraftManifoldCreatorBase::SortFacesImplementation(work, rest);
    if (base != 0) return base;
    // The base lists every piece of the container, those of the domains included.
    for (KyrDRepSeed* seed : rest)
      if (seeds.Locate(seed) == 0) seeds.Append(seed);
  }
  return result;
}

// The modified zone of a live edit against the pattern's instances, the widening of a partial
// instance move, the erasure check and the best rebuilt pattern. The modified-zone body and the
// clash tests ask the cell-manifold agent utilities bridge for the clash of two bodies, the body
// of a reference face and the journal of a compatible union.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrAPTracker.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTopCompatible.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);
constexpr double kTwoPi = 6.283185307179586476925286766559;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

namespace {
// The faces of the cell manifolds among `objects` (objects of other kinds are skipped).
void FacesOfCellManifolds(const KyrListPtrKyrIOrxObject& objects, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold manifolds;
  for (KyrIOrxObject* object : objects)
    if (auto* manifold = dynamic_cast<KyrCellManifold*>(object)) manifolds.Append(manifold);
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
}

void AppendFaces(const KyrListPtrKyrFace& from, KyrListPtrKyrFace& to) {
  for (KyrFace* face : from) to.Append(face);
}

void AppendCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells) {
  for (KyrFace* face : faces) cells.Append(face);
}

// Closes the performance probe opened with it, also when the bracketed step throws.
struct ScopedProbe {
  explicit ScopedProbe(const char* label) { KyrPGMAPTStart(label); }
  ~ScopedProbe() { KyrPGMAPTEnd(1); }
  ScopedProbe(const ScopedProbe&) = delete;
  ScopedProbe& operator=(const ScopedProbe&) = delete;
};
}  // namespace

// The zone an edit modified: the faces of the items that made cell manifolds on new geometry,
// and, where old and new faces share one unchanged surface, the part of the new faces that the
// compatible union of old and new does not explain by both parents (what the edit added on that
// surface). Ribbons (contextual manifolds) move with their supports and are left out.
void KyrGMLivePatternUtilities::GetModifiedZoneBody(KyrCellManifoldsManager* manager,
                                                    KyrBody*& body) {
  if (!manager) Invalid(__LINE__);
  if (body) return;
  KyrGeoFactory* factory = manager->GetFactory();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  if (!factory || !configuration) Invalid(__LINE__);
  KyrOrxJournalList* journal = manager->GetCellManifoldJournal();
  if (!journal) return;
  journal->Tass();
  KyrListPtrKyrFace modified, oldFaces, newFaces;
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    if (lasts.Size() == 0 || firsts.Size() == 0) {
      if (auto* made = dynamic_cast<KyrCellManifold*>(item->GetConstructedObject())) {
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(*made, faces);
        AppendFaces(faces, modified);
      }
      continue;
    }
    auto* first = dynamic_cast<KyrCellManifold*>(lasts[1]);
    KyrDeclarativeManifold* declarative = first ? first->GetDeclarativeManifold() : nullptr;
    if (declarative && declarative->GetAsContextualManifold()) continue;
    KyrListPtrKyrFace fn, fo;
    FacesOfCellManifolds(lasts, fn);
    FacesOfCellManifolds(firsts, fo);
    KyrSurface* sn = KyrGMTessformUtilities::GetSurface(fn);
    KyrSurface* so = KyrGMTessformUtilities::GetSurface(fo);
    if (!so || !sn || (so != sn && !KyrIsAnExactImage(*so, *sn, KyrMathTransformation()))) {
      AppendFaces(fn, modified);
    } else {
      AppendFaces(fo, oldFaces);
      AppendFaces(fn, newFaces);
    }
  }
  oldFaces.RemoveDuplicates();
  newFaces.RemoveDuplicates();
  KyrPersistentUtilities utilities(factory, configuration);
  KyrListPtrKyrCell oldCells, newCells;
  AppendCells(oldFaces, oldCells);
  AppendCells(newFaces, newCells);
  KyrBody* oldBody = utilities.CreateBodyFromCellPack(oldCells);
  KyrBody* newBody = utilities.CreateBodyFromCellPack(newCells);
  KyrListPtrKyrFace added;
  {
    auto compatible = std::make_unique<KyrOrxJournalList>(configuration);
    std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
        KyrCreateCellManifoldAgentUtilitiesBridge());
    if (!bridge) Invalid(__LINE__);
    {
      ScopedProbe probe("Compatible");
      bridge->ComputeCompatibleJournal(factory, configuration, oldBody, newBody, *compatible);
    }
    bridge.reset();
    KyrGMTessformUtilities::GetFacesFromOnlyOneParent(compatible.get(), added);
  }
  KyrListPtrKyrCell cells;
  AppendCells(modified, cells);
  AppendCells(added, cells);
  body = utilities.CreateBodyFromCellPack(cells);
}

namespace {
// The data cache of the edit, held by the live infrastructure: made on the manager's non-null
// input bodies at its first use and told them at every later one.
KyrtfoDataCache* CacheOf(KyrCellManifoldsManager* manager, KyrPersistentCellInfra* infra) {
  KyrListPtrKyrBody bodies;
  for (int i = 1; i <= manager->GetNbOfInputBodies(); ++i)
    if (KyrBody* body = manager->GetInputBody(i)) bodies.Append(body);
  return infra->GetDataCache(bodies);
}

// `body` carried by the transformation of instance `instance` of `navigator`: the image that a
// transformation manager of type 10 makes of it, null when it makes none.
KyrBody* InstanceImage(KyrCellManifoldPatternNavigator* navigator, int instance, KyrBody* body,
                       KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  KyrMathTransformation transformation;
  navigator->GetInstanceTransformation(instance, transformation);
  ScopedProbe probe("CreateBodyFromTransfo");
  KyrTransfoManager manager(transformation, factory, 10, configuration);
  manager.Add(body);
  manager.Run();
  KyrOrxObject* image = manager.ReadImage(body->GetImpl());
  return image ? dynamic_cast<KyrBody*>(image->GetInterface()) : nullptr;
}

// The body of the faces that the operation of `manager` modified: the faces of the cell
// manifolds of each item's new objects, else of its constructed cell manifold, extracted from
// the output persistent body.
KyrBody* ModifiedBody(KyrCellManifoldsManager* manager, KyrPersistentCellInfra* infra,
                      KyrPersistentBody* output) {
  KyrListPtrKyrCell cells;
  KyrOrxJournalList* journal = manager->GetCellManifoldJournal();
  if (journal) {
    journal->Tass();
    for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item) continue;
      KyrListPtrKyrFace faces;
      if (item->GetLastObjs().Size() > 0)
        FacesOfCellManifolds(item->GetLastObjs(), faces);
      else if (auto* made = dynamic_cast<KyrCellManifold*>(item->GetConstructedObject()))
        KyrGMTessformUtilities::GetFaces(*made, faces);
      AppendCells(faces, cells);
    }
  }
  KyrPersistentBody* extracted =
      cells.Size() > 0 ? infra->CreateExtractPersistentBody(output, cells, nullptr, false)
                       : nullptr;
  KyrBody* body = extracted ? infra->GetBodyFromPersistentBody(extracted) : nullptr;
  if (!body) Invalid(__LINE__);
  return body;
}
}  // namespace

// The clash of one instance with the modified zone: the instance's body (the reference body
// carried by the instance's transformation) against the zone's body, which is kept for later
// calls. Without a live infrastructure or a persistent output the test cannot be made, and the
// instance counts as clashing.
bool KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
    int instance, KyrCellManifoldPatternNavigator* navigator, KyrBody*& zone,
    KyrCellManifoldsManager* manager) {
  if (!navigator || !manager) Invalid(__LINE__);
  KyrGeoFactory* factory = manager->GetFactory();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  if (!factory || !configuration) Invalid(__LINE__);
  KyrPersistentCellInfra* infra = manager->GetLiveInfra();
  KyrPersistentBody* output = manager->GetOutputPersistentBody();
  if (!infra || !output) return true;
  if (!zone && manager->GetCellManifoldJournal()) {
    ScopedProbe probe("ModifiedZoneBody");
    GetModifiedZoneBody(manager, zone);
  }
  if (!zone) return true;
  if (KyrtfoBodyUtil::IsEmpty(zone)) return false;
  if (!infra->GetBodyFromPersistentBody(output)) Invalid(__LINE__);
  KyrtfoDataCache* cache = CacheOf(manager, infra);
  if (!cache) Invalid(__LINE__);
  KyrCellManifoldGroup* group = nullptr;
  navigator->GetInstanceGroup(instance, group);
  if (!group) Invalid(__LINE__);
  KyrCellManifoldGroup* network = nullptr;
  navigator->GetNetworkGroup(network);
  if (!network) Invalid(__LINE__);
  KyrBody* body = cache->GetInstanceGroupBody(group);
  if (!body) {
    KyrBody* reference = cache->GetExtrapolatedRefBody(network);
    if (!reference) {
      KyrLiveBody* live = navigator->CreateReferenceLiveBody();
      if (!live) Invalid(__LINE__);
      reference = live->GetBody();
      if (reference) cache->SetExtrapolatedRefBody(network, reference);
    }
    if (reference) {
      body = InstanceImage(navigator, instance, reference, factory, configuration);
      if (body) cache->SetInstanceGroupBody(group, body);
    }
  }
  if (!body) return true;
  std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
      KyrCreateCellManifoldAgentUtilitiesBridge());
  if (!bridge) Invalid(__LINE__);
  ScopedProbe probe("Intersect");
  return bridge->ComputeClash(factory, configuration, body, zone);
}

// The clash face by face: each reference face of the instance, carried by the instance's
// transformation, against the faces the operation modified; a compatible union that has fewer
// shells than its two bodies tells that they meet.
bool KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
    int instance, KyrCellManifoldPatternNavigator* navigator, KyrCellManifoldsManager* manager) {
  if (!navigator || !manager) Invalid(__LINE__);
  KyrPersistentCellInfra* infra = manager->GetLiveInfra();
  KyrPersistentBody* output = manager->GetOutputPersistentBody();
  if (!infra || !output) return true;
  KyrGeoFactory* factory = manager->GetFactory();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  if (!factory || !configuration) Invalid(__LINE__);
  KyrCellManifoldGroup* group = nullptr;
  navigator->GetInstanceGroup(instance, group);
  KyrCellManifoldGroup* network = nullptr;
  navigator->GetNetworkGroup(network);
  KyrBody* outputBody = infra->GetBodyFromPersistentBody(output);
  if (!outputBody) Invalid(__LINE__);
  KyrtfoDataCache* cache = CacheOf(manager, infra);
  if (!cache) Invalid(__LINE__);
  int count = cache->GetRefNbFaces(network);
  if (count == -1) {
    KyrListPtrKyrCellManifold references;
    navigator->GetReferenceCellManifolds(references);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(references, faces);
    count = faces.Size();
    cache->SetRefNbFaces(network, count);
  }
  // The bodies of the reference faces, their images in the instance and the modified body are
  // made once and kept in the cache for every later test of the edit.
  bool clash = false;
  for (int rank = 1; rank <= count && !clash; ++rank) {
    KyrBody* body = cache->GetInstanceFaceBody(rank, group);
    if (!body) {
      KyrBody* reference = cache->GetRefFaceBody(rank, network);
      if (!reference) {
        std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
            KyrCreateCellManifoldAgentUtilitiesBridge());
        if (!bridge) Invalid(__LINE__);
        reference = bridge->CreateReferenceFaceBody(factory, configuration, cache, rank,
                                                    outputBody, navigator);
        if (!reference) Invalid(__LINE__);
        cache->SetRefFaceBody(rank, network, reference);
      }
      body = InstanceImage(navigator, instance, reference, factory, configuration);
      if (!body) Invalid(__LINE__);
      cache->SetInstanceFaceBody(rank, network, group, body);
    }
    KyrBody* modified = cache->GetModifiedBody(manager);
    if (!modified) {
      modified = ModifiedBody(manager, infra, output);
      cache->SetModifiedBody(manager, modified);
    }
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTopCompatible* compatible = nullptr;
    try {
      compatible = KyrCreateCompatibleForOrx(factory, &data, body, modified);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      compatible = nullptr;
    }
    if (!compatible) break;
    try {
      ScopedProbe probe("CompatibleNotUpToDatePattern");
      compatible->Run();
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        compatible->Release();
        throw;
      }
      error.Flush();
    }
    KyrBody* result = compatible->GetResult();
    compatible->Release();
    if (result) clash = result->GetNbDomains() < body->GetNbDomains() + modified->GetNbDomains();
  }
  return clash;
}

long KyrGMLivePatternUtilities::CheckAndCorrectVariationalOutput(
    KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrMathTransformation& transformations,
    KyrBody* body) {
  if (manifolds.Size() != transformations.Size() || !body) return kFailure;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  if (!liveBody) return kFailure;
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrOrxHashTable widened;
  KyrListPtrKyrCellManifold outManifolds;
  KyrListPtrKyrMathTransformation outTransformations;
  auto copyOf = [](const KyrMathTransformation* transformation) {
    return transformation ? new KyrMathTransformation(*transformation)
                          : new KyrMathTransformation();
  };
  for (int k = 1; k <= manifolds.Size(); ++k) {
    KyrCellManifold* manifold = manifolds[k];
    if (!manifold) continue;
    drep.SetCellManifold(manifold, nullptr);
    KyrCellManifoldPatternNavigator* navigator = nullptr;
    short instance = -2;
    if (!drep.BelongsToCellManifoldPattern(navigator, instance)) {
      delete navigator;
      outManifolds.Append(manifold);
      outTransformations.Append(copyOf(transformations[k]));
      continue;
    }
    // A move of part of an instance moves the whole instance.
    std::unique_ptr<KyrCellManifoldPatternNavigator> held(navigator);
    if (!navigator) Invalid(__LINE__);
    KyrCellManifoldGroup* group = nullptr;
    navigator->GetInstanceGroup(instance, group);
    if (!group) Invalid(__LINE__);
    if (widened.Locate(group)) continue;
    KyrListPtrKyrCellManifold all;
    group->CollectAllCellManifolds(all);
    for (KyrCellManifold* each : all) {
      if (!each) continue;
      outManifolds.Append(each);
      outTransformations.Append(copyOf(transformations[k]));
    }
    widened.Insert(group);
  }
  for (KyrMathTransformation* transformation : transformations) delete transformation;
  manifolds = outManifolds;
  transformations = outTransformations;
  return 0;
}

long KyrGMLivePatternUtilities::CheckEdgesToErase(KyrCellManifoldPatternNavigator* navigator,
                                                  const KyrListPtrKyrCellManifold& manifolds,
                                                  KyrLiveBody* liveBody,
                                                  const KyrListPtrKyrFace& faces) {
  if (!navigator || !liveBody) return 0;
  KyrListPtrKyrFace given;
  KyrGMTessformUtilities::GetFaces(manifolds, given);
  auto meets = [&](const KyrListPtrKyrFace& supports) {
    for (KyrFace* face : supports)
      if (faces.Locate(face) != 0 || given.Locate(face) != 0) return true;
    return false;
  };
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    KyrDeclarativeManifold* declaration = liveBody->GetDeclarativeManifoldFromCell(face);
    KyrBoneFillet* fillet = declaration ? declaration->GetAsBoneFillet() : nullptr;
    if (!fillet) continue;
    // A fillet erased with one of its supports cannot be rebuilt on what remains.
    KyrListPtrKyrCellManifold sides[2];
    fillet->GetContexts(sides);
    for (const KyrListPtrKyrCellManifold& side : sides) {
      KyrListPtrKyrFace supports;
      KyrGMTessformUtilities::GetFaces(side, supports);
      if (meets(supports)) return kFailure;
    }
  }
  return 0;
}

KyrPersistentBody* KyrGMLivePatternUtilities::CreateBestResultPersistentBody(
    const KyrListPtrKyrManifoldParameter& parameters, KyrPersistentCellInfra* infrastructure,
    KyrtfoPersistentContext* context, KyrOrxJournalList* journal) {
  // The patterns the parameters declare, in order of first appearance.
  KyrListPtrKyrCellManifoldGroup groups;
  for (KyrManifoldParameter* parameter : parameters) {
    KyrCellManifoldGroup* group = parameter ? parameter->GetDeclarationCMG() : nullptr;
    if (group && groups.Locate(group) == 0) groups.Append(group);
  }
  // What one pattern's parameters do not give is kept from the pattern before.
  KyrLiveBody* liveBody = nullptr;
  int count = 0;
  KyrMathVector vector(0, 0, 0);
  double angle = 0.0;
  KyrMathLine axis;
  bool complete = false;
  KyrListPtrKyrPersistentBody merged;
  for (KyrCellManifoldGroup* group : groups) {
    std::vector<int> excluded;
    for (KyrManifoldParameter* parameter : parameters) {
      if (!parameter || parameter->GetDeclarationCMG() != group) continue;
      switch (parameter->GetKey()) {
        case 20: {
          auto* value = dynamic_cast<KyrManifoldPatternLiveBodyValue*>(parameter);
          if (!value) Invalid(__LINE__);
          liveBody = value->GetValue();
          break;
        }
        case 12: {
          auto* value = dynamic_cast<KyrManifoldIntValue*>(parameter);
          if (!value) Invalid(__LINE__);
          count = value->GetValue();
          break;
        }
        case 13: {
          auto* value = dynamic_cast<KyrManifoldVector*>(parameter);
          if (!value) Invalid(__LINE__);
          vector = value->GetValue();
          break;
        }
        case 15: {
          auto* value = dynamic_cast<KyrManifoldValue*>(parameter);
          if (!value) Invalid(__LINE__);
          angle = value->GetValue();
          break;
        }
        case 16: {
          auto* value = dynamic_cast<KyrManifoldLineValue*>(parameter);
          if (!value) Invalid(__LINE__);
          axis = value->GetValue();
          break;
        }
        case 37:
          if (!dynamic_cast<KyrManifoldTransfoValue*>(parameter)) Invalid(__LINE__);
          break;
        case 17: {
          auto* value = dynamic_cast<KyrManifoldPatternActivationInstanceValue*>(parameter);
          if (!value) Invalid(__LINE__);
          const short status = value->GetValue().status;
          if (status == -3 || status == -2) excluded.push_back(value->GetValue().number);
          break;
        }
        case 14:
          if (!dynamic_cast<KyrManifoldMathPoint*>(parameter)) Invalid(__LINE__);
          break;
        case 18: {
          auto* value = dynamic_cast<KyrManifoldBooleanValue*>(parameter);
          if (!value) Invalid(__LINE__);
          complete = value->GetValue();
          break;
        }
        default:
          break;
      }
    }
    // A complete pattern shares the whole turn between its instances.
    double step = angle;
    if (complete && count != 0) step = (angle < 0 ? -1.0 : 1.0) * kTwoPi / count;
    const KyrMathTransformation unit =
        KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), step) *
        KyrMathTransformation::Translation(vector);
    if (!liveBody || !infrastructure) return nullptr;
    KyrBody* body = liveBody->GetBody();
    KyrPersistentBody* source =
        body ? infrastructure->GetPersistentBodyFromBody_ForCellManifoldsManager(body) : nullptr;
    if (!source && body) source = infrastructure->CreatePersistentBodyWithNoInfo(body, 1);
    if (!source) return nullptr;
    KyrListPtrKyrPersistentBody instances;
    for (int i = 1; i <= count; ++i) {
      if (std::find(excluded.begin(), excluded.end(), i) != excluded.end()) continue;
      KyrOrxJournalList* none = nullptr;
      instances.Append(infrastructure->CreatePersistentBodyFromTransfo(
          source, KyrGMTessformMathUtilities::Power(unit, i - 1), 1, none, 0));
    }
    merged.Append(KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(
        instances, context, false, nullptr));
  }
  KyrPersistentBody* result =
      KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(merged, context,
                                                                                 false, nullptr);
  if (context && result) {
    KyrPersistentBody* input = context->GetInputPersistentBody();
    KyrBody* inputBody =
        input && infrastructure ? infrastructure->GetBodyFromPersistentBody(input) : nullptr;
    KyrLiveBody* inputLive = inputBody ? context->GetLiveBodyOrx(inputBody) : nullptr;
    if (!inputLive) Invalid(__LINE__);
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(input);
    KyrListPtrKyrLiveBody liveBodies;
    liveBodies.Append(inputLive);
    context->RunCreateManifolds(result, journal, &inputs, &liveBodies, nullptr, 0, 0, nullptr, 0);
  }
  return result;
}

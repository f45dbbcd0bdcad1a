// The modified zone of a live edit against the pattern's instances, the widening of a partial
// instance move, the erasure check and the best rebuilt pattern. The modified-zone body and the
// clash tests need the clash, reference-face body and compatible-union operations of the
// cell-manifold agent utilities bridge, which it does not offer yet: they are owed by name.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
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

void KyrGMLivePatternUtilities::GetModifiedZoneBody(KyrCellManifoldsManager*, KyrBody*&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetModifiedZoneBody");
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

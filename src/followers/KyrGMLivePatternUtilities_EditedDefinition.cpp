// The specification of an edited pattern: rebuilt from the old specification, the instances'
// places in the new pattern group and the pattern followers of the edit.

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrReturnManager.h"
#include "KyrTransfoManager.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"

namespace {
// Rebuilds a pattern's specification after an edit, in two stages. A navigator over the old group,
// given the edit's parameters, yields the count, step, statuses and secondary transformations of
// an intermediate specification, which is corrected and hung on the new group. A second navigator,
// created only after that, serves to recover the step from the instances' places, and the final
// specification is made from that step, the corrected statuses and the links. The reference is
// then brought up to date along at most one path. Lists of transformation pointers are owned by
// the code here and have to be freed before it throws.
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
// The presence of this key among the targets of the old group's specification changes decides
// whether the edited specification takes its links from a new live body or from the intermediate
// specification.
constexpr int kNewReferenceLiveBodyKey = 20;

// Callers pass their own __LINE__ so that the error carries the place of the failed check and not
// of this helper. Being noreturn, it lets the code after a check use the tested pointer without an
// else branch.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Emptying the list after the deletes makes a second call on the same list harmless, and keeps
// deleted pointers from being read again.
void FreeAll(KyrListPtrKyrMathTransformation& transformations) {
  for (KyrMathTransformation* each : transformations) delete each;
  transformations.RemoveAll();
}

// Tolerant equality under the factory's tolerance, the default one without factory.
bool SameTransfo(const KyrMathTransformation& a, const KyrMathTransformation& b,
                 const KyrGeoFactory* factory) {
  if (factory) return KyrGMTessformMathUtilities::AreSameTransfo(a, b, *factory);
  const double tolerance = KyrGMTessformMathUtilities::GetDefaultTolerance(nullptr);
  return KyrGMTessformMathUtilities::AreSameTransfo(a, b, nullptr, &tolerance);
}

// Gives null for a null group, for a group without implementation and for a container that is not
// a geometry factory, so the caller has to test the result.
KyrGeoFactory* FactoryOf(KyrCellManifoldGroup* group) {
  KyrOrxObject* impl = group ? group->GetImpl() : nullptr;
  return impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
}

// The instance numbers of the direct sub-groups of `group` that carry an instance attribute.
KyrListValShort InstanceNumbersOf(KyrCellManifoldGroup* group) {
  KyrListValShort numbers;
  KyrListPtrKyrCellManifoldGroup sons;
  group->GetSons(sons);
  for (KyrCellManifoldGroup* son : sons) {
    if (!son) Invalid(__LINE__);
    // A son without an instance attribute is passed over, whereas a null son is refused above. The
    // numbers come out in the order of the sons, not sorted.
    if (auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(son->GetManifoldAttribute()))
      numbers.Append(instance->GetPatternNumber());
  }
  return numbers;
}

// Lost instances get -1 when their follower is out of its support, -3 otherwise; instances
// present again get 1.
void CorrectActivation(KyrPatternManifoldSpecificationAttribute& specification,
                       KyrCellManifoldGroup* newGroup,
                       const KyrListPtrOf<KyrGMLivePatternFollower>& followers) {
  const KyrListValShort present = InstanceNumbersOf(newGroup);
  KyrListValShort recorded, statuses;
  specification.GetActivationStatus(recorded, statuses);
  const short count = static_cast<short>(specification.GetNumberOfInstances());
  // Instance numbers run from 0 to count - 1, while the lists are counted from 1 and Locate
  // answers 0 for "not found". Hence the comparison with 0: it tests presence, not instance 0.
  for (short k = 0; k < count; ++k) {
    const bool isPresent = present.Locate(k) != 0;
    const bool isRecorded = recorded.Locate(k) != 0;
    // Two of the four cases are left alone: a lost instance that already has a recorded status
    // keeps it, and a present one without a record gets none. With count 4, present {0, 1, 3} and
    // recorded {1}, instance 1 is set to 1, instance 2 to -1 or -3, and 0 and 3 are not touched.
    if (!isPresent && !isRecorded) {
      short status = -3;
      for (KyrGMLivePatternFollower* follower : followers) {
        // The first follower with this instance number decides, and later ones with the same
        // number are not asked. Without such a follower the status stays -3.
        if (!follower || follower->GetInstanceNumber() != k) continue;
        if (follower->GetIsOutOfSupport()) status = -1;
        break;
      }
      specification.SetInstanceActivationStatus(k, status);
    } else if (isPresent && isRecorded) {
      specification.SetInstanceActivationStatus(k, 1);
    }
  }
}

// The linked objects of the edited specification when the edit gives the pattern a new
// reference live body: its one solid shell, its cell manifolds and its declarative manifolds.
bool NewReferenceLinks(KyrCellManifoldGroup* oldGroup, KyrListPtrKyrIOrxObject& links) {
  // Returns false with `links` untouched when no change targets the key. Once such a parameter is
  // found there is no way back to the old links: a value of another kind, an absent live body or
  // an unexpected body is an error.
  KyrListPtrKyrGMLiveSpecChg changes;
  KyrGMLiveSpecChg::GetSpecChg(oldGroup, changes);
  KyrManifoldParameter* parameter = nullptr;
  for (KyrGMLiveSpecChg* change : changes) {
    KyrManifoldParameter* target = change ? change->GetTargetParam() : nullptr;
    if (target && target->GetKey() == kNewReferenceLiveBodyKey) {
      parameter = target;
      break;
    }
  }
  if (!parameter) return false;
  auto* value = dynamic_cast<KyrManifoldPatternLiveBodyValue*>(parameter);
  KyrLiveBody* liveBody = value ? value->GetValue() : nullptr;
  if (!liveBody) Invalid(__LINE__);
  KyrBody* body = liveBody->GetBody();
  if (!body) Invalid(__LINE__);
  KyrListPtrKyrDomain shells;
  body->GetAllDomains(2, 3, shells);
  // Exactly one shell is accepted, because a single one stands for the reference in the links. The
  // checks on the live body, the body and the shell come before `links` is cleared.
  if (shells.Size() != 1 || !shells[1]) Invalid(__LINE__);
  links.RemoveAll();
  // The order of the links is fixed: the shell first, then the cell manifolds, then the
  // declarative manifolds.
  links.Append(shells[1]);
  KyrListPtrKyrCellManifold manifolds;
  liveBody->GetCellManifolds(manifolds, -1);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    links.Append(manifold);
  }
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) Invalid(__LINE__);
    links.Append(declarative);
  }
  return true;
}
// The reference of the old pattern carried by the edit's global transformation (the identity
// without one): the old reference live body is cloned moved, and `edited` follows the journal
// that reports each object modified into its clone.
void CarryOldReference(KyrPatternManifoldSpecificationAttribute& edited,
                       KyrCellManifoldPatternNavigator& oldNavigator,
                       KyrCellManifoldGroup* oldGroup, KyrCellManifoldGroup* newGroup,
                       const KyrListPtrOf<KyrGMLivePatternFollower>& followers,
                       KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrPersistentBody* persistentBody, KyrCellManifoldsManager* manager) {
  KyrMathTransformation global;
  // The given transformation is copied and stays with the manager. A null manager counts as no
  // transformation.
  if (KyrMathTransformation* given = manager ? manager->GetGlobalTransformation() : nullptr)
    global = *given;
  KyrTransfoManager transfoManager(global, factory, 10, configuration);
  KyrLiveBody* oldReference = oldNavigator.CreateReferenceLiveBody();
  if (!oldReference) Invalid(__LINE__);
  KyrBody* referenceBody = oldReference->GetBody();
  if (!referenceBody) Invalid(__LINE__);
  // The body has to be added before Run, and its image can be read only after Run.
  transfoManager.Add(referenceBody);
  transfoManager.Run();
  KyrOrxObject* image = transfoManager.ReadImage(referenceBody->GetImpl());
  // Without an image `edited` is left as constructed, with the links it was given then.
  if (!image) return;
  auto* clonable = dynamic_cast<KyrLiveBodyOrx*>(oldReference);
  if (!clonable) Invalid(__LINE__);
  KyrLiveBodyImageMap clones;
  clones.reserve(128);
  // The clone goes through the same transformation manager that has just moved the body, and fills
  // the map from which the journal is written. The journal therefore has to be built after this
  // call.
  clonable->Clone(transfoManager, &clones);
  // The journal gets the configuration only when there is one and its level for this operation
  // reaches the V4 deployment level; below that it is built with null.
  const bool onConfiguration =
      configuration &&
      configuration->GetOrxLevel("KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr") >=
          KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4;
  KyrOrxJournalList journal(onConfiguration ? configuration : nullptr);
  // One report is written for each pair, with one object on either side, so that every original
  // can be followed to its own clone.
  for (const auto& [object, clone] : clones) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(object);
    lasts.Append(clone);
    journal.Report(23, firsts, lasts);
  }
  auto* imageBody = dynamic_cast<KyrBody*>(image->GetInterface());
  edited.UpdateReference(newGroup, &journal, imageBody, oldGroup, configuration, followers,
                         persistentBody);
}
}  // namespace

// The returned specification is not released here, so its creation reference passes to the caller,
// and this method does not set it on the new group, which is left with the intermediate one. Null
// is returned in one case, a failed follower lookup handed to the return manager; the other
// failures leave as exceptions.
KyrPatternManifoldSpecificationAttribute* KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
    KyrCellManifoldGroup* oldGroup, KyrCellManifoldGroup* newGroup,
    const KyrListPtrOf<KyrGMLivePatternFollower>& followers, KyrGeoFactory* factory,
    KyrSoftwareConfiguration* configuration, KyrPersistentBody* body,
    KyrVariationalPatternParameters* parameters, KyrDeclarativeOperatorsBridge*,
    KyrCellManifoldsManager* manager) {
  if (!oldGroup || !newGroup) Invalid(__LINE__);
  if (KyrGeoFactory* groupFactory = FactoryOf(oldGroup))
    KyrToleranceError(groupFactory->GetTolerance());

  KyrManifoldAttribute* attribute = oldGroup->GetManifoldAttribute();
  KyrPatternManifoldSpecificationAttribute* oldSpecification =
      attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
  if (!oldSpecification) Invalid(__LINE__);
  const int buildingType = oldSpecification->GetBuildingType();

  std::unique_ptr<KyrCellManifoldPatternNavigator> oldNavigator(
      KyrCreateCellManifoldPatternNavigator(KyrTopData(), nullptr, oldGroup));
  if (!oldNavigator) Invalid(__LINE__);
  // The parameters, and below them the specification infrastructure, are given to the navigator
  // before the count, step and statuses are read, since those reads are meant to answer for the
  // edited pattern.
  oldNavigator->SetVariationalPatternParameters(parameters);
  KyrPersistentCellInfra* infra = parameters ? parameters->GetPersistentCellInfra() : nullptr;
  if (infra && infra->GetSpecInfra()) {
    int32_t operatorNumber = 0;
    // The operator number is taken from the first follower that is not null, and stays 0 when
    // there is none.
    for (KyrGMLivePatternFollower* follower : followers) {
      if (!follower) continue;
      operatorNumber = follower->GetNumOperatorIdForFollowers();
      break;
    }
    oldNavigator->SetManifoldParameters(infra->GetSpecInfra(), operatorNumber);
  }

  // The old pattern as the edit leaves it.
  short count = 0;
  oldNavigator->GetCurrentNumberOfInstances(count);
  KyrMathTransformation oldStep, reference;
  oldNavigator->GetUnitaryTransformation(oldStep);
  oldNavigator->GetReferenceTransformation(reference, true);

  KyrListValShort allInstances, allStatuses;
  if (oldNavigator->GetActivationStatus(allInstances, allStatuses) != 0) Invalid(__LINE__);
  if (allInstances.Size() != allStatuses.Size()) Invalid(__LINE__);
  KyrListValShort activeInstances, activeStatuses;
  for (int i = 1; i <= allInstances.Size(); ++i) {
    // Records of instances beyond the current count are dropped. As numbers start at 0, a count of
    // 5 keeps 0 to 4: recorded instances {2, 4, 6} become {2, 4}, and their statuses are filtered
    // in step so that both lists stay parallel.
    if (allInstances[i] >= count) continue;
    activeInstances.Append(allInstances[i]);
    activeStatuses.Append(allStatuses[i]);
  }
  KyrListValShort oldSecondaryInstances;
  KyrListPtrKyrMathTransformation oldSecondary;
  // The transformations received here belong to this method, so each refusal from here to the
  // construction of the intermediate specification frees them first.
  oldNavigator->GetSecondaryTransfoData(oldSecondaryInstances, oldSecondary);
  {
    KyrListValShort editedInstances;
    KyrListPtrKyrMathTransformation edited;
    oldNavigator->GetEditedSecondaryTransfoData(editedInstances, edited);
    // The sizes have to be compared before FreeAll, which empties `edited` and would leave nothing
    // to compare. The edited data serve for this check alone; the intermediate specification is
    // built from `oldSecondary`.
    const bool consistent = editedInstances.Size() == edited.Size();
    FreeAll(edited);
    if (!consistent) {
      FreeAll(oldSecondary);
      Invalid(__LINE__);
    }
  }
  KyrOrxObject* oldImpl = oldGroup->GetImpl();
  if (!oldImpl || !oldImpl->IsATypeOf(kCellManifoldGroupType)) {
    FreeAll(oldSecondary);
    Invalid(__LINE__);
  }
  KyrListPtrKyrIOrxObject oldLinks;
  oldSpecification->GetLinksOrx(oldLinks, nullptr, nullptr);

  // The intermediate specification, attached to the new group.
  auto* intermediate = new KyrPatternManifoldSpecificationAttribute(
      count, oldStep, &activeInstances, &activeStatuses, &oldSecondaryInstances, &oldSecondary,
      oldLinks, buildingType);
  // From here on `oldSecondary` is empty, and the later error exits no longer have to deal with
  // it.
  FreeAll(oldSecondary);
  // The correction has to come before the statuses are read back for the edited specification,
  // which takes them over from the intermediate one.
  CorrectActivation(*intermediate, newGroup, followers);
  // This flag settles who carries the reference's move. When it is true, the intermediate
  // specification is updated just below, and each later update of the edited specification is
  // skipped; a second update would apply on top of one already made.
  const bool referenceMoved = !SameTransfo(reference, KyrMathTransformation(), factory);
  if (referenceMoved) {
    try {
      intermediate->UpdateReference(reference, newGroup, oldGroup, configuration, body);
    } catch (...) {
      // The specification is not yet on the group, so the creation reference is still this
      // method's to give back.
      intermediate->Release();
      throw;
    }
  }
  // The group needs its specification before the second navigator is created on it, because that
  // navigator reads the pattern through the group.
  newGroup->SetManifoldAttribute(intermediate);
  // The new group holds the intermediate specification from now on.
  intermediate->Release();

  // The step and the secondary transformations recovered from the new instances' places.
  std::unique_ptr<KyrCellManifoldPatternNavigator> newNavigator(
      KyrCreateCellManifoldPatternNavigator(KyrTopData(), nullptr, newGroup));
  if (!newNavigator) Invalid(__LINE__);
  KyrMathTransformation newStep, correction;
  KyrMathVector* vector = nullptr;
  KyrMathLine* line = nullptr;
  double angle = 0.0;
  KyrListValShort newSecondaryInstances;
  KyrListPtrKyrMathTransformation newSecondary;
  // Each exit between the recovery of the step and the construction of the edited specification
  // has to call this first. `vector` and `line` are results of the simplification that are not
  // used further, but still have to be deleted.
  auto release = [&] {
    delete vector;
    delete line;
    FreeAll(newSecondary);
  };
  long simplified = 0;
  try {
    simplified = SimplifyPatternParameters(newNavigator.get(), newStep, vector, line, angle,
                                           newSecondaryInstances, newSecondary, correction);
  } catch (...) {
    release();
    throw;
  }
  // A step that could not be recovered must not make a specification.
  if (simplified != 0 || newSecondaryInstances.Size() != newSecondary.Size()) {
    release();
    Invalid(__LINE__);
  }
  // Going from the end keeps the ranks still to be visited valid: removing rank 2 of 3 moves the
  // old rank 3 down to 2, which has already been seen. Both lists lose the same rank and so stay
  // parallel.
  for (int i = newSecondary.Size(); i >= 1; --i) {
    KyrMathTransformation* each = newSecondary[i];
    if (!each) {
      release();
      Invalid(__LINE__);
    }
    // A secondary transformation equal to the identity within tolerance moves nothing, so its
    // instance is dropped from the secondary data.
    if (!SameTransfo(*each, KyrMathTransformation(), factory)) continue;
    delete each;
    newSecondary.RemovePosition(i);
    newSecondaryInstances.RemovePosition(i);
  }
  KyrMathTransformation ownStep;
  newNavigator->GetUnitaryTransformation(ownStep);
  // The recovered step may differ in value from the one the new group's navigator reports, but not
  // in kind. If one were a translation and the other a rotation, the edit would be refused.
  if (KyrGMTessformMathUtilities::GetTransformationType(newStep, factory) !=
      KyrGMTessformMathUtilities::GetTransformationType(ownStep, factory)) {
    release();
    Invalid(__LINE__);
  }

  KyrListPtrKyrIOrxObject newLinks;
  bool newReference = false;
  try {
    newReference = NewReferenceLinks(oldGroup, newLinks);
  } catch (...) {
    release();
    throw;
  }
  // The links come from the intermediate specification, not from `oldLinks`, so that a reference
  // updated there is carried on into the edited specification.
  if (!newReference) intermediate->GetLinksOrx(newLinks, nullptr, nullptr);

  KyrListValShort editedInstances, editedStatuses;
  intermediate->GetActivationStatus(editedInstances, editedStatuses);
  auto* edited = new KyrPatternManifoldSpecificationAttribute(
      count, newStep, &editedInstances, &editedStatuses, &newSecondaryInstances, &newSecondary,
      newLinks, buildingType);
  release();
  // Only the new navigator is dropped; the old one is still needed, as CarryOldReference may
  // create the old reference live body from it.
  newNavigator.reset();

  // The pattern follower of the new group.
  KyrGMLivePatternFollower* follower = nullptr;
  try {
    follower = GetPatternFollowerFromNewPatternGroup(newGroup, followers);
  } catch (const KyrError& error) {
    // A not-yet-built error is raised again unchanged, after the edited specification is released.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      edited->Release();
      throw;
    }
    // A failed lookup gives no specification; the return manager of the call keeps the error
    // and raises it to the caller when the call returns.
    edited->Release();
    KyrReturnManager returnManager;
    returnManager.SetError(error);
    returnManager.Return(0);
    return nullptr;
  }
  // When the lookup finds nothing, the first follower of the list stands in, provided it is not
  // null. `follower` may therefore still be null below, and is tested there.
  if (!follower && followers.Size() > 0 && followers[1])
    follower = followers[1]->GetAsPatternFollower();

  // The reference of the edited specification.
  try {
    // The cases are tried in order: a correction found by the simplification, then a new reference
    // body from the follower, then the old reference carried along. With `referenceMoved` set,
    // none of them updates anything.
    if (!correction.IsIdentity() && !referenceMoved) {
      edited->UpdateReference(correction, newGroup, oldGroup, configuration, body);
    } else if (follower && follower->GetNewReferenceBody()) {
      // This test stands inside the branch, but the outcome is that of the other two: a reference
      // already moved is left alone.
      if (!referenceMoved)
        edited->UpdateReference(newGroup, follower->GetOldRefNewRefJournal(),
                                follower->GetNewReferenceBody(), oldGroup, configuration, followers,
                                body);
    } else if (!referenceMoved) {
      CarryOldReference(*edited, *oldNavigator, oldGroup, newGroup, followers, factory,
                        configuration, body, manager);
    }
  } catch (...) {
    // The caller has not yet received the specification, so the only reference to give back on
    // failure is the one from its creation.
    edited->Release();
    throw;
  }
  // The building type of the old pattern was given to the edited specification at construction.
  return edited;
}

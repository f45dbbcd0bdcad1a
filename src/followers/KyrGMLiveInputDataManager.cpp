/*
 * Answers questions about what a feature does to one piece of geometry: which transformation moves
 * it, which offset it takes, which parameters it has and whether its surfaces changed. The
 * geometry is a declarative manifold, a group or a list of input cell manifolds, and the context
 * comes either from a cell-manifolds manager or from an infrastructure with a carrier.
 * Transformations and offsets follow one path: cell manifolds give faces, faces give persistent
 * faces of the input bodies, and the carrier holds the values by persistent face. Values that
 * disagree give no transformation or a zero offset. The creation order, kept after its first
 * computation, selects the instance in a duplication.
 */
#include "KyrGMLiveInputDataManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBaseParameter.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

namespace {
[[noreturn]] void InvalidData(const char* file, int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
}

// Tolerant equality of two values: |b - a| <= max(|a|, |b|) * r + e.
bool SameValue(double a, double b, double r, double e) {
  // Against zero the relative part shrinks with the value itself, so the absolute part `e`
  // decides: with r = 0.01 and e = 0.1, 0.05 counts as zero and 1 does not, since 1 > 0.11.
  return std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * r + e;
}

// Two transformations are the same when their twelve coefficients are, the relative part being
// the default tolerance's relative-test value and the absolute part the factory's.
bool SameTransformation(const KyrMathTransformation& a, const KyrMathTransformation& b,
                        const KyrGeoFactory& factory) {
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double e = factory.GetTolerance().GetEpsgForRelativeTest();
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i)
    if (!SameValue(ca[i], cb[i], r, e)) return false;
  return true;
}

// The faces among the cells of `manifold`, in order.
void FacesOf(KyrCellManifold* manifold, KyrListPtrKyrFace& faces) {
  // GetCells takes a list, so the single cell manifold is wrapped in one. Edges and other cells
  // that are not faces fail the cast and are left out.
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(one, cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) faces.Append(face);
}
}  // namespace

KyrGMLiveInputDataManager::KyrGMLiveInputDataManager() = default;

// Takes over the manifold and the context of `other`, but not its group, images, edges or own
// inputs. What is derived from those, such as the creation order, is therefore not carried across.
// A null `other` leaves the members at their defaults.
KyrGMLiveInputDataManager::KyrGMLiveInputDataManager(const KyrGMLiveInputDataManager* other) {
  if (!other) return;
  manifold_ = other->manifold_;
  output_ = other->output_;
  infra_ = other->infra_;
  manager_ = other->manager_;
  carrier_ = other->carrier_;
}

KyrGMLiveInputDataManager::KyrGMLiveInputDataManager(KyrCellManifoldsManager* manager,
                                                     KyrDeclarativeManifold* manifold,
                                                     const KyrListPtrKyrCellManifold& images)
    : manifold_(manifold), images_(images), manager_(manager) {
  TakeFromManager();
}

KyrGMLiveInputDataManager::KyrGMLiveInputDataManager(KyrCellManifoldsManager* manager,
                                                     KyrCellManifoldGroup* group,
                                                     const KyrListPtrKyrCellManifold& images)
    : group_(group), images_(images), manager_(manager) {
  TakeFromManager();
}

// The inputs are copied to the heap and belong to this object until the destructor deletes them.
// No images are given, so the creation order and the offset type are found through `edges`.
KyrGMLiveInputDataManager::KyrGMLiveInputDataManager(KyrPersistentCellInfra* infra,
                                                     const KyrtfoAgentInputDataCarrier* carrier,
                                                     KyrPersistentBody* output,
                                                     const KyrListPtrKyrCellManifold& inputs,
                                                     const KyrListPtrKyrEdge& edges)
    : ownInputs_(new KyrListPtrKyrCellManifold(inputs)),
      edges_(edges),
      output_(output),
      infra_(infra),
      carrier_(carrier) {}

KyrGMLiveInputDataManager::KyrGMLiveInputDataManager(KyrPersistentCellInfra* infra,
                                                     const KyrtfoAgentInputDataCarrier* carrier,
                                                     KyrPersistentBody* output,
                                                     KyrDeclarativeManifold* manifold,
                                                     const KyrListPtrKyrEdge& edges)
    : manifold_(manifold), edges_(edges), output_(output), infra_(infra), carrier_(carrier) {}

KyrGMLiveInputDataManager::~KyrGMLiveInputDataManager() {
  // The list of own inputs is the one member deleted here; the other pointers are merely cleared,
  // since the objects behind them belong elsewhere.
  delete ownInputs_;
  ownInputs_ = nullptr;
  manifold_ = nullptr;
  group_ = nullptr;
  output_ = nullptr;
  infra_ = nullptr;
  manager_ = nullptr;
  carrier_ = nullptr;
}

// The carrier of the manager is asked for when it is needed (GetAgentInputDataCarrier).
void KyrGMLiveInputDataManager::TakeFromManager() {
  // Without a manager, the output body and the infrastructure stay as they were, and the methods
  // that need them must cope with null.
  if (!manager_) return;
  output_ = manager_->GetOutputPersistentBody();
  infra_ = manager_->GetLiveInfra();
}

const KyrtfoAgentInputDataCarrier* KyrGMLiveInputDataManager::GetAgentInputDataCarrier() const {
  // A carrier given at construction goes before the manager's one. Null is a possible answer,
  // which the callers test for.
  if (carrier_) return carrier_;
  return manager_ ? manager_->GetAgentInputDataCarrier() : nullptr;
}

KyrGeoFactory* KyrGMLiveInputDataManager::GetFactory() const {
  // The manager's factory is preferred, and the infrastructure's is the fallback when there is no
  // manager or it has no factory.
  if (manager_ && manager_->GetFactory()) return manager_->GetFactory();
  return infra_ ? infra_->GetFactory(1) : nullptr;
}

KyrSoftwareConfiguration* KyrGMLiveInputDataManager::GetSoftwareConfiguration() const {
  return infra_ ? infra_->GetSoftwareConfiguration() : nullptr;
}

KyrBody* KyrGMLiveInputDataManager::GetInputBody() const {
  // Lists and bodies are numbered from 1. The manager's first input body is used when there is
  // one; otherwise the carrier is asked.
  if (manager_ && manager_->GetNbOfInputBodies() > 0 && manager_->GetInputBody(1))
    return manager_->GetInputBody(1);
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  return carrier ? carrier->GetInputBody() : nullptr;
}

KyrPersistentBody* KyrGMLiveInputDataManager::GetInputPersistentBody() const {
  if (manager_ && manager_->GetNbOfInputBodies() > 0 && manager_->GetInputPersistentBody(1))
    return manager_->GetInputPersistentBody(1);
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  return carrier ? carrier->GetInputPersistentBody() : nullptr;
}

void KyrGMLiveInputDataManager::GetAllInputPersistentBody(KyrListPtrKyrPersistentBody& out) const {
  // A manager settles the question alone: even if it has no input body, the carrier is not asked,
  // unlike in GetInputPersistentBody. Bodies are appended, so what `out` already holds is kept.
  if (manager_) {
    for (int i = 1; i <= manager_->GetNbOfInputBodies(); ++i)
      if (KyrPersistentBody* body = manager_->GetInputPersistentBody(i)) out.Append(body);
    return;
  }
  if (const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier())
    carrier->GetAllInputPersistentBody(out);
}

KyrLiveBody* KyrGMLiveInputDataManager::GetOutputLiveBody() const {
  KyrBody* body = infra_ && output_ ? infra_->GetBodyFromPersistentBody(output_) : nullptr;
  return body ? KyrLiveBody::GetLiveBody(body) : nullptr;
}

KyrMathTransformation* KyrGMLiveInputDataManager::GetGlobalTransfo() const {
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  // This is the carrier's own pointer, not a copy, unlike the new object that GetTransfo returns.
  return carrier ? carrier->GetGlobalTransformation() : nullptr;
}

double KyrGMLiveInputDataManager::GetToleranceForRelativeTest() const {
  KyrGeoFactory* factory = GetFactory();
  // There is no sensible default for the tolerance, so a missing factory is an error here and not
  // a null answer.
  if (!factory) InvalidData(__FILE__, __LINE__);
  return factory->GetTolerance().GetEpsgForRelativeTest();
}

bool KyrGMLiveInputDataManager::GetIsOffset() const {
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  if (carrier && carrier->GetIsOffset()) return true;
  // A carrier that does not report an offset does not settle the matter: required parameters under
  // key 29 also make the feature an offset.
  return HasCMGParameters(29);
}

void KyrGMLiveInputDataManager::GetParameters(int32_t key,
                                              KyrListPtrKyrManifoldBaseParameter& out) const {
  // A missing part of the context, or a father operator numbered 0, leaves `out` untouched, so
  // callers see this case as "no parameters". A group is not handled here.
  if (!infra_ || !infra_->GetSpecInfra() || !manager_ || !manifold_) return;
  const int numOperator = manager_->GetNumFatherOperator();
  if (numOperator == 0) return;
  infra_->GetSpecInfra()->GetParameterList(manifold_, numOperator, key, out);
}

bool KyrGMLiveInputDataManager::HasParameters(int32_t key) const {
  if (!infra_ || !infra_->GetSpecInfra() || !manager_) return false;
  // A manifold with a father operator decides the answer by itself; the group is looked at when
  // there is no such manifold or operator.
  if (manifold_ && manager_->GetNumFatherOperator() != 0) {
    KyrListPtrKyrManifoldBaseParameter parameters;
    GetParameters(key, parameters);
    return parameters.Size() > 0;
  }
  if (!group_) return false;
  KyrListPtrKyrManifoldParameter required;
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(group_, key, required);
  return required.Size() > 0;
}

bool KyrGMLiveInputDataManager::HasCMGParameters(int32_t key) const {
  if (!infra_ || !manager_ || !infra_->GetSpecInfra()) return false;
  KyrListPtrKyrManifoldParameter required;
  // A group carries its required parameters directly. A manifold has to be found in the input body
  // first, to reach the instance group it belongs to.
  if (group_) {
    KyrGMLiveOffsetUtilities::ExtractRequiredParameters(group_, key, required);
    return required.Size() > 0;
  }
  KyrBody* input = GetInputBody();
  KyrLiveBody* live = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
  if (!manifold_ || !live) return false;
  KyrListPtrKyrCellManifold manifolds;
  manifold_->GetCellManifolds(manifolds);
  if (manifolds.Size() == 0) return false;
  // The first cell manifold stands for the whole declarative manifold in the search for the group;
  // the others are not looked at.
  if (!manifolds[1]) InvalidData(__FILE__, __LINE__);
  KyrDRepNavigator navigator(KyrTopData(GetSoftwareConfiguration()), live);
  navigator.SetCellManifold(manifolds[1], nullptr);
  KyrCellManifoldGroup* instance = nullptr;
  if (!navigator.BelongsToInstanceGroup(instance) || !instance) return false;
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(instance, key, required);
  if (required.Size() > 0) return true;
  // The instance group itself is asked first, and its sons are searched when it has no parameter
  // of this key.
  KyrGMLiveOffsetUtilities::ExtractSonsRequiredParameters(instance, key, required);
  return required.Size() > 0;
}

namespace {
// The faces that the first of `edges` bounds in the body of `output`, read through the
// infrastructure's data cache (made on that body when it has none, told that body otherwise).
// A null first edge, or an output without body, is invalid data, reported at the caller's
// `line`.
void FacesAtFirstEdge(KyrPersistentCellInfra* infra, KyrPersistentBody* output,
                      const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces, int line) {
  // The first edge alone is used, so the order of the caller's list matters. An empty list is
  // treated like a null first edge.
  KyrEdge* edge = edges.Size() > 0 ? edges[1] : nullptr;
  KyrBody* body = infra && output ? infra->GetBodyFromPersistentBody(output) : nullptr;
  if (!edge || !body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
  KyrListPtrKyrBody bodies;
  bodies.Append(body);
  infra->GetDataCache(bodies)->GetFaceList(edge, faces);
}
}  // namespace

int32_t KyrGMLiveInputDataManager::GetCreationOrder() {
  // The value -1 marks an order not yet computed. A computed order of 0 means that none was found,
  // and it is kept too, so the search is not repeated.
  if (creationOrder_ != -1) return creationOrder_;
  int32_t order = 0;
  // Images go before edges. With images but no manager the order is 0, and the edges are not
  // tried.
  if (images_.Size() > 0) {
    if (!images_[1]) InvalidData(__FILE__, __LINE__);
    order = manager_ ? manager_->GetCreationOrder(images_[1]) : 0;
  } else if (edges_.Size() > 0 && infra_) {
    KyrListPtrKyrFace faces;
    FacesAtFirstEdge(infra_, output_, edges_, faces, __LINE__);
    // Each face takes the creation number that the output persistent body gives it among the
    // representing cells of the persistent faces met so far; the last one found wins.
    KyrListPtrKyrFace sofar;
    for (KyrFace* face : faces) {
      sofar.Append(face);
      KyrListPtrKyrPersistentFace persistent;
      infra_->GetListOfPersistentFacesInContainer(sofar, persistent, output_);
      for (KyrPersistentFace* cell : persistent) {
        if (!cell) InvalidData(__FILE__, __LINE__);
        KyrListPtrKyrCell cells;
        KyrRawCollint numbers;
        infra_->GetCellsRepresentation(output_, cell, cells, nullptr, &numbers);
        // The two lists run in parallel, the number at rank k belonging to the cell at rank k, so
        // the loop stops at the shorter one. Numbers below 1 do not replace an order already
        // found.
        for (int k = 1; k <= cells.Size() && k <= numbers.Size(); ++k)
          if (cells[k] == face && numbers[k] >= 1) order = numbers[k];
      }
    }
  }
  creationOrder_ = order;
  return creationOrder_;
}

// Transformations.

void KyrGMLiveInputDataManager::GetPersistentFacesFromFaces(
    KyrListPtrKyrFace& faces, KyrListPtrKyrPersistentFace& out) const {
  KyrListPtrKyrPersistentBody inputs;
  GetAllInputPersistentBody(inputs);
  // The persistent faces of all the input bodies are gathered in the one list `out`, body after
  // body. An empty list of faces is not sent to the infrastructure.
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (!inputs[i]) InvalidData(__FILE__, __LINE__);
    if (infra_ && faces.Size() > 0)
      infra_->GetListOfPersistentFacesInContainer(faces, out, inputs[i]);
  }
}

const KyrMathTransformation* KyrGMLiveInputDataManager::GetTransfoFromInput(
    const KyrListPtrKyrCellManifold& manifolds) const {
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  if (!carrier) return nullptr;
  // A global transformation applies to everything, so it is returned before any face is looked at,
  // even for an empty list of cell manifolds.
  if (carrier->GetGlobalTransformation()) return carrier->GetGlobalTransformation();
  KyrGeoFactory* factory = GetFactory();
  const KyrMathTransformation* result = nullptr;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) InvalidData(__FILE__, __LINE__);
    KyrListPtrKyrFace faces;
    FacesOf(manifolds[i], faces);
    KyrListPtrKyrPersistentFace persistentFaces;
    GetPersistentFacesFromFaces(faces, persistentFaces);
    for (int j = 1; j <= persistentFaces.Size(); ++j) {
      if (!persistentFaces[j]) InvalidData(__FILE__, __LINE__);
      const KyrMathTransformation* transformation = carrier->GetTransfo(persistentFaces[j]);
      // Faces without transformation are passed over until one is found. If the first cell
      // manifold's faces give none, T, T, the result is T; if they give T, none, it is null. When
      // the first transformation turns up in the second cell manifold, the answer is null as well.
      if (!result) {
        if (!transformation) continue;
        // The result comes from the first cell manifold only.
        if (i > 1) return nullptr;
        result = transformation;
        continue;
      }
      if (!transformation) return nullptr;
      // The same pointer needs no comparison. Distinct objects are compared by their coefficients,
      // which takes the factory's tolerance, so this test is skipped without a factory.
      if (factory && transformation != result &&
          !SameTransformation(*transformation, *result, *factory))
        return nullptr;
    }
  }
  // The pointer still belongs to the carrier: callers must copy it to change it and must not
  // delete it.
  return result;
}

KyrMathTransformation* KyrGMLiveInputDataManager::GetTransfoForDuplication(
    const KyrMathTransformation& transformation, int32_t creationOrder) const {
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  if (!carrier) return nullptr;
  // Outside a duplication the creation order plays no part. The caller gets a copy of its own, as
  // in the other branches, so it can delete the result in all cases.
  if (!carrier->GetDuplicationMode()) return new KyrMathTransformation(transformation);
  // Instance n of a duplication is moved by the transformation to the power n; a feature
  // without creation order is the instance 0, left in place.
  int32_t instance = 0;
  auto* result = new KyrMathTransformation;
  if (creationOrder != -1) {
    instance = creationOrder;
    *result = KyrGMTessformMathUtilities::Power(transformation, creationOrder);
  }
  // An explicit transformation for the instance replaces the computed power. With the numbers (2,
  // 5, 7) and instance 5, the rank is 2 and the second transformation of the list is taken.
  const KyrListValShort* numbers = carrier->GetInstanceNumberList();
  const KyrListPtrKyrMathTransformation* transformations = carrier->GetInstanceTransformationList();
  if (numbers && transformations) {
    int rank = 0;
    for (int i = 1; i <= numbers->Size() && rank == 0; ++i)
      if ((*numbers)[i] == instance) rank = i;
    // An instance that is not listed, or whose rank lies beyond the list of transformations, keeps
    // the power computed above.
    if (rank > 0 && rank <= transformations->Size()) {
      if (!(*transformations)[rank]) {
        // InvalidData does not return, so the result has to be freed before the call.
        delete result;
        InvalidData(__FILE__, __LINE__);
      }
      *result = *(*transformations)[rank];
    }
  }
  return result;
}

KyrMathTransformation* KyrGMLiveInputDataManager::GetTransfo(
    const KyrListPtrKyrCellManifold& manifolds) {
  const KyrMathTransformation* transformation = GetTransfoFromInput(manifolds);
  if (!transformation) return nullptr;
  const int32_t order = GetCreationOrder();
  // Orders below 1 are turned into -1, which GetTransfoForDuplication reads as "no creation
  // order". In a duplication without instance lists, order 3 gives the transformation to the power
  // 3, and order 0 leaves the feature in place.
  return GetTransfoForDuplication(*transformation, order < 1 ? -1 : order);
}

void KyrGMLiveInputDataManager::GetFeatureCellManifolds(KyrListPtrKyrCellManifold& manifolds,
                                                        bool flag) const {
  // The first source that is set wins: manifold, group, then own inputs. The flag matters for a
  // group alone, where it chooses between all its cell manifolds and its leaves.
  if (manifold_) {
    manifold_->GetCellManifolds(manifolds);
  } else if (group_) {
    if (flag)
      group_->CollectAllCellManifolds(manifolds);
    else
      group_->GetLeaves(manifolds);
  } else if (ownInputs_) {
    manifolds = *ownInputs_;
  }
}

KyrMathTransformation* KyrGMLiveInputDataManager::GetTransfo(bool flag) {
  // This test is needed because an empty list of cell manifolds would still get the carrier's
  // global transformation; without any geometry the answer must be null.
  if (!manifold_ && !group_ && !ownInputs_) return nullptr;
  KyrListPtrKyrCellManifold manifolds;
  GetFeatureCellManifolds(manifolds, flag);
  return GetTransfo(manifolds);
}

const KyrMathTransformation* KyrGMLiveInputDataManager::GetTransfoWithoutDuplication() const {
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  // In a duplication the carrier's transformation is not yet raised to the instance's power, so it
  // is withheld here. The pointer returned otherwise is the carrier's and must not be deleted.
  if (!carrier || carrier->GetDuplicationMode()) return nullptr;
  if (!manifold_ && !group_) return nullptr;
  KyrListPtrKyrCellManifold manifolds;
  GetFeatureCellManifolds(manifolds, false);
  return GetTransfoFromInput(manifolds);
}

bool KyrGMLiveInputDataManager::HasTransformation() {
  // GetTransfo returns a new object even for this yes or no question, so it is freed here. The
  // call can also compute and store the creation order, which is why this method is not const.
  KyrMathTransformation* transformation = GetTransfo(false);
  delete transformation;
  return transformation != nullptr;
}

bool KyrGMLiveInputDataManager::HasTransformationWithoutDuplication() const {
  return GetTransfoWithoutDuplication() != nullptr;
}

// Offsets and supporting surfaces.

bool KyrGMLiveInputDataManager::GetOffsetValueFromParameter(double& value) const {
  // The manifold is searched for in the live input body, through its first cell manifold, to reach
  // the offset group it belongs to. Each step that finds nothing gives false, and GetOffsetValue
  // then turns to the carrier.
  if (!manifold_) return false;
  KyrBody* input = GetInputBody();
  KyrLiveBody* live = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
  if (!live) return false;
  KyrListPtrKyrCellManifold manifolds;
  manifold_->GetCellManifolds(manifolds);
  if (manifolds.Size() == 0) return false;
  if (!manifolds[1]) InvalidData(__FILE__, __LINE__);
  KyrDRepNavigator navigator(KyrTopData(GetSoftwareConfiguration()), live);
  navigator.SetCellManifold(manifolds[1], nullptr);
  KyrCellManifoldOffsetNavigator* offset = nullptr;
  short instance = -1;
  // The offset navigator is ours to delete, also when the search fails after setting it; deleting
  // a null pointer has no effect.
  if (!navigator.BelongsToOffsetGroup(offset, instance) || !offset) {
    delete offset;
    return false;
  }
  KyrListPtrKyrFace faces;
  // The faces are required by the call but not used here; the thickness in `value` and the answer
  // are what matter.
  const bool answer = offset->HasUpdateGlobalThicknessInputs(instance, faces, value);
  delete offset;
  return answer;
}

int32_t KyrGMLiveInputDataManager::GetTypeForOffset() const {
  // The type is the positive number attached to a journal entry, and -1 means none was found. With
  // images, the first report about the first image decides, and the edges are not tried.
  if (images_.Size() > 0) {
    if (!manager_) return -1;
    if (!images_[1]) InvalidData(__FILE__, __LINE__);
    KyrOrxJournalList* journal = manager_->GetCellManifoldJournal();
    if (!journal) InvalidData(__FILE__, __LINE__);
    std::vector<KyrOrxJournalItem*> reports;
    journal->SearchReportsAbout(images_[1], &reports);
    if (reports.empty() || !reports.front()) return -1;
    KyrOrxJournalInfo* info = reports.front()->GetAssociatedInfo();
    return info && info->GetNumber() > 0 ? info->GetNumber() : -1;
  }
  if (edges_.Size() == 0) return -1;
  if (!infra_) InvalidData(__FILE__, __LINE__);
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  KyrOrxJournalList* shells = carrier ? carrier->GetShellJournal() : nullptr;
  if (!shells) return -1;
  KyrListPtrKyrFace faces;
  FacesAtFirstEdge(infra_, output_, edges_, faces, __LINE__);
  int32_t type = -1;
  for (KyrFace* face : faces) {
    std::vector<KyrOrxJournalItem*> reports;
    shells->SearchReportsAbout(face, &reports);
    for (KyrOrxJournalItem* item : reports) {
      // A report counts when the face is among its last objects; one that mentions the face in
      // another role is skipped. If several reports qualify, the last positive number wins.
      if (!item || item->GetLastObjs().Locate(face) == 0) continue;
      KyrOrxJournalInfo* info = item->GetAssociatedInfo();
      if (info && info->GetNumber() > 0) type = info->GetNumber();
    }
  }
  return type;
}

double KyrGMLiveInputDataManager::GetOffsetValue(const KyrListPtrKyrCellManifold& manifolds) {
  if (!infra_) InvalidData(__FILE__, __LINE__);
  double fromParameter = 0.0;
  // A value from the parameters overrides whatever the carrier holds for the faces.
  if (GetOffsetValueFromParameter(fromParameter)) return fromParameter;
  const KyrtfoAgentInputDataCarrier* carrier = GetAgentInputDataCarrier();
  if (!carrier || manifolds.Size() == 0) return 0.0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) InvalidData(__FILE__, __LINE__);
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double e = factory->GetTolerance().GetEpsgForRelativeTest();
  const auto isZero = [&](double x) { return SameValue(x, 0.0, r, e); };
  // The type is searched for in the journals at most once per call, and not before a face with
  // offset values needs it in shell mode. Its value -1 is a valid answer, hence the separate flag.
  bool typeAsked = false;
  int32_t type = -1;
  double previous = 0.0, first = 0.0;
  bool allAgree = true;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) InvalidData(__FILE__, __LINE__);
    KyrListPtrKyrFace faces;
    FacesOf(manifolds[i], faces);
    KyrListPtrKyrPersistentFace persistentFaces;
    GetPersistentFacesFromFaces(faces, persistentFaces);
    bool hasReference = false, agree = true;
    double reference = 0.0, last = 0.0;
    for (int j = 1; j <= persistentFaces.Size(); ++j) {
      if (!persistentFaces[j]) InvalidData(__FILE__, __LINE__);
      // The carrier keeps each face's pair of lists, the first values then the shell ones.
      const KyrRawColldouble* pair = carrier->GetOffsetValues(persistentFaces[j]);
      if (!pair) continue;
      const KyrRawColldouble& firstValues = pair[0];
      const KyrRawColldouble& secondValues = pair[1];
      // An empty list counts as the value 0, which in shell mode is the same as having no offset
      // on that side.
      const double a = firstValues.Size() > 0 ? firstValues[1] : 0.0;
      const double b = secondValues.Size() > 0 ? secondValues[1] : 0.0;
      double v = a;
      // Outside shell mode the first value is the offset and the second is ignored. In shell mode
      // both are needed, together with the type that chooses between them.
      if (carrier->GetShellMode()) {
        if (!typeAsked) {
          type = GetTypeForOffset();
          typeAsked = true;
        }
        const bool aZero = isZero(a), bZero = isZero(b);
        // A shell face needs at least one value that is not zero, and a type of 1 or -1; the
        // choice below has no meaning otherwise.
        if (aZero && bZero) InvalidData(__FILE__, __LINE__);
        if (type != -1 && type != 1) InvalidData(__FILE__, __LINE__);
        // Type -1 takes the smaller value and type 1 the larger: for a = 2 and b = -3 they give -3
        // and 2. With one value zero, as in a = 0 and b = 4, type -1 gives 0 and type 1 gives 4.
        if (!aZero && !bZero)
          v = type == -1 ? std::min(a, b) : std::max(a, b);
        else
          v = type == -1 ? 0.0 : (aZero ? b : a);
      }
      // Each face is compared with the first one that has values, not with its neighbour, so small
      // differences cannot add up along the list.
      if (!hasReference) {
        reference = v;
        hasReference = true;
      } else if (!SameValue(v, reference, r, e)) {
        agree = false;
      }
      last = v;
    }
    // A cell manifold whose faces disagree keeps the value of the previous one.
    const double value = hasReference && agree ? last : previous;
    if (i == 1)
      first = value;
    else if (!SameValue(value, first, r, e))
      allAgree = false;
    previous = value;
  }
  // The cell manifolds must agree on one value: 2, 2, 2 gives 2, while 2, 2, 3 gives 0. A zero can
  // thus mean either no offset or no common one.
  return allAgree ? previous : 0.0;
}

double KyrGMLiveInputDataManager::GetOffsetValue() {
  // The value is asked for the manifold's own cell manifolds, so a manager made on a group or on a
  // list of inputs cannot use this form.
  if (!manifold_) InvalidData(__FILE__, __LINE__);
  KyrListPtrKyrCellManifold manifolds;
  manifold_->GetCellManifolds(manifolds);
  return GetOffsetValue(manifolds);
}

bool KyrGMLiveInputDataManager::GetRadiusOffsetByMatterSide(double radius, double& newRadius) {
  KyrBody* input = GetInputBody();
  if (!GetDeclarativeManifold() || !input) return false;
  KyrListPtrKyrCellManifold manifolds;
  GetDeclarativeManifold()->GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  // On each false answer `newRadius` is left as the caller set it.
  if (faces.Size() == 0) return false;
  if (!faces[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double offset = GetOffsetValue();
  // The matter side is judged on the first face alone. For a radius of 10 and an offset of 2, side
  // 1 gives 12 and side -1 gives 8. Any other side returns true without writing `newRadius`, so
  // the caller should set it beforehand.
  const int side = KyrGMTessformUtilities::MatterConvexity(GetDeclarativeManifold(), input,
                                                           faces[1], GetSoftwareConfiguration());
  if (side == 1) newRadius = radius + offset;
  if (side == -1) newRadius = radius - offset;
  return true;
}

namespace {
void AppendSurfaces(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrSurface& surfaces) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) InvalidData(__FILE__, __LINE__);
    KyrListPtrKyrFace faces;
    FacesOf(manifolds[i], faces);
    for (int j = 1; j <= faces.Size(); ++j) {
      KyrSurface* surface = faces[j]->GetSurface();
      // Several faces can lie on one surface. Keeping each surface once is what lets
      // HaveTheKyrSurfacesChanged compare the lists by size.
      if (surface && !surfaces.Locate(surface)) surfaces.Append(surface);
    }
  }
}
}  // namespace

void KyrGMLiveInputDataManager::CreateListOfInputKyrSurfaceList(
    KyrListPtrKyrSurface& surfaces) const {
  KyrListPtrKyrCellManifold manifolds;
  // Own inputs go before the manifold here, and a group is not looked at, so a manager made on a
  // group gets an empty list.
  if (ownInputs_)
    manifolds = *ownInputs_;
  else if (manifold_)
    manifold_->GetCellManifolds(manifolds);
  AppendSurfaces(manifolds, surfaces);
}

void KyrGMLiveInputDataManager::CreateListOfResultKyrSurfaceList(
    KyrListPtrKyrSurface& surfaces) const {
  AppendSurfaces(images_, surfaces);
}

bool KyrGMLiveInputDataManager::HaveTheKyrSurfacesChanged() const {
  KyrListPtrKyrSurface inputs, results;
  CreateListOfInputKyrSurfaceList(inputs);
  CreateListOfResultKyrSurfaceList(results);
  // The sizes must be compared first: with inputs {S1} and results {S1, S2}, the removal below
  // would leave nothing and the added surface would go unseen.
  if (inputs.Size() != results.Size()) return true;
  // Both lists are free of repeats and equally long, so a surface left over is one the results
  // lack. For {S1, S2} against {S1, S3}, S2 remains and the answer is true. The order of the
  // surfaces does not matter.
  for (int i = 1; i <= results.Size(); ++i) inputs.RemoveValue(results[i]);
  return inputs.Size() > 0;
}

// Helpers of the feature questions.

bool KyrGMLiveInputDataManager::GetSimilitudeRatio(const KyrMathTransformation& transformation,
                                                   double& ratio) {
  ratio = 1.0;
  if (!transformation.IsKeepingAngles()) return false;
  // The determinant of a similitude in space is the cube of its ratio, so 8 gives 2. A reflection
  // gives a negative ratio, -1 for a determinant of -1, which std::cbrt accepts; callers that need
  // a length take the absolute value.
  ratio = std::cbrt(transformation.GetDeterminant());
  return true;
}

bool KyrGMLiveInputDataManager::GetFirstParameterValue(int32_t key, double& value) const {
  KyrListPtrKyrManifoldBaseParameter parameters;
  GetParameters(key, parameters);
  // Without a parameter, `value` is untouched and the caller can keep its default. A first
  // parameter that holds no value of the expected type is invalid data and not a plain "no"; later
  // parameters are ignored.
  if (parameters.Size() == 0) return false;
  if (!parameters[1] || !parameters[1]->GetAsManifoldParameter()) InvalidData(__FILE__, __LINE__);
  auto* holder = dynamic_cast<KyrManifoldValue*>(parameters[1]->GetAsManifoldParameter());
  if (!holder) InvalidData(__FILE__, __LINE__);
  value = holder->GetValue();
  return true;
}

// The pattern specification attribute: its reference (the linked domains, cell manifolds,
// declarative manifolds and groups, and the live bodies rebuilt from them), its parameters,
// its moves, its images and its comparison with another pattern.

#include <cmath>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDRepNavigator.h"
#include "KyrDRepReferenceManager.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGroupParameters.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternGroupCarrying.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPatternRotation.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManager.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);
constexpr unsigned kCellManifoldType = 0x1100003;
constexpr double kTwoPi = 6.28318530717958647692;

// Raises the invalid-internal-data error with the line the caller passes, so the error points at
// the failed check and not at this helper. Being noreturn, it lets callers dereference a pointer
// straight after the test that led here, with no else branch.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Two tests must agree: the C++ cast and the platform's own type number. A null object fails the
// cast and gives null, so callers can pass an unchecked link or journal object and treat null as
// "not a cell manifold".
KyrCellManifold* AsCellManifold(KyrIOrxObject* object) {
  auto* manifold = dynamic_cast<KyrCellManifold*>(object);
  return manifold && manifold->IsATypeOf(kCellManifoldType) ? manifold : nullptr;
}

// Goes through the implementation object, since the interface pointer itself is not asked for a
// factory here. A null object or one without implementation gives null instead of raising, which
// leaves the decision to the caller.
KyrGeoFactory* FactoryOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

// A non-null answer is this code's test for "this group is a pattern group": a null group, a group
// without attribute and a group whose attribute is of another kind all end as null. The attribute
// is returned as it is held by the group, not copied, so comparing it with this detects a pattern
// that links to itself.
KyrPatternManifoldSpecificationAttribute* SpecificationOf(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
}

// The links sorted by kind: a domain, else a cell manifold, else a declarative manifold, else a
// cell-manifold group; anything else is skipped.
struct SortedLinks {
  // The four lists keep the order of the links and also their duplicates. Callers that build a
  // body from them remove duplicates first where repeats matter. Positions in these platform lists
  // start at 1, and Locate answers 0 for an absent value, unlike the std::vector of links, which
  // starts at 0.
  KyrListPtrKyrDomain domains;
  KyrListPtrKyrCellManifold cellManifolds;
  KyrListPtrKyrDeclarativeManifold declarativeManifolds;
  KyrListPtrKyrCellManifoldGroup groups;
};

// The tests form a chain, so a link lands in one list at most, the first whose type fits. For
// links {shell, face manifold, its declarative manifold, null, thread group} the lists receive 1,
// 1, 1 and 1 objects and the null is dropped.
SortedLinks Sort(const std::vector<KyrIOrxObject*>& links) {
  SortedLinks sorted;
  for (KyrIOrxObject* link : links) {
    if (!link) continue;
    if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
      sorted.domains.Append(domain);
    } else if (KyrCellManifold* manifold = AsCellManifold(link)) {
      sorted.cellManifolds.Append(manifold);
    } else if (auto* declarative = dynamic_cast<KyrDeclarativeManifold*>(link)) {
      sorted.declarativeManifolds.Append(declarative);
    } else if (auto* group = dynamic_cast<KyrCellManifoldGroup*>(link)) {
      sorted.groups.Append(group);
    }
  }
  return sorted;
}

// Gives the implementation behind a domain, which holds the location and the dimension of its
// cells that the interface is not asked for here. Null in, null out.
KyrVqDomain* VqOf(KyrDomain* domain) {
  return domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
}

// A new completed body of `factory` holding `domains` with their own locations (a domain of
// dimension 2 at location 3 when `faceDomainsAsSolid`); null when the platform refused a step.
KyrBody* BodyOfDomains(KyrGeoFactory* factory, const KyrListPtrKyrDomain& domains,
                       bool faceDomainsAsSolid) {
  try {
    KyrBody* body = factory->CreateBody(1, "PatternReference", __FILE__, __LINE__);
    if (!body) return nullptr;
    for (KyrDomain* domain : domains) {
      KyrVqDomain* vq = VqOf(domain);
      if (!vq) Invalid(__LINE__);
      // The location the domain has in its present body is reused, so the new body places it the
      // same way. With the solid option, a domain whose low dimension is 2 is put at location 3
      // whatever its former location; domains of other dimensions keep theirs.
      short location = vq->GetLocation();
      if (faceDomainsAsSolid && vq->GetLowDimension() == 2) location = 3;
      body->AddDomain(domain, location);
    }
    // The body is completed after its last domain has been added and before a live body is made on
    // it by the callers. Adding a domain after this step would change a body already declared
    // finished.
    if (KyrOrxObject* impl = body->GetImpl()) impl->Completed(1, "", nullptr);
    return body;
  } catch (KyrTopOpInError&) {
    // The handler order matters: this error is passed on before the general handler can swallow
    // it. Below, a not-yet-built error is passed on too, and other platform errors are flushed and
    // become a null body, which callers read as "no reference can be built".
    throw;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return nullptr;
  }
}

// The live body of `body` holding the given objects.
KyrLiveBody* LiveBodyOf(KyrBody* body, const KyrListPtrKyrCellManifold& cellManifolds,
                        const KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                        const KyrListPtrKyrCellManifoldGroup* groups) {
  // Wraps the body in a live body and attaches the given existing objects to it; no cell manifold
  // is created here, so the new live body shares them with the reference. A null groups pointer
  // means that no group is attached, as for the reference of a single instance.
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(body, nullptr);
  if (!live) return nullptr;
  for (KyrCellManifold* manifold : cellManifolds) live->AddCellManifold(manifold);
  for (KyrDeclarativeManifold* manifold : declarativeManifolds)
    live->AddDeclarativeManifold(manifold);
  if (groups)
    for (KyrCellManifoldGroup* group : *groups) live->AddCellManifoldGroup(group);
  return live;
}

// The pattern over `group`'s tolerances: the factory's, else the default one.
const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// `transformation` carried by `move`: the transformation that does to the moved space what
// `transformation` did to the space before the move (move x transformation x move^-1).
KyrMathTransformation Carried(const KyrMathTransformation& move,
                              const KyrMathTransformation& transformation) {
  // Example: a step that translates by (5, 0, 0), carried by a quarter turn about z, becomes a
  // translation by (0, 5, 0). A rotation about the z axis through the origin, carried by a
  // translation of (10, 0, 0), becomes the same rotation about the parallel axis through (10, 0,
  // 0). A plain product move * transformation would mix the move itself into the step between
  // instances. It is used when the move has no inverse.
  KyrMathTransformation inverse;
  if (!move.Inverse(inverse)) return move * transformation;
  return move * transformation * inverse;
}
}  // namespace

// ---- Factory and domain.

KyrGeoFactory* KyrPatternManifoldSpecificationAttribute::GetFactory() const {
  KyrGeoFactory* factory = nullptr;
  bool found = false;
  for (KyrIOrxObject* link : links_) {
    if (!link) continue;
    // The first domain ends the search wherever it stands in the links. Until one is met, the
    // factory of the latest non-null link overwrites the former, so for links {manifold A, group
    // B} the factory of B is the answer.
    if (dynamic_cast<KyrDomain*>(link)) return FactoryOf(link);
    factory = FactoryOf(link);
    found = true;
  }
  if (!found || !factory) Invalid(__LINE__);
  return factory;
}

KyrDomain* KyrPatternManifoldSpecificationAttribute::GetReferenceDomain() const {
  KyrDomain* found = nullptr;
  for (KyrIOrxObject* link : links_) {
    auto* domain = dynamic_cast<KyrDomain*>(link);
    if (!domain) continue;
    // The reference shells are rebuilt from one domain in DeleteRefCM, so two linked domains would
    // leave the choice open and are refused. UpdateReference keeps to this rule by linking the
    // first shell alone.
    if (found) Invalid(__LINE__);
    found = domain;
  }
  return found;
}

// ---- Reference cell manifolds and groups.

namespace {
// The reference cell manifolds of `links`: every linked cell manifold (only those of the
// domains' dimension when `ofDomainDimension` and all domains have one dimension; those whose
// first cell is a cell of a domain's own dimension when the domains differ in dimension), after
// the references of the linked pattern groups.
void ReferencesOf(const std::vector<KyrIOrxObject*>& links_, bool ofDomainDimension,
                  KyrListPtrKyrCellManifold& out) {
  // The output is emptied before it is filled, unlike in GetReferenceEdgeManifolds and
  // GetReferenceCellManifoldGroups, which append to what the caller passes.
  out.RemoveAll();
  KyrListPtrKyrCellManifold collected;
  KyrListPtrKyrDomain domains;
  for (KyrIOrxObject* link : links_) {
    if (!link) continue;
    if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
      domains.Append(domain);
    } else if (KyrCellManifold* manifold = AsCellManifold(link)) {
      collected.Append(manifold);
    } else if (KyrPatternManifoldSpecificationAttribute* inner =
                   SpecificationOf(dynamic_cast<KyrCellManifoldGroup*>(link))) {
      // The inner call empties the list it is given, so it needs a list of its own: handing it out
      // directly would lose the references gathered from earlier pattern groups. Inner references
      // are filtered against the inner pattern's own domains, not against the domains linked here.
      KyrListPtrKyrCellManifold innerReferences;
      inner->GetReferenceCellManifolds(innerReferences);
      out.Append(innerReferences);
    }
  }
  // Stays true when no domain is linked, which leads to the first branch below with dimension -1
  // and therefore no filtering. Otherwise the dimension of every domain is compared with that of
  // the first one.
  bool sameDimension = true;
  for (KyrDomain* domain : domains) {
    KyrVqDomain* vq = VqOf(domain);
    if (!vq || vq->GetLowDimension() != VqOf(domains[1])->GetLowDimension()) sameDimension = false;
  }
  if (sameDimension) {
    // Example: with one linked shell, whose dimension is 2, and manifolds of dimensions 2, 1 and
    // 0, GetReferenceCellManifolds keeps those of dimension 2, while GetAllReferenceCellManifolds
    // keeps the three kinds. With -1 the test on dimension is skipped and the collected manifolds
    // are kept whole.
    const int dimension = domains.Size() ? VqOf(domains[1])->GetLowDimension() : -1;
    for (KyrCellManifold* manifold : collected)
      if (!ofDomainDimension || dimension < 0 || manifold->GetDimension() == dimension)
        out.Append(manifold);
    return;
  }
  // Domains of several dimensions: a cell manifold is kept when its first cell is a cell of
  // one domain's own dimension.
  for (KyrCellManifold* manifold : collected) {
    // Looks at the first cell as a sample of the manifold. A manifold without cells cannot be
    // matched to a domain and is left out; the break after a match keeps a manifold from being
    // added once per domain that holds its cell.
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    if (cells.Size() == 0) continue;
    for (KyrDomain* domain : domains) {
      KyrVqDomain* vq = VqOf(domain);
      if (!vq) continue;
      KyrListPtrKyrCell own;
      vq->GetAllCells(own, vq->GetLowDimension());
      if (own.Locate(cells[1]) != 0) {
        out.Append(manifold);
        break;
      }
    }
  }
}
}  // namespace

long KyrPatternManifoldSpecificationAttribute::GetAllReferenceCellManifolds(
    KyrListPtrKyrCellManifold& out) const {
  ReferencesOf(links_, false, out);
  return 0;
}

long KyrPatternManifoldSpecificationAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold& out) const {
  ReferencesOf(links_, true, out);
  return 0;
}

// Filters the unfiltered collection by dimension 1, because GetReferenceCellManifolds would
// already have dropped the edges of a shell reference. The results are appended: the caller's list
// is not emptied.
long KyrPatternManifoldSpecificationAttribute::GetReferenceEdgeManifolds(
    KyrListPtrKyrCellManifold& out) const {
  KyrListPtrKyrCellManifold all;
  const long status = GetAllReferenceCellManifolds(all);
  for (KyrCellManifold* manifold : all)
    if (manifold && manifold->GetDimension() == 1) out.Append(manifold);
  return status;
}

// Appends to the caller's list without emptying it. A linked group whose implementation cannot be
// obtained is passed over, and 0 is answered even when no group matches.
long KyrPatternManifoldSpecificationAttribute::GetReferenceCellManifoldGroups(
    KyrListPtrKyrCellManifoldGroup& groups, KyrCellManifoldGroupLayer* layer) const {
  for (KyrCellManifoldGroup* group : Sort(links_).groups) {
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
    if (impl && impl->IsInLayer(layer)) groups.Append(group);
  }
  return 0;
}

void KyrPatternManifoldSpecificationAttribute::RecursiveGetLiveBodyElements(
    KyrListPtrKyrDomain& domains, KyrListPtrKyrCellManifold& cellManifolds,
    KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
    KyrListPtrKyrCellManifoldGroup& groups) const {
  // The elements of this level are appended before those of the inner patterns, so the outer
  // domains come first in the result; GetPatternOfPatternReferences takes its factory from the
  // first one. The lists may hold repeats when two levels link the same object.
  SortedLinks sorted = Sort(links_);
  domains.Append(sorted.domains);
  cellManifolds.Append(sorted.cellManifolds);
  declarativeManifolds.Append(sorted.declarativeManifolds);
  groups.Append(sorted.groups);
  for (KyrCellManifoldGroup* group : sorted.groups)
    if (KyrPatternManifoldSpecificationAttribute* inner = SpecificationOf(group))
      if (inner != this)
        inner->RecursiveGetLiveBodyElements(domains, cellManifolds, declarativeManifolds, groups);
}

// ---- Reference live bodies.

void KyrPatternManifoldSpecificationAttribute::SetSpecTransfo(double angle,
                                                              const KyrMathLine& axis) {
  unitary_ = KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
}

long KyrPatternManifoldSpecificationAttribute::GetPatternOfPatternReferences(
    KyrLiveBody*& liveBody) const {
  liveBody = nullptr;
  KyrListPtrKyrDomain domains;
  KyrListPtrKyrCellManifold cellManifolds;
  KyrListPtrKyrDeclarativeManifold declarativeManifolds;
  KyrListPtrKyrCellManifoldGroup groups;
  RecursiveGetLiveBodyElements(domains, cellManifolds, declarativeManifolds, groups);
  // Two levels of a pattern of patterns may link the same objects. Without this step a shared
  // domain would be added twice to the new body and a shared manifold twice to its live body.
  domains.RemoveDuplicates();
  cellManifolds.RemoveDuplicates();
  declarativeManifolds.RemoveDuplicates();
  groups.RemoveDuplicates();
  // A live body needs the three kinds together, since its cell manifolds are carried by cells of
  // the domains and specified by declarative manifolds. Groups are optional. The output pointer
  // was set to null at the start, so a failure leaves no former value in it.
  if (domains.Size() == 0 || cellManifolds.Size() == 0 || declarativeManifolds.Size() == 0)
    return kFailure;
  KyrGeoFactory* factory = FactoryOf(domains[1]);
  KyrBody* body = factory ? BodyOfDomains(factory, domains, false) : nullptr;
  if (!body) return kFailure;
  liveBody = LiveBodyOf(body, cellManifolds, declarativeManifolds, &groups);
  return liveBody ? 0 : kFailure;
}

KyrLiveBody* KyrPatternManifoldSpecificationAttribute::CreateReferenceLiveBody(bool asSolid) {
  // Null is an ordinary answer here, not an error: IsEquivalentTo uses it to recognise an absent
  // reference, while UpdateReference, DeleteRefCM and DeleteRefCMG turn it into the
  // invalid-internal-data error. The method changes no link, and each successful call makes
  // another body in the factory.
  SortedLinks sorted = Sort(links_);
  KyrGeoFactory* factory = nullptr;
  // No break: with several domains the factory of the last one that has a factory is used. A
  // domain without factory does not erase one already found.
  for (KyrDomain* domain : sorted.domains)
    if (KyrGeoFactory* own = FactoryOf(domain)) factory = own;
  KyrListPtrKyrCellManifoldGroup kept;
  for (KyrCellManifoldGroup* group : sorted.groups) {
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (!attribute) continue;
    // A pattern of patterns: the reference is that of the inner pattern.
    if (KyrPatternManifoldSpecificationAttribute* inner =
            attribute->GetAsPatternManifoldSpecificationAttribute())
      return inner == this ? nullptr : inner->CreateReferenceLiveBody(false);
    // A thread's group is kept; other groups are not part of the reference.
    KyrGroupSpecParams* specification = attribute->GetAsGroupSpecParams();
    // The group specification may be null for groups of another nature, so it is tested before it
    // is asked for thread parameters. Groups without attribute were already skipped above.
    if (specification && specification->GetAsThreadSpecParams()) kept.Append(group);
  }
  if (!factory || sorted.domains.Size() == 0 || sorted.cellManifolds.Size() == 0 ||
      sorted.declarativeManifolds.Size() == 0)
    return nullptr;
  // The manifolds are made unique before they are attached: several faces may share one
  // declarative manifold, and the links may repeat it. The domains are taken as linked.
  sorted.cellManifolds.RemoveDuplicates();
  sorted.declarativeManifolds.RemoveDuplicates();
  KyrBody* body = BodyOfDomains(factory, sorted.domains, asSolid);
  if (!body) return nullptr;
  return LiveBodyOf(body, sorted.cellManifolds, sorted.declarativeManifolds, &kept);
}

KyrLiveBody* KyrPatternManifoldSpecificationAttribute::CreateReferenceLiveBody(short instance) {
  if (!referenceManager_) Invalid(__LINE__);
  KyrDomain* domain = nullptr;
  KyrListPtrKyrCellManifold cellManifolds;
  KyrListPtrKyrDeclarativeManifold declarativeManifolds;
  KyrListPtrKyrCellManifoldGroup groups;
  // The manager fills one domain and three lists for the asked instance. The domain starts as null
  // and is tested after the call, so an instance the manager gives no domain for leads to a null
  // live body and not to an error.
  referenceManager_->GetInstanceReference(instance, domain, cellManifolds, declarativeManifolds,
                                          groups);
  KyrGeoFactory* factory = FactoryOf(domain);
  if (!domain || !factory || cellManifolds.Size() == 0 || declarativeManifolds.Size() == 0)
    return nullptr;
  KyrListPtrKyrDomain domains;
  domains.Append(domain);
  KyrBody* body = BodyOfDomains(factory, domains, false);
  if (!body) return nullptr;
  // The groups the manager gives are not part of an instance's reference body.
  return LiveBodyOf(body, cellManifolds, declarativeManifolds, nullptr);
}

// Adds to the present links without clearing them, so a second call with the same live body links
// its objects twice. The links are plain pointers kept in the order domains, cell manifolds,
// declarative manifolds, pattern groups, thread groups. A null live body, or one without body,
// changes nothing.
void KyrPatternManifoldSpecificationAttribute::SetReferencePattern(KyrLiveBody* liveBody) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return;
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (KyrDomain* domain = body->GetDomain(i)) links_.push_back(domain);
  KyrListPtrKyrCellManifold cellManifolds;
  liveBody->GetCellManifolds(cellManifolds, -1);
  for (KyrCellManifold* manifold : cellManifolds)
    if (manifold) links_.push_back(manifold);
  KyrListPtrKyrDeclarativeManifold declarativeManifolds;
  liveBody->GetDeclarativeManifolds(declarativeManifolds);
  for (KyrDeclarativeManifold* manifold : declarativeManifolds)
    if (manifold) links_.push_back(manifold);
  // The two layers are visited in this order: pattern groups make a pattern of patterns, whose
  // reference is later read from the inner pattern, and thread groups are the ones
  // CreateReferenceLiveBody keeps. A layer the catalog does not give contributes an empty list.
  for (KyrCellManifoldGroupLayer* layer :
       {KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer(),
        KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer()}) {
    KyrListPtrKyrCellManifoldGroup groups;
    if (layer) liveBody->GetCellManifoldGroups(layer, groups);
    for (KyrCellManifoldGroup* group : groups)
      if (group) links_.push_back(group);
  }
}

// ---- Reference updates.

long KyrPatternManifoldSpecificationAttribute::UpdateReference(KyrOrxJournalList* journal,
                                                               KyrBody* body) {
  // The three forms of UpdateReference end here. The new links are prepared in a local vector and
  // assigned near the end, so an error raised on the way leaves the former links in place.
  if (!journal || !body) Invalid(__LINE__);
  journal->Tass();
  // The working set starts from the linked cell manifolds and is changed item by item in journal
  // order, so a manifold brought in by one item can be replaced by a later one. Example: from {A,
  // B, C}, an item with first object A and last objects A1, A2 gives {B, C, A1, A2}; a removal of
  // B then gives {C, A1, A2}.
  KyrListPtrKyrCellManifold set = Sort(links_).cellManifolds;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (!item) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (item->GetType() == 21) {
      // Items of this type must carry exactly one last object, a cell manifold. It joins the set
      // without being tied to a former reference manifold, unlike the results of the general
      // branch below.
      KyrCellManifold* created = lasts.Size() == 1 ? AsCellManifold(lasts[1]) : nullptr;
      if (!created) Invalid(__LINE__);
      set.Append(created);
    } else if (item->GetType() == 26) {
      KyrCellManifold* deleted = firsts.Size() == 1 ? AsCellManifold(firsts[1]) : nullptr;
      if (!deleted) Invalid(__LINE__);
      // The set may hold a manifold more than once, and RemoveValue takes out one occurrence per
      // call, answering 0 when none is left. Stopping after the first call could leave a deleted
      // manifold in the reference.
      while (set.RemoveValue(deleted) != 0) {
      }
    } else {
      // An item whose first objects hold no cell manifold of the reference is about another
      // part of the body: its last objects do not join the reference.
      bool aboutTheReference = false;
      // The first objects are removed before the last objects are added. An item that lists the
      // same manifold on both sides, such as a modified face, therefore ends with it in the set
      // once more instead of losing it.
      for (KyrIOrxObject* first : firsts)
        if (KyrCellManifold* manifold = AsCellManifold(first))
          while (set.RemoveValue(manifold) != 0) aboutTheReference = true;
      if (!aboutTheReference) continue;
      for (KyrIOrxObject* last : lasts)
        if (KyrCellManifold* manifold = AsCellManifold(last)) set.Append(manifold);
    }
  }
  std::vector<KyrIOrxObject*> links;
  // Keeps the links unique while preserving their order. Repeats are normal here: two faces of one
  // extrusion, for instance, can answer the same declarative manifold, which is then linked once.
  auto add = [&links](KyrIOrxObject* object) {
    for (KyrIOrxObject* present : links)
      if (present == object) return;
    links.push_back(object);
  };
  for (KyrCellManifold* manifold : set) {
    KyrDeclarativeManifold* declarative = manifold->GetDeclarativeManifold();
    // A reference live body cannot be built without declarative manifolds, so a cell manifold that
    // has none is refused. This is why RebuiltWithoutFaces gives a datum manifold to the cell
    // manifolds it creates.
    if (!declarative) Invalid(__LINE__);
    add(manifold);
    add(declarative);
  }
  KyrListPtrKyrDomain shells;
  // One shell at most is linked, whatever the body holds, which keeps GetReferenceDomain from
  // meeting a second domain. With two shells the first is linked and the status is 0x80004005;
  // with none the links are replaced without a domain, with the same status.
  body->GetAllDomains(2, 3, shells);
  if (shells.Size() > 0) add(shells[1]);
  // The thread groups are read afresh from the live body and not carried over from the former
  // links. A group that DeleteRefCMG has removed from the body thus drops out of the reference
  // here.
  if (KyrLiveBody* live = KyrLiveBody::GetLiveBody(body)) {
    KyrListPtrKyrCellManifoldGroup threads;
    if (KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer())
      live->GetCellManifoldGroups(layer, threads);
    for (KyrCellManifoldGroup* group : threads) add(group);
  }
  links_ = links;
  return shells.Size() == 1 ? 0 : kFailure;
}

namespace {
// The level from which the pattern followers choose among several images of a reference: the
// platform's constant of "SubdivOnPattern" when it has one, else the level of this build.
int SubdivOnPatternLevel() {
  int level = kKyrOrxCurrentVersionLevel;
  KyrOrxFindVersionLevel("SubdivOnPattern", level);
  return level;
}

// Of several images of a reference group's reference cell manifold, the first that a pattern
// follower associates with the group's own cells (their persistent cells in `persistentBody`);
// the first image when no follower decides.
KyrCellManifold* ChosenByFollowers(KyrCellManifoldGroup* group,
                                   const KyrListPtrKyrCellManifold& candidates,
                                   const KyrListPtrOf<KyrGMLivePatternFollower>& followers,
                                   KyrPersistentBody* persistentBody) {
  // Both sides are brought to persistent cells before they are compared: the group's cells in
  // persistentBody, and the cells of each candidate in the follower's initial body. The follower
  // then maps the latter to their associated cells, and one common cell is enough to choose the
  // candidate.
  KyrListPtrKyrCellManifold own;
  group->GetLeaves(own);
  KyrListPtrKyrCell groupCells;
  for (KyrCellManifold* manifold : own) {
    KyrListPtrKyrCell cells;
    if (manifold) manifold->GetCells(cells);
    groupCells.Append(cells);
  }
  groupCells.RemoveDuplicates();
  // Followers form the outer loop, so a match found by the first follower wins over a match of a
  // later one, even for an earlier candidate. The caller passes at least one candidate; with an
  // empty follower list, as in a plain move, the first candidate is the answer.
  for (KyrGMLivePatternFollower* follower : followers) {
    KyrPersistentCellInfra* infra = follower ? follower->GetPersistentInfra() : nullptr;
    if (!infra) Invalid(__LINE__);
    KyrListPtrKyrPersistentCell groupPCells;
    infra->GetListOfPersistentCellsInContainer(groupCells, groupPCells, persistentBody);
    for (KyrCellManifold* candidate : candidates) {
      KyrListPtrKyrCell cells;
      candidate->GetCells(cells);
      KyrListPtrKyrPersistentCell pcells, associated;
      infra->GetListOfPersistentCellsInContainer(
          cells, pcells, follower->GetInitialPersistentBodyWithContextualFeature());
      follower->GetAssociatedRepPCells(pcells, associated);
      for (KyrPersistentCell* each : associated)
        if (groupPCells.Locate(each) != 0) return candidate;
    }
  }
  return candidates[1];
}
}  // namespace

long KyrPatternManifoldSpecificationAttribute::UpdateReference(
    const KyrMathTransformation& transformation, KyrCellManifoldGroup* patternGroup,
    KyrCellManifoldGroup* otherPatternGroup, KyrSoftwareConfiguration* configuration,
    KyrPersistentBody* persistentBody) {
  if (!configuration) Invalid(__LINE__);
  KyrLiveBody* reference = CreateReferenceLiveBody(false);
  // Duplicate is called on the implementation class, hence the cast. A null reference also casts
  // to null, so a missing reference and a live body of another class are refused by the same test.
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(reference);
  if (!live) Invalid(__LINE__);
  KyrOrxJournalList journal(configuration);
  KyrBody* duplicate = nullptr;
  // The external view is not copied: the platform has no such attribute to share, and asking
  // for it fails the whole duplication.
  live->Duplicate(GetFactory(), configuration, &transformation, duplicate, &journal, false);
  if (!duplicate) Invalid(__LINE__);
  // The cell manifolds of the reference give way to their moved copies.
  KyrListPtrKyrCellManifold olds;
  reference->GetCellManifolds(olds, -1);
  // The old manifolds are reported one by one as deleted so that the links' update takes them out
  // of its set. Without this, an old manifold could stay linked beside its moved copy, and the
  // reference would mix two positions in space.
  for (KyrCellManifold* old : olds) {
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(old);
    journal.ReportDeletion(deleted);
  }
  const KyrListPtrOf<KyrGMLivePatternFollower> noFollower;
  return UpdateReference(patternGroup, &journal, duplicate, otherPatternGroup, configuration,
                         noFollower, persistentBody);
}

long KyrPatternManifoldSpecificationAttribute::UpdateReference(
    KyrCellManifoldGroup* patternGroup, KyrOrxJournalList* journal, KyrBody* body,
    KyrCellManifoldGroup* otherPatternGroup, KyrSoftwareConfiguration* configuration,
    const KyrListPtrOf<KyrGMLivePatternFollower>& followers, KyrPersistentBody* persistentBody) {
  if (!configuration || !journal || !body || !KyrLiveBody::GetLiveBody(body)) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup references, others;
  // The reference groups are updated first, while the journal still leads from their present
  // manifolds to the images; the links follow at the end. A null pattern group leaves an empty
  // list, and the call then comes down to the links' update.
  if (patternGroup) KyrGMLivePatternUtilities::GetReferenceGroupes(patternGroup, references);
  if (otherPatternGroup) KyrGMLivePatternUtilities::GetReferenceGroupes(otherPatternGroup, others);
  // One new reference attribute per new reference cell manifold, shared by its groups.
  std::vector<std::pair<KyrCellManifold*, KyrPatternReferenceManifoldAttribute*>> made;
  for (KyrCellManifoldGroup* group : references) {
    KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
    auto* reference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute);
    KyrCellManifold* current = reference ? reference->GetReferenceCellManifold() : nullptr;
    if (!current) Invalid(__LINE__);
    KyrListPtrKyrIOrxObject lasts;
    // FindLasts follows a manifold to its images through the journal. The manifold itself and
    // images of another dimension, such as an edge born from a face, are not candidates. When none
    // is left, the group keeps its present reference attribute.
    journal->FindLasts(current, lasts);
    KyrListPtrKyrCellManifold candidates;
    for (KyrIOrxObject* last : lasts)
      if (KyrCellManifold* manifold = AsCellManifold(last))
        if (manifold != current && manifold->GetDimension() == current->GetDimension())
          candidates.Append(manifold);
    if (candidates.Size() == 0) continue;
    // Below the level of the subdivided reference, several images are not told apart: the
    // first one is the new reference.
    KyrCellManifold* renewed =
        candidates.Size() > 1 && configuration->GetOrxLevel("SubdivOnPattern") >= SubdivOnPatternLevel()
            ? ChosenByFollowers(group, candidates, followers, persistentBody)
            : candidates[1];
    if (renewed == current) continue;
    KyrPatternReferenceManifoldAttribute* image = nullptr;
    // Groups that shared a reference cell manifold go on sharing one attribute after the update:
    // the second group whose image is the same manifold finds the attribute made for the first.
    for (auto& entry : made)
      if (entry.first == renewed) image = entry.second;
    if (!image) {
      image = new KyrPatternReferenceManifoldAttribute(renewed);
      made.emplace_back(renewed, image);
    }
    if (others.Locate(group) != 0 && buildingType_ != 3)
      KYR_NOT_YET_BUILT(
          "KyrPatternManifoldSpecificationAttribute::UpdateReference (a reference group shared "
          "with the other pattern)");
    group->SetManifoldAttribute(image);
  }
  // Gives up the references held since creation. It waits until the loop is over, because an
  // attribute in the table may still be handed to a later group.
  for (auto& entry : made) entry.second->Release();
  return UpdateReference(journal, body);
}

namespace {
// The reference rebuilt without the faces of `removed`: the kept faces of the reference shells
// (the reference domain when it is a shell, else its shells), with their orientations, make a
// new live body. A reported cell that both bodies hold keeps the reference's cell manifold and
// its declarative manifold; a reported cell of the new body alone gets a new cell manifold and
// datum manifold, reported created; a reported cell of the reference alone has its cell manifold
// reported deleted in `journal`.
KyrBody* RebuiltWithoutFaces(KyrLiveBody* reference, KyrDomain* domain,
                             const KyrListPtrKyrCellManifold& removed, KyrGeoFactory* factory,
                             KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal) {
  KyrBody* referenceBody = reference ? reference->GetBody() : nullptr;
  if (!referenceBody || !journal) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  reference->GetCellManifolds(manifolds, -1);
  // Collects the cells of the face manifolds that stay. Manifolds of other dimensions are passed
  // over, since edges and vertices come back with the faces that use them.
  KyrListPtrKyrCell kept;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold || removed.Locate(manifold) != 0 || manifold->GetDimension() != 2) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    kept.Append(cells);
  }
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) Invalid(__LINE__);
  KyrListPtrKyrDomain shells;
  // A domain of dimension 2 is itself the shell; otherwise its shells are asked for. The later
  // cast to a shell then applies to every entry, and a domain that yields no shell is refused.
  if (vq->GetLowDimension() == 2)
    shells.Append(domain);
  else
    vq->GetAllDomains(2, 3, shells);
  if (shells.Size() == 0) Invalid(__LINE__);
  KyrListPtrKyrCell faces;
  KyrRawCollint orientations;
  for (KyrDomain* shell : shells) {
    auto* vqShell = shell
                        ? dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(shell))
                        : nullptr;
    if (!vqShell) Invalid(__LINE__);
    // The faces are read from the shells and not from the list of kept cells, because the
    // orientation belongs to the use of a face in its shell. The two lists grow together and must
    // stay parallel: for a box with one face removed they hold 5 faces and 5 orientations.
    for (int i = 1; i <= vqShell->GetNbCellUses(); ++i) {
      short orientation = 1;
      KyrCell* face = vqShell->GetCell(i, &orientation);
      if (!face || kept.Locate(face) == 0) continue;
      faces.Append(face);
      orientations.Append(orientation);
    }
  }
  KyrPersistentUtilities utilities(factory, configuration);
  KyrBody* rebuilt = utilities.CreateBodyFromCellPack(faces, &orientations);
  KyrLiveBody* live = rebuilt ? KyrLiveBodyOrx::CreateLiveBody(rebuilt, nullptr) : nullptr;
  if (!live) Invalid(__LINE__);
  KyrListPtrKyrCell newCells, oldCells;
  // The two cell lists are compared both ways: new cells are looked up among the old ones to keep
  // or create manifolds, then old cells among the new ones to report deletions. Cells present in
  // both lists produce no journal entry.
  KyrVqTools::GetExpectedCellsForReporting(rebuilt, newCells, 0);
  KyrVqTools::GetExpectedCellsForReporting(referenceBody, oldCells, 0);
  const KyrListPtrKyrIOrxObject noParent;
  for (KyrCell* cell : newCells) {
    if (!cell) continue;
    if (oldCells.Locate(cell) != 0) {
      KyrCellManifold* manifold = reference->GetCellManifoldFromCell(cell);
      // A manifold can cover several cells. Once it has been attached for its first cell, the live
      // body already answers a manifold for the others, so it is not attached again.
      if (manifold && !live->GetCellManifoldFromCell(cell)) {
        live->AddCellManifold(manifold);
        if (KyrDeclarativeManifold* declarative = manifold->GetDeclarativeManifold())
          live->AddDeclarativeManifold(declarative);
      }
      continue;
    }
    KyrListPtrKyrCell alone;
    alone.Append(cell);
    KyrCellManifold* made = live->CreateCellManifold(alone);
    // A created cell manifold gets a datum manifold initialised on it, which serves as its
    // declarative manifold. It is then reported as created with no parent, so that the links'
    // update can add it to the reference.
    KyrDatumManifold* datum = made ? live->CreateDatumManifold() : nullptr;
    if (!datum) Invalid(__LINE__);
    KyrListPtrKyrCellManifold own;
    own.Append(made);
    datum->Init(own);
    journal->ReportCreation(noParent, made);
  }
  for (KyrCell* cell : oldCells) {
    if (!cell || newCells.Locate(cell) != 0) continue;
    if (KyrCellManifold* manifold = reference->GetCellManifoldFromCell(cell)) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(manifold);
      journal->ReportDeletion(deleted);
    }
  }
  return rebuilt;
}
}  // namespace

long KyrPatternManifoldSpecificationAttribute::DeleteRefCM(
    const KyrListPtrKyrCellManifold& manifolds, KyrDeclarativeOperatorsBridge* bridge,
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList*& journal) {
  // The output is set to null before the checks, so the caller sees no stale pointer when one of
  // them raises an error. The journal is created after the checks have passed and belongs to the
  // caller from then on.
  journal = nullptr;
  if (!configuration) Invalid(__LINE__);
  // Called for its check alone: it raises the invalid-internal-data error when the links give no
  // factory, before a body or a journal is made.
  GetFactory();
  KyrLiveBody* reference = CreateReferenceLiveBody(false);
  KyrBody* referenceBody = reference ? reference->GetBody() : nullptr;
  if (!referenceBody) Invalid(__LINE__);
  journal = new KyrOrxJournalList(configuration);
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(manifolds, faces);
  KyrBody* result = nullptr;
  if (bridge) {
    // The bridge's history goes into the returned journal (which takes it over) on success.
    auto local = std::make_unique<KyrOrxJournalList>(configuration);
    long status = kFailure;
    // The alternate operator is tried when the first answers the failure code, and a flushed
    // platform error is turned into that same code. These cases all lead to the rebuild below. The
    // two kinds of error that are thrown again skip it.
    try {
      status = bridge->RemoveReferenceFaces(referenceBody, faces, result, local.get());
      if (status == kFailure)
        status = bridge->RemoveReferenceFacesAlternate(referenceBody, faces, result, local.get());
    } catch (KyrTopOpInError&) {
      throw;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      status = kFailure;
    }
    if (status == 0) {
      // The history is finished before it is handed over. The release passes the ownership of the
      // local journal to the returned one; keeping it in the smart pointer as well would delete it
      // twice.
      local->Tass();
      journal->InsertJournal(local.release());
    } else if (status == kFailure) {
      // The bridge's history is dropped with its local journal: the result is rebuilt here.
      result = RebuiltWithoutFaces(reference, GetReferenceDomain(), manifolds, GetFactory(),
                                   configuration, journal);
    }
  }
  journal->Tass();
  // No result means nothing to follow: without bridge the method ends here with status 0, the
  // links unchanged and a journal that holds no entry.
  if (!result) return 0;
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("Pattern_UpdatedReference")) dump->Save(result);
  try {
    return UpdateReference(journal, result);
  } catch (KyrTopOpInError&) {
    throw;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
}

long KyrPatternManifoldSpecificationAttribute::DeleteRefCMG(
    const KyrListPtrKyrCellManifoldGroup& groups, KyrSoftwareConfiguration* configuration,
    KyrOrxJournalList*& journal) {
  journal = nullptr;
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration;
  KyrSoftwareConfiguration* used = configuration ? configuration : own;
  // Releases the default configuration on each way out, including the throws below. When the
  // caller gave a configuration, held is null and nothing is released, since that one remains the
  // caller's.
  struct ReleaseOwn {
    KyrSoftwareConfiguration* held;
    ~ReleaseOwn() {
      if (held) held->Release();
    }
  } releaseOwn{own};
  journal = new KyrOrxJournalList(used);
  KyrLiveBody* reference = CreateReferenceLiveBody(false);
  if (!reference) Invalid(__LINE__);
  KyrBody* body = reference->GetBody();
  if (!body) Invalid(__LINE__);
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer();
  if (!layer) Invalid(__LINE__);
  long status = 0;
  const KyrTopData data(used, journal);
  KyrCellManifoldGroupOperator* removal =
      KyrCreateCellManifoldGroupOperator(GetFactory(), &data, body, layer);
  if (!removal) Invalid(__LINE__);
  try {
    // The operator may work directly on the live body of the reference, which was built for this
    // call. That is why no result body is fetched after Run and the same body is passed to the
    // links' update.
    removal->InputLiveBodyIsModifiable();
    removal->RemoveGroup(groups);
    if (removal->Run() != 0) status = kFailure;
  } catch (...) {
    // The operator is deleted on the error path and on the normal path before the links are
    // updated, so the two paths need to be kept in step if code is added between them.
    delete removal;
    throw;
  }
  delete removal;
  try {
    // The links are updated even when the removal failed, and the failure of the removal takes
    // precedence: with a failed Run and a links' status of 0, the answer is 0x80004005.
    const long links = UpdateReference(journal, body);
    return status != 0 ? status : links;
  } catch (KyrTopOpInError&) {
    throw;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
}

// ---- Moves.

void KyrPatternManifoldSpecificationAttribute::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation* move = manager.GetMathTransformation();
  // Without a transformation in the manager the attribute is left as it is, and the secondary and
  // legacy data stay consistent with the unitary step.
  if (!move) return;
  // The pattern moves with its instances: each transformation is seen from the moved space.
  unitary_ = Carried(*move, unitary_);
  if (legacyVector_) *legacyVector_ = *move * *legacyVector_;
  if (legacyAxisOrigin_) {
    // The origin is turned into a point for the product because it is a position, which a
    // translation must shift; the direction is multiplied as a vector. Both are stored as vectors,
    // hence the conversion there and back.
    const KyrMathPoint origin = *move * KyrMathPoint(legacyAxisOrigin_->GetX(),
                                                     legacyAxisOrigin_->GetY(),
                                                     legacyAxisOrigin_->GetZ());
    *legacyAxisOrigin_ = KyrMathVector(origin.GetX(), origin.GetY(), origin.GetZ());
    if (legacyAxisDirection_) {
      KyrMathVector direction = *move * *legacyAxisDirection_;
      const double norm = direction.Norm();
      // The direction is brought back to length 1, as a scaling move would stretch it: (0, 0, 1)
      // scaled by 2 is (0, 0, 2) with norm 2, and the factor 0.5 restores (0, 0, 1). A null
      // direction is left alone to avoid a division by zero.
      if (norm > 0.0) direction *= 1.0 / norm;
      *legacyAxisDirection_ = direction;
    }
  }
  for (auto& secondary : secondaryTransformations_)
    if (secondary) *secondary = Carried(*move, *secondary);
}

// ---- Comparison.

bool KyrPatternManifoldSpecificationAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                              KyrGeoFactory*) {
  // Writes the reason to the platform output and answers false, so that each test can end the
  // comparison in one statement. The tests run from the cheapest to the costliest, and the
  // reference bodies are built after the rest has matched.
  auto mismatch = [](const char* reason) {
    KyrOrxOutput::GetOut() << "Pattern mismatch : " << reason << "\n";
    return false;
  };
  auto* pattern = const_cast<KyrManifoldAttribute&>(other).GetAsPatternManifoldSpecificationAttribute();
  if (!pattern) return mismatch("A Pattern is not valid");
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Invalid(__LINE__);
  const KyrTolerance& tolerance = factory->GetTolerance();
  if (GetNumberOfInstances() != pattern->GetNumberOfInstances())
    return mismatch("not the same number of instances.");
  const double transformationTolerance = tolerance.GetResolution();
  if (!KyrGMTessformMathUtilities::AreSameTransfo(unitary_, pattern->unitary_, nullptr,
                                                  &transformationTolerance))
    return mismatch("not the same unitary transformation.");
  if (activationIndices_) {
    if (!pattern->activationIndices_) return mismatch("not the same inactivated instances.");
    if (activationIndices_->Size() != pattern->activationIndices_->Size())
      return mismatch("not the same number of inactivated instances.");
    for (short index : *activationIndices_)
      if (pattern->activationIndices_->Locate(index) == 0)
        return mismatch("not the same inactivated instances.");
  }
  if (activationStatuses_) {
    if (!pattern->activationStatuses_) return mismatch("inactivation types are missing.");
    if (activationStatuses_->Size() != pattern->activationStatuses_->Size())
      return mismatch("not the same number of inactivation types.");
    for (int i = 1; i <= activationStatuses_->Size(); ++i)
      if ((*activationStatuses_)[i] != (*pattern->activationStatuses_)[i])
        return mismatch("inactivation types are not the same.");
  }
  if (secondaryIndices_) {
    const int theirs = pattern->secondaryIndices_ ? pattern->secondaryIndices_->Size() : 0;
    if (secondaryIndices_->Size() != theirs)
      return mismatch("not the same number of secondary transformations.");
    for (int i = 1; i <= secondaryIndices_->Size(); ++i)
      if ((*secondaryIndices_)[i] != (*pattern->secondaryIndices_)[i])
        return mismatch("intances with secondary transformations are not the same.");
  }
  if (hasSecondaryTransformations_) {
    if (secondaryTransformations_.size() != pattern->secondaryTransformations_.size())
      return mismatch("not the same number of secondary transformations.");
    const double secondaryTolerance = tolerance.GetInternalTolerance();
    for (size_t i = 0; i < secondaryTransformations_.size(); ++i) {
      const KyrMathTransformation* mine = secondaryTransformations_[i].get();
      const KyrMathTransformation* theirs = pattern->secondaryTransformations_[i].get();
      // Two null entries at the same position count as equal; a null facing a transformation is a
      // mismatch. The sizes were compared before, so the position is valid in both lists.
      if (!mine && !theirs) continue;
      if (!mine || !theirs ||
          !KyrGMTessformMathUtilities::AreSameTransfo(*mine, *theirs, nullptr,
                                                      &secondaryTolerance))
        return mismatch("not the same secondary transformations.");
    }
  }
  // The references: both absent is equivalent; both present must have as many vertices.
  KyrPatternManifoldSpecificationAttribute mineCopy(*this);
  KyrPatternManifoldSpecificationAttribute theirCopy(*pattern);
  // Both references are built with the same solid option so that their bodies are comparable. A
  // null result on one side alone is a mismatch, reported without a message.
  KyrLiveBody* mine = mineCopy.CreateReferenceLiveBody(true);
  KyrLiveBody* theirs = theirCopy.CreateReferenceLiveBody(true);
  if (!mine && !theirs) return true;
  if (!mine || !theirs) return false;
  KyrBody* a = mine->GetBody();
  KyrBody* b = theirs->GetBody();
  if (!a || !b) Invalid(__LINE__);
  int verticesA = 0, verticesB = 0;
  a->GetCellNumbers(&verticesA, nullptr, nullptr, nullptr);
  b->GetCellNumbers(&verticesB, nullptr, nullptr, nullptr);
  return verticesA == verticesB;
}

// ---- Parameters.

long KyrPatternManifoldSpecificationAttribute::GetOriginPoint(KyrCellManifoldGroup* group,
                                                              KyrMathPoint& point) const {
  if (!group) return kFailure;
  KyrCellManifoldPatternNavigator navigator(KyrTopData(), nullptr, group);
  return navigator.GetOriginPoint(point);
}

long KyrPatternManifoldSpecificationAttribute::GenerateParameters(
    KyrTopData*, KyrCellManifoldGroup* group, KyrListPtrKyrManifoldParameter& parameters) {
  KyrGeoFactory* factory = FactoryOf(group);
  if (!group || !factory) Invalid(__LINE__);
  KyrMathVector vector;
  // The status is not needed: for a step that is not a pure translation the vector comes back
  // null, and parameter 13 is then filled with that null vector.
  GetTranslationVector(vector);
  KyrMathPoint axisOrigin;
  KyrMathVector axisDirection(1.0, 0.0, 0.0);
  double angle = 0.0;
  KyrMathLine axis;
  // The rotation is read within the length-test epsilon of the attribute's tolerances: a step
  // computed from moved geometry is a rotation up to that epsilon.
  if (KyrGetRotationOf(unitary_, axisOrigin, axisDirection, angle,
                       KyrGMTessformMathUtilities::GetDefaultTolerance(GetFactory())))
    axis = KyrMathLine(axisOrigin, KyrMathDirection(axisDirection.GetX(), axisDirection.GetY(),
                                                    axisDirection.GetZ()));
  else
    angle = 0.0;
  const short count = GetNumberOfInstances();
  // The appends are chained, so the first failure stops those that follow. Parameters already
  // appended remain in the caller's list when the method answers 0x80004005, here and at the later
  // exits.
  bool made = KyrAppendManifoldParameter<KyrManifoldTransfoValue>(parameters, group, 37, unitary_) &&
              KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, group, 12, int{count}) &&
              KyrAppendManifoldParameter<KyrManifoldVector>(parameters, group, 13, vector) &&
              KyrAppendManifoldParameter<KyrManifoldValue>(parameters, group, 15, angle) &&
              KyrAppendManifoldParameter<KyrManifoldLineValue>(parameters, group, 16, axis);
  if (!made) return kFailure;
  int active = 0;
  for (int number = 1; number <= count; ++number) {
    // Instances are numbered from 1 in the parameters but from 0 in the activation lists: instance
    // 3 reads the status at index 2. An instance without an entry has status 1 and counts as
    // active.
    const short status = GetActivationStatus(static_cast<short>(number - 1));
    if (status == 1) ++active;
    if (!KyrAppendManifoldParameter<KyrManifoldPatternActivationInstanceValue>(
            parameters, group, 17, KyrPatternActivationInstanceStructure{number, status}))
      return kFailure;
  }
  KyrMathPoint origin;
  GetOriginPoint(group, origin);
  if (!KyrAppendManifoldParameter<KyrManifoldMathPoint>(parameters, group, 14, origin))
    return kFailure;
  const double epsilon = ToleranceOf(factory).GetAngleTolerance();
  // Tells whether the active instances close a full turn. Six active instances stepped by pi/3
  // give 6 x 1.0472 = 6.2832, which is 2 pi within the angular tolerance: complete. If one of them
  // is switched off, the counts differ and the pattern is not complete. The absolute value admits
  // negative angles, and the test against epsilon rules out a null angle.
  const bool complete = count != 0 && active == count && std::fabs(angle) >= epsilon &&
                        std::fabs(active * std::fabs(angle) - kTwoPi) <= epsilon;
  if (!KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, group, 18, complete))
    return kFailure;
  for (int number = 1; number <= count; ++number) {
    KyrPatternSecondaryTransfoStructure secondary{number, KyrMathTransformation()};
    // The secondary numbers start from 1, so the instance number is used unshifted, unlike for the
    // activation. An instance without a secondary transformation still gets its parameter, with
    // the default transformation put back in case the call altered it.
    if (GetSecondaryTransfo(static_cast<short>(number), secondary.transformation) != 0)
      secondary.transformation = KyrMathTransformation();
    if (!KyrAppendManifoldParameter<KyrManifoldPatternSecondaryTransfoValue>(parameters, group, 19,
                                                                            secondary))
      return kFailure;
  }
  KyrPatternManifoldSpecificationAttribute copy(*this);
  KyrLiveBody* reference = copy.CreateReferenceLiveBody(false);
  if (!KyrAppendManifoldParameter<KyrManifoldPatternLiveBodyValue>(parameters, group, 20,
                                                                  reference))
    return kFailure;
  return 0;
}

// ---- Images.

long KyrPatternManifoldSpecificationAttribute::CreateImageAttribute(
    KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* group,
    KyrCellManifoldsManager* manager, KyrManifoldAttribute*& result) {
  result = nullptr;
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  KyrCellManifoldGroupCarrier* carrier = impl ? impl->GetCellManifoldGroupCarrier() : nullptr;
  // Answers 0 with a null result when there is not exactly one parent or no carrier, so callers
  // need to test the result and not the status alone.
  if (parents.Size() != 1 || !carrier) return 0;
  KyrCellManifoldGroup* parent = parents[1];
  auto* image = new KyrPatternManifoldSpecificationAttribute(*this);
  if (const KyrMathTransformation* global = manager->GetGlobalTransformation()) {
    // A global transformation that does not keep angles leaves the copied step as it is. The
    // parent's attribute is not touched in either case, since the changes go to the new copy.
    if (global->IsKeepingAngles()) {
      // The instances moved with the body: the step is seen from the moved space.
      image->unitary_ = Carried(*global, image->unitary_);
      if (image->legacyVector_) *image->legacyVector_ = *global * *image->legacyVector_;
      if (image->legacyAxisOrigin_) {
        const KyrMathPoint origin =
            *global * KyrMathPoint(image->legacyAxisOrigin_->GetX(),
                                   image->legacyAxisOrigin_->GetY(),
                                   image->legacyAxisOrigin_->GetZ());
        *image->legacyAxisOrigin_ = KyrMathVector(origin.GetX(), origin.GetY(), origin.GetZ());
        if (image->legacyAxisDirection_)
          *image->legacyAxisDirection_ = *global * *image->legacyAxisDirection_;
      }
    }
  }
  // Instances whose group vanished through the operation are switched off.
  KyrListPtrKyrCellManifoldGroup children;
  if (parent) parent->GetSons(children);
  for (KyrCellManifoldGroup* child : children) {
    KyrManifoldAttribute* attribute = child ? child->GetManifoldAttribute() : nullptr;
    if (!attribute) continue;
    KyrListPtrKyrCellManifoldGroup images;
    // An instance counts as vanished when the carrier finds no image for its group. With four sons
    // of which one has no image, that one's pattern number receives status -1 and the other three
    // keep the status copied from the parent.
    carrier->GetCellManifoldGroupImage(child, images);
    if (images.Size() != 0) continue;
    if (auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(attribute))
      image->AddInactivatedInstance(static_cast<short>(instance->GetPatternNumber()));
  }
  try {
    // This check stands inside the try block so that the copy made above is released when the
    // parent or the group is null.
    if (!parent || !group) Invalid(__LINE__);
    KyrCellManifoldSpecificGroupCarrierManager* specific =
        carrier->CreatePatternGroupCarrierManager();
    KyrCellManifoldPatternGroupCarrierManager* patterns =
        specific ? specific->GetAsCellManifoldPatternGroupCarrierManager() : nullptr;
    if (!patterns) Invalid(__LINE__);
    KyrPatternManifoldSpecificationAttribute* updated = patterns->UpdateOneAttribute(parent, group);
    // The manager may answer an attribute of its own in place of the copy. The copy is then
    // released and the variable switched, so the reference update and the error handler below act
    // on the attribute that will be returned.
    if (updated && updated != image) {
      image->Release();
      image = updated;
    }
    patterns->UpdateReference(image, parent, group);
  } catch (KyrError&) {
    image->Release();
    throw;
  }
  // Set after the last step that can raise an error: on an error the result stays null and the
  // attribute has been released.
  result = image;
  return 0;
}

// ---- Carrying the pattern group.

void KyrPatternManifoldSpecificationAttribute::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupCarrier* carrier, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  if (!carrier) return;
  KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->OrganizeSonImageByGroup(groups, sons, organisedSons);
}

long KyrPatternManifoldSpecificationAttribute::ComputeNotUpToDateCMs(
    KyrCellManifoldGroup* group, KyrCellManifoldGroup* image,
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return kFailure;
  return KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->ComputeNotUpToDateCMs(group, image);
}

void KyrPatternManifoldSpecificationAttribute::ComputeSpecificTreatment(
    KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroup& sonImages) {
  if (!carrier) return;
  KyrCellManifoldSpecificGroupCarrierManager* manager =
      KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__);
  // The manager's specific attribute is computed from a list of parents, so the single group is
  // wrapped in a list of one element.
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  KyrPatternGroupCarrying::ComputeSpecificAttribute(*manager, *carrier, parents, sonImages);
}

void KyrPatternManifoldSpecificationAttribute::AfterGroupCreationActions(
    KyrOrxJournalList* journal, KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return;
  KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->AfterGroupCreationActions(journal);
}

void KyrPatternManifoldSpecificationAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!carrier) return;
  KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->GetCellManifoldSpecificNavigators(liveBody, navigators);
}

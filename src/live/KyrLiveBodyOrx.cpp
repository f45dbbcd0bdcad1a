/*
 * Keeps the declarative data attached to a body: an ordered list of links to cell manifolds,
 * declarative manifolds, H-geometries and groups, plus the maps from cells back to their manifolds
 * and groups. CreateLiveBody hangs the object on the body's implementation as an attribute, so its
 * lifetime follows that body. The factories ask the checked body for a new object and then link
 * it, while the Add methods link objects that exist already. Queries walk the links and filter by
 * type code. The Remove methods drop the back pointers, links and counts that belong to an object
 * as well as its entry in the container.
 */
#include "KyrLiveBodyOrx.h"

#include <algorithm>

#include "BoundingOfDomain.h"
#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrButtonManifold.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldOrx.h"
#include "KyrContextualManifold.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrDistanceHVertex.h"
#include "KyrDraftManifold.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrHEdge.h"
#include "live/KyrHVertex.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointChamfer.h"
#include "KyrJointFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrLiveErrorContext.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrSubdivisionManifold.h"
#include "live/KyrTorusManifold.h"

namespace {
// Type codes handed to IsImplementationOfType and the validation calls. The queries test a link
// against its code first and cast with dynamic_cast afterwards.
constexpr unsigned kBodyType = 0x8000004u;
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kDeclarativeType = 0x1610004u;
constexpr unsigned kHGeometryType = 0x1400003u;

// Handed to both the allocation and the deallocation operator, so the two must go on naming the
// same pool variable.
KyrOrxNewMetaBloc* sPool = nullptr;
// Running number of the live bodies constructed; it is incremented before use, so the first one
// gets tag 1.
int sDebugTags = 0;

// Initialising this constant runs the attribute registration when the static data of this unit is
// set up, without waiting for a first call to GetId.
const short kSecuredAtLoad = KyrLiveBodyOrx::KyrOrxAttrIdSecureInit();

// Null in gives null out, so callers test only the result.
KyrVqCell* VqCell(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}
}  // namespace

KyrOrxAttrId KyrLiveBodyOrx::_UAID;
const KyrOrxAttributeDef* KyrLiveBodyOrx::KyrLiveBodyOrxDef = nullptr;

// The registration sits in the initialiser of a function-local static, so it runs once however
// many callers arrive; later calls just return the stored marker.
short KyrLiveBodyOrx::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    const KyrOrxAttrId* parent = KyrOrxAttrId::Root("KyrOrxStreamAttribute");
    _UAID.SecureInit("KyrLiveBodyOrx", "Orx_DRep", parent, 1, &CreateAttribute, 0,
                     KyrLiveBodyOrxDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrLiveBodyOrx::GetId() {
  // Another unit may ask for the identifier during its own static initialisation, before this
  // unit's constants are set up. Registering here first makes the result independent of that
  // order.
  KyrOrxAttrIdSecureInit();
  return _UAID;
}

const KyrOrxAttributeDef* KyrLiveBodyOrx::GetAttributeDef() { return KyrLiveBodyOrxDef; }

KyrOrxAttribute* KyrLiveBodyOrx::CreateAttribute() { return new KyrLiveBodyOrx(); }

// Because the operator is noexcept, a null result makes the new expression yield null without
// running the constructor. That is why CreateLiveBody tests the pointer after new.
void* KyrLiveBodyOrx::operator new(std::size_t size) noexcept {
  return kyrorxnew(sPool, size, 16, "KyrLiveBodyOrx", kyrorxPoolTOPO, nullptr);
}

void KyrLiveBodyOrx::operator delete(void* p) { kyrorxdel(sPool, "KyrLiveBodyOrx", p); }

KyrLiveBodyOrx::KyrLiveBodyOrx() : KyrLiveBody("KyrLiveBodyOrx"), debugTag_(++sDebugTags) {
  (void)kSecuredAtLoad;
  // Both managers get their way back to this object here, before any cell or group can be attached
  // through them.
  cellManager_.SetLiveBody(this);
  groupManager_.SetLiveBody(this);
}

// Options and neighbourhood are owned and deleted. The label table is reference counted, so it is
// released instead. The linked objects are not destroyed: clearing the list only forgets the
// pointers.
KyrLiveBodyOrx::~KyrLiveBodyOrx() {
  body_ = nullptr;
  delete options_;
  options_ = nullptr;
  validity_ = 0;
  delete neighbourhood_;
  neighbourhood_ = nullptr;
  links_.clear();
  if (labelTable_) labelTable_->Release();
  labelTable_ = nullptr;
}

// ---- Creation and attachment.

KyrLiveBody* KyrLiveBodyOrx::CreateLiveBody(KyrBody* body, KyrLiveBody* model) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // A body that already has a live body gets that one back, and the model is then ignored. Calling
  // this twice for one body therefore does not attach a second attribute.
  if (KyrLiveBody* existing = KyrLiveBody::GetLiveBody(body)) return existing;
  return KyrLiveErrorContext(static_cast<KyrLiveBody*>(nullptr), [&]() -> KyrLiveBody* {
    KyrOrxObject* impl = body->GetImpl();
    auto* live = new KyrLiveBodyOrx();
    if (!impl || !live) {
      // Either pointer may be the null one, so the new object is released only if it was
      // allocated.
      if (live) live->Release();
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    impl->AddAttribute(live);  // the body holds the live body from now on
    // Gives back the creation reference. It has to come after AddAttribute: released earlier, the
    // object could lose its last reference before the body holds it.
    live->Release();
    live->SetBody(body);
    // The cast gives null for a null model as well as for another kind of live body; in both cases
    // the new object starts without copied options.
    auto* source = dynamic_cast<KyrLiveBodyOrx*>(model);
    if (KyrDRepOptions* options = source ? source->GetDRepOptions() : nullptr) {
      const int industry = options->GetDeclarativeContextIndustry();
      // The options are copied and not shared, because each live body deletes the options it holds
      // and a shared pointer would be deleted twice. An industry of 0 is passed on as -1, while a
      // value such as 3 stays 3.
      live->SetDRepOptions(new KyrDRepOptions(
          options->GetOrxSoftWareLevel(), options->GetDeclarativeOriginModeler(),
          options->GetDeclarativeApplication(), industry == 0 ? -1 : industry));
    }
    return live;
  });
}

// The implementation is fetched into a local first, and no member may be touched after
// RemoveAttribute, since this object may no longer exist then.
void KyrLiveBodyOrx::RemoveLiveBody() {
  KyrOrxObject* impl = body_ ? body_->GetImpl() : nullptr;
  if (impl) impl->RemoveAttribute(this);  // may destroy this live body
}

// Accepts an object only when both the cast and the type code say it is a body. Anything else is
// ignored and the current body stays as it was.
void KyrLiveBodyOrx::PutObject(KyrIOrxObject* object) {
  if (auto* body = dynamic_cast<KyrBody*>(object); body && object->IsImplementationOfType(kBodyType))
    body_ = body;
}

long KyrLiveBodyOrx::SetBody(KyrBody* body) {
  body_ = body;
  return KYR_S_OK;
}

// Takes ownership of the argument, and null just clears the options. Passing the pointer already
// held must return early: otherwise it would be deleted and then stored again.
void KyrLiveBodyOrx::SetDRepOptions(KyrDRepOptions* options) {
  if (options == options_) return;
  delete options_;
  options_ = options;
}

// ---- Links.

void KyrLiveBodyOrx::Link(KyrIOrxObject* object) { links_.push_back(object); }

// Removes the first link equal to the object and keeps the order of the others, on which the
// indexed queries depend. Returns false when there was nothing to remove.
bool KyrLiveBodyOrx::Unlink(KyrIOrxObject* object) {
  auto found = std::find(links_.begin(), links_.end(), object);
  if (found == links_.end()) return false;
  links_.erase(found);
  return true;
}

bool KyrLiveBodyOrx::IsLinked(const KyrIOrxObject* object) const {
  return std::find(links_.begin(), links_.end(), object) != links_.end();
}

// ---- Queries.

void KyrLiveBodyOrx::GetDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) {
  manifolds.RemoveAll();
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(kDeclarativeType))
      if (auto* manifold = dynamic_cast<KyrDeclarativeManifold*>(*it)) manifolds.Append(manifold);
}

void KyrLiveBodyOrx::GetHGeometries(KyrListPtrOf<KyrHGeometry>& geometries) {
  geometries.RemoveAll();
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(kHGeometryType))
      if (auto* geometry = dynamic_cast<KyrHGeometry*>(*it)) geometries.Append(geometry);
}

// The index starts at 1 and counts only declarative manifolds, in link order. With links cell
// manifold, D1, null, D2, index 2 gives D2. An index of 0 or one past the last match gives null.
KyrDeclarativeManifold* KyrLiveBodyOrx::GetDeclarativeManifold(int index) {
  int rank = 0;
  for (KyrIOrxObject* link : links_)
    if (link && link->IsImplementationOfType(kDeclarativeType) && ++rank == index)
      return dynamic_cast<KyrDeclarativeManifold*>(link);
  return nullptr;
}

// The Contains methods answer 0 for linked and 1 for not linked, the reverse of the boolean from
// IsLinked, so the result must not be used directly as a condition.
long KyrLiveBodyOrx::Contains(KyrHGeometry* geometry) { return IsLinked(geometry) ? 0 : 1; }
long KyrLiveBodyOrx::Contains(KyrCellManifold* manifold) { return IsLinked(manifold) ? 0 : 1; }
long KyrLiveBodyOrx::Contains(KyrDeclarativeManifold* manifold) {
  return IsLinked(manifold) ? 0 : 1;
}

// A dimension of -1 accepts every cell manifold; any other value must match exactly. The order is
// latest link first, as for the declarative manifolds.
void KyrLiveBodyOrx::GetCellManifolds(KyrListPtrKyrCellManifold& manifolds, short dimension) {
  manifolds.RemoveAll();
  for (auto it = links_.rbegin(); it != links_.rend(); ++it) {
    if (!*it || !(*it)->IsImplementationOfType(kCellManifoldType)) continue;
    auto* manifold = dynamic_cast<KyrCellManifold*>(*it);
    if (manifold && (dimension == -1 || manifold->GetDimension() == dimension))
      manifolds.Append(manifold);
  }
}

// Counted afresh from the links with the same test as GetCellManifold, so the indexes that find a
// link there run from 1 to this count.
int KyrLiveBodyOrx::GetNbCellManifolds() {
  int count = 0;
  for (KyrIOrxObject* link : links_)
    if (link && link->IsImplementationOfType(kCellManifoldType)) ++count;
  return count;
}

KyrCellManifold* KyrLiveBodyOrx::GetCellManifold(int index) {
  int rank = 0;
  for (KyrIOrxObject* link : links_)
    if (link && link->IsImplementationOfType(kCellManifoldType) && ++rank == index)
      return dynamic_cast<KyrCellManifold*>(link);
  return nullptr;
}

// Answered by the cell manager's map and not by the links, so it depends on the attachments made
// in AddCellManifold.
KyrCellManifold* KyrLiveBodyOrx::GetCellManifoldFromCell(KyrCell* cell) {
  return cell ? cellManager_.GetCellManifold(cell) : nullptr;
}

// Goes from cell to cell manifold to declarative manifold, and gives null if either step finds
// nothing.
KyrDeclarativeManifold* KyrLiveBodyOrx::GetDeclarativeManifoldFromCell(KyrCell* cell) {
  KyrCellManifold* manifold = GetCellManifoldFromCell(cell);
  return manifold ? manifold->GetDeclarativeManifold() : nullptr;
}

void KyrLiveBodyOrx::GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell& cells,
                                                     KyrListPtrKyrDeclarativeManifold& manifolds) {
  // The output list is not emptied first: results are added to what it holds, and a cell without a
  // declarative manifold adds a null entry. The second loop then removes duplicates from the whole
  // list, keeping the first of each. It scans j downwards so that a removal does not shift
  // positions still to be visited. For example A, null, A, B, A becomes A, null, B.
  for (int i = 1; i <= cells.Size(); ++i) manifolds.Append(GetDeclarativeManifoldFromCell(cells[i]));
  for (int i = 1; i <= manifolds.Size(); ++i)
    for (int j = manifolds.Size(); j > i; --j)
      if (manifolds[j] == manifolds[i]) manifolds.RemovePosition(j);
}

long KyrLiveBodyOrx::SynchronizeXVM(KyrLiveBody*, KyrOrxJournalList*) { return KYR_E_FAIL; }

// ---- Factories.

// The common frame of the factories, steps 2 and 3: the body, validated as a body and cast to
// its implementation.
KyrVqBody* KyrLiveBodyOrx::CheckedBody() {
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Validation comes before the cast, and a null result skips the cast; both failures end in the
  // same report below.
  KyrIOrxObject* valid = KyrOrxValidObject(body_, kBodyType);
  KyrVqBody* body = valid ? KyrOrxTopologyImpl::GetImplementVqBody(valid) : nullptr;
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  return body;
}

// Itf appears in no parameter, so callers name it explicitly, while Make is deduced from the
// lambda. An object is linked and counted only once make has returned it, so a failed creation
// leaves the links and the count unchanged.
template <class Itf, class Make>
Itf* KyrLiveBodyOrx::CreateDeclarative(Make make) {
  return KyrLiveErrorContext(static_cast<Itf*>(nullptr), [&]() -> Itf* {
    KyrVqBody* body = CheckedBody();
    if (!body) return nullptr;
    Itf* manifold = make(body);
    if (!manifold) return nullptr;
    Link(manifold);
    // This count also goes up in AddDeclarativeManifold and comes down in the matching Remove, so
    // a new way of linking a declarative manifold must update it too.
    ++declarativeCount_;
    return manifold;
  });
}

// A cell joins a cell manifold only when no other holds it, and the cells of one cell
// manifold lie in one domain of the body: a domain of their own dimension that holds them, or
// one of the next dimensions on whose border they all are.
KyrCellManifold* KyrLiveBodyOrx::CreateCellManifold(KyrListPtrKyrCell& cells) {
  return KyrLiveErrorContext(static_cast<KyrCellManifold*>(nullptr), [&]() -> KyrCellManifold* {
    KyrVqBody* body = CheckedBody();
    if (!body) return nullptr;
    // Ownership is checked for all cells before anything is created, so a refusal here leaves
    // nothing to undo. A null cell has no owner and passes this loop.
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrCellManifold* owner = GetCellManifoldFromCell(cells[i]);
      if (!owner) continue;
      KyrOrxOutput::GetOut() << "Throw in KyrLiveBody::CreateCellManifold : Cell#"
                             << (cells[i]->GetImpl() ? cells[i]->GetImpl()->GetTag() : 0)
                             << " already belongs to CellManifold#" << owner->GetPersistentTag()
                             << " inside KyrBody#" << body->GetTag() << "\n";
      KyrVqThrowModelError(0x2000a);
    }
    // One cell alone needs no common domain, so the search starts at two cells.
    if (cells.Size() >= 2) {
      KyrVqCell* first = VqCell(cells[1]);
      if (!first) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      // The first cell sets the dimension from which the search starts. The upper limit is the
      // next dimension but at least 2: for d = 0 the loop tries 0, 1 and 2, for d = 1 it tries 1
      // and 2, and for d = 2 it tries 2 and 3.
      const short d = first->GetDimension();
      const short last = static_cast<short>(std::max(d + 1, 2));
      bool found = false;
      for (short k = d; k <= last && !found; ++k) {
        KyrListPtrKyrDomain domains;
        body->GetAllDomains(k, 3, domains);
        for (int j = domains.Size(); j >= 1 && !found; --j) {
          KyrDomain* domain = domains[j];
          // Built anew for each domain, so border cells of one domain cannot make the cells seem
          // to lie on another. It is filled only for the higher dimensions; at the cells' own
          // dimension IsInside decides.
          KyrCellHashTable border;
          if (k != d) {
            BoundingOfDomain bounding(domain);
            bounding.Run();
            KyrListPtrKyrCell borderCells;
            bounding.GetCells(borderCells);
            for (int b = 1; b <= borderCells.Size(); ++b) border.Insert(borderCells[b]);
          }
          // One cell outside the domain ends its test, and the first domain that holds them all
          // ends both outer loops through found.
          bool all = true;
          for (int c = cells.Size(); c >= 1 && all; --c) {
            KyrVqCell* cell = VqCell(cells[c]);
            if (!cell) {
              KyrOrxnull(__FILE__, __LINE__);
              return nullptr;
            }
            all = k == d ? cell->IsInside(body_, domain, 1) != 0
                         : border.Locate(cells[c]) != nullptr;
          }
          found = all;
        }
      }
      if (!found) KyrVqThrowModelError(0x2000a);
    }
    KyrCellManifold* manifold = body->CreateCellManifold();
    if (!manifold) return nullptr;
    auto* impl = dynamic_cast<KyrCellManifoldOrx*>(manifold->CastToImplementation(kCellManifoldType));
    // The cells must be set before AddCellManifold, which reads them back from the manifold to
    // attach each one in the cell manager.
    if (impl && !KyrFailed(impl->SetCells(cells))) {
      AddCellManifold(manifold);
      return manifold;
    }
    // Undoes the creation when the cast or SetCells failed, by taking the new object out of its
    // container. No link or cell attachment exists yet at this point, so nothing else has to be
    // undone.
    if (KyrOrxObject* object = manifold->GetImpl())
      if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
    return nullptr;
  });
}

// Like the declarative factories that follow, this only names the body call to make; the body
// check, the link and the count come from CreateDeclarative.
KyrDatumManifold* KyrLiveBodyOrx::CreateDatumManifold() {
  return CreateDeclarative<KyrDatumManifold>(
      [](KyrVqBody* body) { return body->CreateDatumManifold(); });
}

KyrSubdivisionManifold* KyrLiveBodyOrx::CreateSubdivisionManifold() {
  return CreateDeclarative<KyrSubdivisionManifold>(
      [](KyrVqBody* body) { return body->CreateSubdivisionManifold(); });
}

KyrPlaneManifold* KyrLiveBodyOrx::CreatePlaneManifold() {
  return CreateDeclarative<KyrPlaneManifold>(
      [](KyrVqBody* body) { return body->CreatePlaneManifold(); });
}

KyrCylinderManifold* KyrLiveBodyOrx::CreateCylinderManifold() {
  return CreateDeclarative<KyrCylinderManifold>(
      [](KyrVqBody* body) { return body->CreateCylinderManifold(); });
}

KyrSphereManifold* KyrLiveBodyOrx::CreateSphereManifold() {
  return CreateDeclarative<KyrSphereManifold>(
      [](KyrVqBody* body) { return body->CreateSphereManifold(); });
}

KyrConeManifold* KyrLiveBodyOrx::CreateConeManifold() {
  return CreateDeclarative<KyrConeManifold>(
      [](KyrVqBody* body) { return body->CreateConeManifold(); });
}

KyrTorusManifold* KyrLiveBodyOrx::CreateTorusManifold() {
  return CreateDeclarative<KyrTorusManifold>(
      [](KyrVqBody* body) { return body->CreateTorusManifold(); });
}

KyrButtonManifold* KyrLiveBodyOrx::CreateButtonManifold() {
  return CreateDeclarative<KyrButtonManifold>(
      [](KyrVqBody* body) { return body->CreateButtonManifold(); });
}

KyrJointChamfer* KyrLiveBodyOrx::CreateJointChamfer() {
  return CreateDeclarative<KyrJointChamfer>(
      [](KyrVqBody* body) { return body->CreateJointChamfer(); });
}

KyrBoneChamfer* KyrLiveBodyOrx::CreateBoneChamfer() {
  return CreateDeclarative<KyrBoneChamfer>(
      [](KyrVqBody* body) { return body->CreateBoneChamfer(); });
}

KyrBoneFillet* KyrLiveBodyOrx::CreateBoneFillet() {
  return CreateDeclarative<KyrBoneFillet>([](KyrVqBody* body) { return body->CreateBoneFillet(); });
}

KyrJointFillet* KyrLiveBodyOrx::CreateJointFillet() {
  return CreateDeclarative<KyrJointFillet>(
      [](KyrVqBody* body) { return body->CreateJointFillet(); });
}

KyrDraftManifold* KyrLiveBodyOrx::CreateDraftManifold() {
  return CreateDeclarative<KyrDraftManifold>(
      [](KyrVqBody* body) { return body->CreateDraftManifold(); });
}

// The H-geometry kinds are linked and not counted. The body's factory keeps holding each one:
// the links hold no reference of their own.
template <class Itf, class Make>
Itf* KyrLiveBodyOrx::CreateHGeometry(Make make) {
  return KyrLiveErrorContext(static_cast<Itf*>(nullptr), [&]() -> Itf* {
    KyrVqBody* body = CheckedBody();
    if (!body) return nullptr;
    Itf* geometry = make(body);
    // A null result is not linked and goes back to the caller as it is.
    if (geometry) Link(geometry);
    return geometry;
  });
}

KyrHEdge* KyrLiveBodyOrx::CreateHEdge() {
  return CreateHGeometry<KyrHEdge>([](KyrVqBody* body) { return body->CreateHEdge(); });
}
KyrIntersectionHVertex* KyrLiveBodyOrx::CreateIntersectionHVertex() {
  return CreateHGeometry<KyrIntersectionHVertex>(
      [](KyrVqBody* body) { return body->CreateIntersectionHVertex(); });
}
// The new vertex goes through Link and not through AddHGeometry, so this call does not link an
// H-edge for it.
KyrRatioHVertex* KyrLiveBodyOrx::CreateRatioHVertex() {
  return CreateHGeometry<KyrRatioHVertex>(
      [](KyrVqBody* body) { return body->CreateRatioHVertex(); });
}
KyrDistanceHVertex* KyrLiveBodyOrx::CreateDistanceHVertex() {
  return CreateHGeometry<KyrDistanceHVertex>(
      [](KyrVqBody* body) { return body->CreateDistanceHVertex(); });
}

// ---- Content.

void KyrLiveBodyOrx::AddCellManifold(KyrCellManifold* manifold) {
  if (!manifold) return;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  // Attaching the cells is what lets GetCellManifoldFromCell find the manifold later; the link
  // alone serves only the list queries. Null cells are skipped.
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) cellManager_.AttachCellManifoldToKyrCell(manifold, cells[i], 0);
  Link(manifold);
}

void KyrLiveBodyOrx::AddDeclarativeManifold(KyrDeclarativeManifold* manifold) {
  static const char* const kChecker = "UniqueSetOfDeclarativeInLiveBody";
  if (IsIntegrityActive(kChecker, "") && IsLinked(manifold))
    DumpIntegrityError(kChecker, "", "DeclarativeManifold is set twice in LiveBody", 2);
  Link(manifold);
  ++declarativeCount_;
  KyrContextualManifold* contextual = manifold ? manifold->GetAsContextualManifold() : nullptr;
  if (!contextual) return;
  // The locations of the manifold's local specifications go with it, each linked once.
  KyrListPtrKyrHVertex locations;
  contextual->GetLocalSpecLocations(locations);
  // The IsLinked test matters because AddHGeometry moves an object already linked to the end. With
  // links L1, M and locations L1, L2, where L2 has no H-edge, the result is L1, M, L2 and L1 keeps
  // its place.
  for (int i = 1; i <= locations.Size(); ++i)
    if (locations[i] && !IsLinked(locations[i])) AddHGeometry(locations[i]);
}

// An H-geometry linked again becomes the last link; the H-edge of a vertex placed on it follows
// the vertex.
void KyrLiveBodyOrx::AddHGeometry(KyrHGeometry* geometry) {
  // Unlinking first keeps a geometry from being listed twice. With links V, E, W and V placed on
  // E, adding V gives E, W, V, and the call for E then gives W, V, E.
  Unlink(geometry);
  Link(geometry);
  if (!geometry) return;
  KyrHEdge* hedge = nullptr;
  if (KyrRatioHVertex* ratio = geometry->GetAsRatioHVertex())
    hedge = ratio->GetHEdge();
  else if (KyrDistanceHVertex* distance = geometry->GetAsDistanceHVertex())
    hedge = distance->GetHEdge();
  // The call repeats for the H-edge and stops at a geometry that yields no H-edge of its own.
  if (hedge) AddHGeometry(hedge);
}

// A null group is ignored. For any other, the count raised here is lowered by Remove for the same
// type after a successful removal.
void KyrLiveBodyOrx::AddCellManifoldGroup(KyrCellManifoldGroup* group) {
  if (!group) return;
  SetupBackwardPointersToGroup(group);
  Link(group);
  ++groupCount_;
}

// The removal shared by every kind: the body's container lets the object go, and the link goes.
long KyrLiveBodyOrx::RemoveObject(KyrIOrxObject* object) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    // Tested before the link is touched, so a live body without a body refuses the removal and
    // keeps its links.
    if (!body_) KyrVqThrowModelError(0x20001);
    Unlink(object);
    // The implementation has to be read while the object still exists, before the container lets
    // it go. An object without an implementation or container only loses its link.
    KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
    if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
      container->Remove(impl);
    return KYR_S_OK;
  });
}

// The cells of a removed cell manifold no longer lead to it: the object may be gone with the
// removal.
long KyrLiveBodyOrx::Remove(KyrCellManifold* manifold) {
  const long status = RemoveObject(manifold);
  // Only a successful removal clears the cell map; after a failure the cells still lead to the
  // manifold.
  if (status == KYR_S_OK) cellManager_.DetachCellManifold(manifold);
  return status;
}

// H-geometries have no count and no cell map here, so the shared removal is enough.
long KyrLiveBodyOrx::Remove(KyrHGeometry* geometry) { return RemoveObject(geometry); }

long KyrLiveBodyOrx::Remove(KyrManifoldGroup* group) { return RemoveObject(group); }

long KyrLiveBodyOrx::Remove(KyrDeclarativeManifold* manifold) {
  // The names filed for the manifold go first: the object may be gone with the removal.
  if (labelTable_ && body_ && IsLinked(manifold)) labelTable_->ForgetManifold(manifold);
  const long status = RemoveObject(manifold);
  // A failed removal leaves the count as it was.
  if (status == KYR_S_OK) --declarativeCount_;
  return status;
}

// The back pointers of the group go before the group itself: the removal may free it.
long KyrLiveBodyOrx::Remove(KyrCellManifoldGroup* group) {
  // A null group has no leaves to ask for, so it goes straight to the shared removal and does not
  // change the group count.
  if (!group) return RemoveObject(group);
  // Back pointers are held by the cells of the leaf manifolds and by the son groups, so both are
  // visited. A group without a son list skips the second part.
  const long forgotten = KyrLiveErrorContext(KYR_E_FAIL, [&] {
    KyrListPtrKyrCellManifold leaves;
    group->GetLeaves(leaves);
    for (int i = 1; i <= leaves.Size(); ++i) {
      // A null leaf counts as invalid internal data and raises an error, unlike null cells and
      // null sons, which are skipped.
      if (!leaves[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 2699));
      KyrListPtrKyrCell cells;
      leaves[i]->GetCells(cells);
      for (int c = 1; c <= cells.Size(); ++c)
        if (cells[c]) groupManager_.RemoveGroupBackPointer(cells[c], group);
    }
    if (const KyrListPtrKyrCellManifoldGroup* sons = group->GetSonList())
      for (int i = 1; i <= sons->Size(); ++i)
        if ((*sons)[i]) groupManager_.RemoveGroupBackPointer((*sons)[i], group);
    return KYR_S_OK;
  });
  // Stops before the shared removal, so after a failure the group is still linked and counted.
  if (forgotten != KYR_S_OK) return forgotten;
  const long status = RemoveObject(group);
  if (status == KYR_S_OK) --groupCount_;
  return status;
}

// ---- Streams.



/*
 * Stores the three cell-manifold lists and the orientation that define an H-edge, and presents
 * them through a tie that forwards to the implementation. New lists come in through SetContexts,
 * also for Set, Clone and UnStream, so that one path takes the references; ClearLists gives them
 * back for SetContexts, Clear and the destructor. CreateImage and Clone both map the three lists
 * and build another H-edge from the results, leaving this one as it is. Stream and UnStream share
 * one record layout and have to change together.
 */
#include "KyrHEdgeOrx.h"

#include <cstdint>

#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrHGeometryTie.h"
#include "KyrLiveErrorContext.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"

namespace {
/// Presents KyrHEdge on a KyrHEdgeOrx.
class TIEKyrHEdgeKyrHEdgeOrx : public KyrHGeometryTie<KyrHEdge, KyrHEdgeOrx> {
 public:
  explicit TIEKyrHEdgeKyrHEdgeOrx(KyrHEdgeOrx* impl) : KyrHGeometryTie(impl) {}
  void GetSupports(KyrListPtrKyrCellManifold supports[2]) override {
    Self()->GetSupports(supports);
  }
  void GetLimits(KyrListPtrKyrCellManifold& limits) override { Self()->GetLimits(limits); }
  long SetContexts(KyrListPtrKyrCellManifold supports[2],
                   KyrListPtrKyrCellManifold& limits) override {
    return Self()->SetContexts(supports, limits);
  }
  void GetPseudoSupports(KyrListPtrKyrCellManifold& pseudoSupports) override {
    Self()->GetPseudoSupports(pseudoSupports);
  }
  // Pseudo supports and limits are one and the same list: what is passed here replaces what
  // GetLimits answers, and a later SetContexts changes what GetPseudoSupports answers.
  long Set(KyrListPtrKyrCellManifold supports[2],
           KyrListPtrKyrCellManifold& pseudoSupports) override {
    return Self()->Set(supports, pseudoSupports);
  }
  long SetOrientation(short orientation) override { return Self()->SetOrientation(orientation); }
  short GetOrientation() override { return Self()->GetOrientation(); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrHEdge, KyrHEdgeOrx)

namespace {
constexpr unsigned kCellManifoldType = 0x1100003u;
}  // namespace

KYR_VQ_DEFINE_META(KyrHEdgeOrx, KyrHGeometryOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrHEdgeOrx, 0x1410004u, 553)

KyrHEdgeOrx::KyrHEdgeOrx(KyrOrxContainer* container) : KyrHGeometryOrx(container) {
  BindTieFromDictionary(MetaObject());
}

// The references were taken one by one with SubscribeTo, so they have to be given back one by one
// before the list members go. After a Clear the lists are already empty and nothing is released
// twice.
KyrHEdgeOrx::~KyrHEdgeOrx() { ClearLists(); }

KyrHEdge* KyrHEdgeOrx::GetHEdgeInterface() const { return dynamic_cast<KyrHEdge*>(GetInterface()); }

// Contexts count from 1 and supports_ from 0, so index 2 reads supports_[1]. The answer 1 also
// ends up in the link names that KyrHGeometryOrx::GetLinksOrx builds: the limits are listed as
// "Context.1 #3".
int KyrHEdgeOrx::GetContext(int index, KyrListPtrKyrCellManifold& context) {
  if (index == 1 || index == 2)
    context = supports_[index - 1];
  else if (index == 3)
    context = limits_;
  else
    return 0;
  return 1;
}

// The image asks the carrier for the images of the three lists: the cell-manifold images of the
// operation belong to the declarative agents. Unchanged lists give this H-edge itself.
KyrHGeometry* KyrHEdgeOrx::CreateImage(KyrLiveBody* liveBody,
                                       KyrDeclarativeManifoldCarrierBase* carrier,
                                       int creationOrder) {
  if (carrier == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  bool same = true;
  KyrListPtrKyrCellManifold images[3];
  // All three images are computed even after a difference has been found, since CreateHEdge needs
  // the complete set: entries 0 and 1 are the supports, entry 2 the limits.
  for (int i = 0; i < 3; ++i) {
    const KyrListPtrKyrCellManifold& source = i < 2 ? supports_[i] : limits_;
    carrier->GetCellManifoldImage(source, images[i], creationOrder, false);
    same = KyrGMTessformUtilities::AreSameLists(images[i], source) && same;
  }
  // The caller can get this very object back, so a result equal to the source means "unchanged";
  // KyrHVertexOnHEdgeOrx::CreateImageOnHEdge relies on that comparison.
  if (same) return GetHEdgeInterface();
  KyrHEdge* image = KyrGMLiveFilletUtilities::CreateHEdge(liveBody, images, images[2], 1);
  if (!image) return nullptr;
  // A mirror of the operation turns the H-edge over.
  short orientation = orientation_;
  KyrCellManifoldsManager* manager = carrier->GetCellManifoldsManager();
  // A carrier without manager is reported but does not stop the image: the orientation is then
  // carried over as it is.
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
  } else if (KyrMathTransformation* transformation = manager->GetGlobalTransformation()) {
    if (transformation->GetDeterminant() < 0.0) orientation = static_cast<short>(-orientation);
  }
  // CreateHEdge is not given this H-edge's orientation, so it is handed over here. With a
  // determinant of -1 an orientation of 1 becomes -1; an orientation of 0 stays 0 either way.
  image->SetOrientation(orientation);
  return image;
}

KyrHEdge* KyrHEdgeOrx::GetAsHEdge() { return GetHEdgeInterface(); }

// No SubscribeTo is made on behalf of the caller: the references belong to this H-edge and end
// with its lists.
void KyrHEdgeOrx::GetSupports(KyrListPtrKyrCellManifold supports[2]) const {
  supports[0] = supports_[0];
  supports[1] = supports_[1];
}

void KyrHEdgeOrx::GetLimits(KyrListPtrKyrCellManifold& limits) const { limits = limits_; }

long KyrHEdgeOrx::SetContexts(KyrListPtrKyrCellManifold supports[2],
                              KyrListPtrKyrCellManifold& limits) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    // Copied first: the arguments may be this H-edge's own lists.
    const KyrListPtrKyrCellManifold first = supports[0], second = supports[1], ends = limits;
    ClearLists();
    SetSubscribedList(supports_[0], first);
    SetSubscribedList(supports_[1], second);
    SetSubscribedList(limits_, ends);
    return KYR_S_OK;
  });
}

long KyrHEdgeOrx::SetOrientation(short orientation) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    orientation_ = orientation;
    return KYR_S_OK;
  });
}

KyrIOrxObject* KyrHEdgeOrx::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  // A missing target factory and an object of another class both end in a null copy, so one test
  // below covers the two.
  auto* copy = target ? dynamic_cast<KyrHEdgeOrx*>(CreateOfSameType(target)) : nullptr;
  if (!copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrCellManifold supports[2], limits;
  // The copy must name the images that the manager gives, not the cell manifolds of this H-edge;
  // SetContexts then makes the copy take its own references on them.
  KyrGMTessformUtilities::ComputeImage(manager, supports_[0], supports[0]);
  KyrGMTessformUtilities::ComputeImage(manager, supports_[1], supports[1]);
  KyrGMTessformUtilities::ComputeImage(manager, limits_, limits);
  copy->SetContexts(supports, limits);
  // SetContexts leaves the orientation alone, so it is copied separately.
  copy->orientation_ = orientation_;
  return copy->GetInterface();
}

void KyrHEdgeOrx::Dump(KyrOrxOutput& out) const {
  out << " KyrHEdge " << GetTag() << " : "
      << "{";
  DumpList(out, supports_[0]);
  out << ", ";
  DumpList(out, supports_[1]);
  out << ", ";
  DumpList(out, limits_);
  out << "}"
      << "\n";
}

void KyrHEdgeOrx::Clear() {
  ClearLists();
  KyrHGeometryOrx::Clear();
}

void KyrHEdgeOrx::ClearLists() {
  ClearSubscribedList(supports_[0]);
  ClearSubscribedList(supports_[1]);
  ClearSubscribedList(limits_);
}

// The record: the cell manifolds of the three lists as linked objects, the short 1, the three
// list sizes, the orientation, then the H-geometry data.
void KyrHEdgeOrx::Stream(KyrOrxStream& stream) const {
  const KyrListPtrKyrCellManifold* lists[3] = {&supports_[0], &supports_[1], &limits_};
  // The count announced has to equal the number of WriteObject calls that follow. Lists of 2, 1
  // and 0 entries announce 3 objects and later write the sizes 2, 1, 0, whose sum UnStream
  // compares with the linked objects it receives.
  stream.WriteLinkedObjectsCount(supports_[0].Size() + supports_[1].Size() + limits_.Size());
  for (const KyrListPtrKyrCellManifold* list : lists)
    for (KyrCellManifold* manifold : *list)
      stream.WriteObject(manifold ? manifold->GetImpl() : nullptr, "CellManifold");
  // UnStream reads this short as its version and reads the H-geometry data only from 1 on, so the
  // value and the last call below belong together.
  stream.WriteShort(1, "");
  for (const KyrListPtrKyrCellManifold* list : lists) stream.WriteLong(list->Size(), "ListSize");
  stream.WriteShort(orientation_, "");
  StreamHGeometryData(stream);
}

// Every linked object must be a cell manifold, and the sizes must share them out exactly
// (model error 0x20009 otherwise).
void KyrHEdgeOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  short version = 0, orientation = 0;
  stream.ReadShort(version, "");
  int32_t sizes[3] = {0, 0, 0};
  for (int32_t& size : sizes) stream.ReadLong(size, "ListSize");
  stream.ReadShort(orientation, "");
  // Negative sizes are refused on their own because the sum can hide them: -1, 2 and 1 add up to 2
  // and would match two linked objects.
  if (sizes[0] < 0 || sizes[1] < 0 || sizes[2] < 0 ||
      sizes[0] + sizes[1] + sizes[2] != linked.Size())
    KyrVqThrowModelError(0x20009);
  KyrListPtrKyrCellManifold lists[3];
  // The linked objects count from 1, and this position runs on from list to list. With sizes 2, 1,
  // 1 the first support gets objects 1 and 2, the second support object 3 and the limits object 4.
  int next = 1;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < sizes[k]; ++i, ++next) {
      auto* manifold =
          dynamic_cast<KyrCellManifold*>(KyrOrxValidObject(linked[next], kCellManifoldType));
      if (!manifold) KyrVqThrowModelError(0x20009);
      lists[k].Append(manifold);
    }
  }
  KyrListPtrKyrCellManifold supports[2] = {lists[0], lists[1]};
  // SetContexts drops repeats, so a list can end up shorter than the size read for it.
  SetContexts(supports, lists[2]);
  orientation_ = orientation;
  // A record whose version is 0 ends with the orientation; reading further would run past its
  // data.
  if (version >= 1) UnStreamHGeometryData(stream, linked);
}

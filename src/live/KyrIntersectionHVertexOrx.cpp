/*
 * Defines an H-vertex by an array of cell-manifold lists, one per meeting feature, and keeps that
 * definition through imaging, cloning and streaming. SetContexts is the path by which lists enter
 * the vertex, from callers, from a clone and from a record alike; ClearLists is its counterpart
 * and drops the subscriptions with the lists. CreateImage decides between keeping this vertex,
 * making a new one and giving none, from the images the carrier answers. Indexes are counted from
 * 1 in the interface and from 0 in the array.
 */
#include "KyrIntersectionHVertexOrx.h"

#include <cstdint>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHGeometryTie.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveCopyOf.h"
#include "KyrLiveErrorContext.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
/// Presents KyrIntersectionHVertex on a KyrIntersectionHVertexOrx.
class TIEKyrIntersectionHVertexKyrIntersectionHVertexOrx
    : public KyrHVertexTie<KyrIntersectionHVertex, KyrIntersectionHVertexOrx> {
 public:
  explicit TIEKyrIntersectionHVertexKyrIntersectionHVertexOrx(KyrIntersectionHVertexOrx* impl)
      : KyrHVertexTie(impl) {}
  int GetNbIntersectionContexts() override { return Self()->GetNbContexts(); }
  // The answered index is dropped here, so for an index out of range the caller just finds its
  // list untouched.
  void GetIntersectionContext(int index, KyrListPtrKyrCellManifold& context) override {
    Self()->GetContext(index, context);
  }
  long SetContexts(int count, KyrListPtrKyrCellManifold* contexts) override {
    return Self()->SetContexts(count, contexts);
  }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrIntersectionHVertex, KyrIntersectionHVertexOrx)

namespace {
constexpr unsigned kCellManifoldType = 0x1100003u;
}  // namespace

KYR_VQ_DEFINE_META(KyrIntersectionHVertexOrx, KyrHVertexOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrIntersectionHVertexOrx, 0x1421005u, 554)

KyrIntersectionHVertexOrx::KyrIntersectionHVertexOrx(KyrOrxContainer* container)
    : KyrHVertexOrx(container) {
  BindTieFromDictionary(MetaObject());
}

// The lists must be released here, as they carry subscriptions; the position block is freed by the
// base destructor.
KyrIntersectionHVertexOrx::~KyrIntersectionHVertexOrx() { ClearLists(); }

// With no context list there is nothing to carry; the images of the lists are asked of the
// carrier, whose cell-manifold images belong to the declarative agents. Unchanged lists keep
// this vertex (linked to the live body again); otherwise a new vertex is made when at least
// three lists still meet, a list that lost its image counting when it may dangle.
KyrHGeometry* KyrIntersectionHVertexOrx::CreateImage(KyrLiveBody* liveBody,
                                                     KyrDeclarativeManifoldCarrierBase* carrier,
                                                     int creationOrder) {
  if (count_ == 0) return nullptr;
  if (carrier == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrCellManifold dangling;
  KyrGMLiveFilletUtilities::GetAllowedDanglingCMList(carrier, dangling);
  std::vector<KyrListPtrKyrCellManifold> images(static_cast<std::size_t>(count_));
  KyrRawCollint flags;
  bool same = true;
  for (int i = 0; i < count_; ++i) {
    const KyrListPtrKyrCellManifold& source = contexts_[i];
    KyrListPtrKyrCellManifold& image = images[static_cast<std::size_t>(i)];
    carrier->GetCellManifoldImage(source, image, creationOrder, false);
    // An empty answer for the creation order is followed by a second request with the order
    // negated, so 5 is tried first and then -5.
    if (image.Size() == 0) carrier->GetCellManifoldImage(source, image, -creationOrder, false);
    same = KyrGMTessformUtilities::AreSameLists(image, source) && same;
    // One flag is added per list, in list order, so that flag and image of the same rank describe
    // the same feature. It is 1 when the source list was already empty or shares a manifold with
    // the allowed dangling ones.
    flags.Append(
        source.Size() == 0 || KyrGMTessformUtilities::HaveCommonElements(source, dangling) ? 1 : 0);
  }
  KyrIntersectionHVertex* own = GetAsIntersectionHVertex();
  if (same) {
    // The unchanged vertex is added to the live body here because no creation call will do it on
    // this path.
    if (liveBody && own) liveBody->AddHGeometry(own);
    return own;
  }
  // The check needs all images and flags, so it comes after the loop; when it refuses them, no
  // vertex is made.
  if (!KyrGMLiveFilletUtilities::HGeometryContextChecker(images.data(), count_, flags))
    return nullptr;
  KyrIntersectionHVertex* made =
      KyrGMLiveFilletUtilities::CreateIntersectionHVertex(liveBody, count_, images.data());
  if (!made) return nullptr;
  // The position is carried over last, once the new vertex exists; it is skipped if creation
  // already gave it one.
  TransferPosition(carrier, own, made, liveBody);
  return made;
}

int KyrIntersectionHVertexOrx::GetContext(int index, KyrListPtrKyrCellManifold& context) {
  if (index < 1 || index > count_) return 0;
  context = contexts_[index - 1];
  return index;
}

KyrIntersectionHVertex* KyrIntersectionHVertexOrx::GetAsIntersectionHVertex() {
  return dynamic_cast<KyrIntersectionHVertex*>(GetInterface());
}

long KyrIntersectionHVertexOrx::SetContexts(int count, KyrListPtrKyrCellManifold* contexts) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    // Copied first: the arguments may be this vertex's own lists.
    std::vector<KyrListPtrKyrCellManifold> copies;
    // A null array is treated like a count of 0: the vertex loses its old lists and the call still
    // succeeds.
    for (int i = 0; contexts && i < count; ++i) copies.push_back(contexts[i]);
    ClearLists();
    if (copies.empty()) return KYR_S_OK;
    contexts_ = new KyrListPtrKyrCellManifold[copies.size()];
    // The count is set only after the allocation has succeeded, so ClearLists never walks an array
    // that does not exist.
    count_ = static_cast<int>(copies.size());
    for (int i = 0; i < count_; ++i) SetSubscribedList(contexts_[i], copies[i]);
    return KYR_S_OK;
  });
}

bool KyrIntersectionHVertexOrx::HasSameDefinition(KyrHGeometry* other) {
  KyrIntersectionHVertex* vertex = other ? other->GetAsIntersectionHVertex() : nullptr;
  if (!vertex || vertex->GetNbIntersectionContexts() != count_) return false;
  // Each own list can be matched once. With own lists {A, B} and {C}, the other's {C, D} takes the
  // second and {A} the first, so the definitions agree; the other's {A} and {B} fail, because {B}
  // finds the first list taken.
  std::vector<bool> taken(static_cast<std::size_t>(count_), false);
  for (int i = 1; i <= count_; ++i) {
    KyrListPtrKyrCellManifold theirs;
    vertex->GetIntersectionContext(i, theirs);
    bool found = false;
    for (int j = 0; j < count_ && !found; ++j) {
      if (taken[static_cast<std::size_t>(j)] ||
          !KyrGMTessformUtilities::HaveCommonElements(contexts_[j], theirs))
        continue;
      taken[static_cast<std::size_t>(j)] = true;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

bool KyrIntersectionHVertexOrx::IsEquivalent(KyrHVertex* other) { return HasSameDefinition(other); }

KyrIOrxObject* KyrIntersectionHVertexOrx::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrIntersectionHVertexOrx>(*this, target);
  if (!copy) return nullptr;
  if (count_ > 0) {
    std::vector<KyrListPtrKyrCellManifold> images(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
      for (KyrCellManifold* manifold : contexts_[i]) {
        // A null entry is an error that ends the cloning, whereas a manifold that merely has no
        // image is left out of its list.
        if (!manifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 213));
        if (auto* image = dynamic_cast<KyrCellManifold*>(manager.ComputeImage(manifold)))
          images[static_cast<std::size_t>(i)].Append(image);
      }
    }
    // The number of lists is kept even if one has lost every image, so a context index means the
    // same feature in the copy.
    copy->SetContexts(count_, images.data());
  }
  CopyPositionTo(*copy);
  return copy->GetInterface();
}

void KyrIntersectionHVertexOrx::Dump(KyrOrxOutput& out) const {
  out << " KyrIntersectionHVertex " << GetTag() << " : "
      << "{";
  for (int i = 0; i < count_; ++i) {
    if (i > 0) out << ", ";
    DumpList(out, contexts_[i]);
  }
  out << "} ";
  KyrHVertexOrx::Dump(out);
}

void KyrIntersectionHVertexOrx::Clear() {
  ClearLists();
  KyrHVertexOrx::Clear();
}

// Subscriptions are dropped while the array still exists. The null pointer and zero count left
// behind make a second call harmless, as when the destructor follows Clear.
void KyrIntersectionHVertexOrx::ClearLists() {
  for (int i = 0; i < count_; ++i) ClearSubscribedList(contexts_[i]);
  delete[] contexts_;
  contexts_ = nullptr;
  count_ = 0;
}

// The record: the cell manifolds of every list as linked objects, the short 1, the number of
// lists and each list's size, then the H-vertex data.
void KyrIntersectionHVertexOrx::Stream(KyrOrxStream& stream) const {
  // The total goes first, ahead of the objects. Lists of 3, 2 and 2 manifolds give the count 7,
  // seven objects, the short 1, the number of lists 3, then the sizes 3, 2 and 2.
  int total = 0;
  for (int i = 0; i < count_; ++i) total += contexts_[i].Size();
  stream.WriteLinkedObjectsCount(total);
  // A null manifold is written as a null object, so the number of objects still agrees with the
  // total and the sizes.
  for (int i = 0; i < count_; ++i)
    for (KyrCellManifold* manifold : contexts_[i])
      stream.WriteObject(manifold ? manifold->GetImpl() : nullptr, "CellManifold");
  stream.WriteShort(1, "");
  stream.WriteLong(count_, "");
  for (int i = 0; i < count_; ++i) stream.WriteLong(contexts_[i].Size(), "");
  StreamHGeometryData(stream);
}

// Every linked object must be a cell manifold, and the sizes must share them out exactly
// (model error 0x20009 otherwise).
void KyrIntersectionHVertexOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  short version = 0;
  stream.ReadShort(version, "");
  int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < 0) KyrVqThrowModelError(0x20009);
  std::vector<int32_t> sizes;
  // The sum is kept in 64 bits because sizes that each fit 32 bits may not do so together: two of
  // 2147483647 make 4294967294.
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t size = 0;
    stream.ReadLong(size, "");
    if (size < 0) KyrVqThrowModelError(0x20009);
    sizes.push_back(size);
    total += size;
  }
  // This equality must hold before the objects are shared out, as it keeps every index used below
  // within the linked list.
  if (total != linked.Size()) KyrVqThrowModelError(0x20009);
  std::vector<KyrListPtrKyrCellManifold> lists(sizes.size());
  // Linked objects are counted from 1 and the index runs on across the lists: sizes 3, 2 and 2
  // take objects 1 to 3, 4 to 5 and 6 to 7.
  int next = 1;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    for (int32_t i = 0; i < sizes[k]; ++i, ++next) {
      auto* manifold =
          dynamic_cast<KyrCellManifold*>(KyrOrxValidObject(linked[next], kCellManifoldType));
      if (!manifold) KyrVqThrowModelError(0x20009);
      lists[k].Append(manifold);
    }
  }
  SetContexts(count, lists.data());
  // The H-vertex data stands last in the record, so it is read after the sizes; it brings back the
  // position, which SetContexts does not touch.
  UnStreamHGeometryData(stream, linked);
}

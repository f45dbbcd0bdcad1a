/*
 * Stores the cells of a cell manifold as a plain array of pointers and answers the interface's
 * calls through a tie object that forwards to it. SetCells fills the array; copying and moving
 * both ask a manager for the image of each cell and pass the list to SetCells, so repeats are
 * dropped there too. CheckConnexity works on its own list of the cells and leaves the array as it
 * is. Null entries are legal in the array, so code that reads a cell has to allow for them.
 */
#include "KyrCellManifoldOrx.h"

#include <cstdio>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveCopyOf.h"
#include "KyrLiveErrorContext.h"
#include "KyrLiveTie.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopSharpness.h"
#include "KyrTransfoManager.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

const KyrMetaClass* KyrLiveGeometryOrxMeta::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrGeometryOrx");
}

namespace {
/// Presents KyrCellManifold on a KyrCellManifoldOrx.
class TIEKyrCellManifoldKyrCellManifoldOrx
    : public KyrLiveTie<KyrCellManifold, KyrCellManifoldOrx> {
 public:
  explicit TIEKyrCellManifoldKyrCellManifoldOrx(KyrCellManifoldOrx* impl) : KyrLiveTie(impl) {}
  bool Contains(KyrCell* cell) override { return Self()->Contains(cell); }
  void GetCells(KyrListPtrKyrCell& cells) override { Self()->GetCells(cells); }
  KyrDeclarativeManifold* GetDeclarativeManifold() override {
    return Self()->GetDeclarativeManifold();
  }
  int GetDimension() override { return Self()->GetDimension(); }
};

// The angle under which two edges at a vertex join smoothly: half a degree.
constexpr double kVertexAngularTolerance = 0.0087266463;

// Lets a null cell through as null, so callers can pass array entries unchecked and test only the
// result.
KyrVqCell* VqCell(KyrCell* cell) { return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr; }
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrCellManifold, KyrCellManifoldOrx)

KYR_VQ_DEFINE_META(KyrCellManifoldOrx, KyrLiveGeometryOrxMeta)
KYR_LIVE_DEFINE_CONCRETE(KyrCellManifoldOrx, 0x1100003u, 0x213)

KyrCellManifoldOrx::KyrCellManifoldOrx(KyrOrxContainer* container) : KyrGeometry(container) {
  BindTieFromDictionary(MetaObject());
}

KyrCellManifoldOrx::~KyrCellManifoldOrx() {
  // Only the array is freed. The cells it points to are not released, since this class takes no
  // reference on them.
  delete[] cells_;
  cells_ = nullptr;
  count_ = 0;
  owner_ = nullptr;
}

KyrCellManifold* KyrCellManifoldOrx::GetCellManifoldInterface() const {
  return dynamic_cast<KyrCellManifold*>(GetInterface());
}

bool KyrCellManifoldOrx::Contains(KyrCell* cell) const {
  // Nulls are compared like other entries, so a null argument gives true when the array holds a
  // null entry.
  for (int i = 0; i < count_; ++i)
    if (cells_[i] == cell) return true;
  return false;
}

void KyrCellManifoldOrx::GetCells(KyrListPtrKyrCell& cells) const {
  for (int i = 0; i < count_; ++i) cells.Append(cells_[i]);
}

int KyrCellManifoldOrx::GetDimension() const {
  // The first cell with an implementation speaks for the whole set, with no check that the others
  // agree: {null, edge, edge} gives 1.
  for (int i = 0; i < count_; ++i)
    if (KyrVqCell* cell = VqCell(cells_[i])) return cell->GetDimension();
  return -1;
}

// The cells are kept in an array that is reallocated only when their number changes; the count
// always matches what the array holds, even when an error stops the copy.
long KyrCellManifoldOrx::SetCells(const KyrListPtrKyrCell& cells) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    std::vector<KyrCell*> unique;
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrCell* cell = cells[i];
      bool seen = false;
      // The test on cell exempts nulls from the repeat check, so {A, null, A, null} becomes {A,
      // null, null} and positions of nulls survive a copy.
      for (KyrCell* kept : unique) seen = seen || (kept == cell && cell);
      if (!seen) unique.push_back(cell);
    }
    const int count = static_cast<int>(unique.size());
    // The new list is complete before the members change. When the sizes differ, the pointer and
    // count are reset before the allocation, so a failing new leaves an empty manifold and not a
    // dangling array. Three cells replaced by three others reuse the same memory.
    if (count != count_) {
      delete[] cells_;
      cells_ = nullptr;
      count_ = 0;
      if (count > 0) cells_ = new KyrCell*[count];
    }
    for (int i = 0; i < count; ++i) cells_[i] = unique[static_cast<size_t>(i)];
    count_ = count;
    return KYR_S_OK;
  });
}

// The cells are joined one by one to a growing set: a cell joins when one of its bounding cells
// is on the frontier of the set and the join there is smooth (sharpness state 2). Passes go on
// while they join a cell; a cell still pending at the end is a set that is not connected.
long KyrCellManifoldOrx::CheckConnexity(KyrSoftwareConfiguration* configuration) {
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  KyrSoftwareConfiguration* config = configuration ? configuration : own;
  struct Frontier {
    KyrCell* bounding;
    KyrCell* from;
  };
  // With no cells the pending list starts empty, the loop is skipped and the check succeeds.
  std::vector<KyrCell*> pending(cells_, cells_ + count_);
  std::vector<Frontier> frontier;
  bool firstVisit = true;
  try {
    bool joinedOne = true;
    while (joinedOne && !pending.empty()) {
      joinedOne = false;
      // Going from last to first keeps the remaining indexes valid when a joined cell is erased.
      // For {B, A, C}, where A and C each touch only B, C starts the set, A finds nothing to join,
      // B joins C, and the second pass joins A.
      for (int p = static_cast<int>(pending.size()) - 1; p >= 0; --p) {
        KyrCell* cell = pending[static_cast<size_t>(p)];
        KyrVqCell* vq = VqCell(cell);
        if (!vq) KyrVqThrowModelError(0x20008);
        // The first cell visited, the last of the array, joins without a test because the frontier
        // is still empty; its bounding cells then seed it.
        bool joined = firstVisit;
        firstVisit = false;
        // The bounding cell through which this cell joined: used up by the join, it does not
        // enter the frontier again with this cell, so no third cell can join through it.
        KyrCell* joinedThrough = nullptr;
        KyrBoundaryIterator* it = vq->CreateBoundaryIterator();
        bool restart = true;
        while (restart) {
          restart = false;
          it->Reset();
          while (KyrCell* bounding = it->Next(nullptr, nullptr, nullptr)) {
            if (joined) {
              if (bounding != joinedThrough) frontier.push_back({bounding, cell});
              continue;
            }
            auto on = frontier.begin();
            while (on != frontier.end() && on->bounding != bounding) ++on;
            // A bounding cell that is not on the frontier is passed over before its dimension is
            // looked at, so error 0x20001 can arise only where two cells meet.
            if (on == frontier.end()) continue;
            const short dimension = VqCell(bounding) ? VqCell(bounding)->GetDimension() : -1;
            bool smooth = false;
            if (dimension == 1) {
              KyrTopSharpness sharpness;
              TopologicalBasic::GetGlobalSharpness(config, dynamic_cast<KyrEdge*>(bounding),
                                                   dynamic_cast<KyrFace*>(on->from),
                                                   dynamic_cast<KyrFace*>(cell), sharpness);
              smooth = sharpness.sharpness == KyrTopSharpness::kSmooth;
            } else if (dimension == 0) {
              auto* vertex = dynamic_cast<KyrVqVertex*>(VqCell(bounding));
              auto* fromEdge = dynamic_cast<KyrEdge*>(on->from);
              auto* edge = dynamic_cast<KyrEdge*>(cell);
              // Stays 0 when one of the casts fails, which counts as not smooth.
              short continuity = 0;
              if (vertex && fromEdge && edge)
                vertex->EvalSharpness(fromEdge, edge, continuity, nullptr, nullptr, nullptr,
                                      kVertexAngularTolerance, 1);
              smooth = continuity == KyrTopSharpness::kSmooth;
            } else {
              KyrVqThrowModelError(0x20001);
            }
            // A join that is not smooth keeps its frontier entry, so another pending cell may
            // still join there, and this cell goes on to its next bounding cell.
            if (!smooth) continue;
            frontier.erase(on);
            if (KyrOrxObject* impl = bounding->GetImpl()) impl->PutColor(0, 0, 0);
            joined = true;
            joinedThrough = bounding;
            // The walk starts again from the first bounding cell, because those passed before the
            // join was found must enter the frontier as well.
            restart = true;
            break;
          }
        }
        delete it;
        if (joined) {
          pending.erase(pending.begin() + p);
          joinedOne = true;
        }
      }
    }
  } catch (...) {
    // Only a configuration made here is released; one given by the caller is left to the caller,
    // on this path and on the normal one.
    if (own) own->Release();
    throw;
  }
  if (own) own->Release();
  if (!pending.empty()) KyrVqThrowModelError(0x20009);
  return KYR_S_OK;
}

void KyrCellManifoldOrx::GetBoundingBox(KyrMathBox& box) const {
  box.SetToEmpty();
  for (int i = 0; i < count_; ++i) {
    KyrVqCell* cell = VqCell(cells_[i]);
    if (!cell) continue;
    KyrMathBox own;
    cell->GetBoundingBox(own);
    box.AddInside(own);
  }
}

// A copy holding the manager's images of the cells, made in the manager's target factory.
KyrCellManifold* KyrCellManifoldOrx::CopyWithImages(KyrCloneManager& manager) {
  // The list keeps a null for each null cell. An image that is not a KyrCell also becomes null
  // through the cast. Two cells with the same image end as one entry in the copy, which may then
  // hold fewer cells than this object. The owner is not handed on.
  KyrListPtrKyrCell images;
  for (int i = 0; i < count_; ++i)
    images.Append(cells_[i] ? dynamic_cast<KyrCell*>(manager.ComputeImage(
                                  static_cast<KyrIOrxObject*>(cells_[i])))
                            : nullptr);
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrCellManifoldOrx>(*this, target);
  if (!copy) return nullptr;
  copy->SetCells(images);
  return copy->GetCellManifoldInterface();
}

KyrIOrxObject* KyrCellManifoldOrx::Clone(KyrCloneManager& manager) {
  // The search stops at the first cell whose image differs, and CopyWithImages then asks for the
  // images again from the first cell. A manifold that is empty or holds only nulls counts as its
  // own image.
  bool onItself = true;
  for (int i = 0; i < count_ && onItself; ++i)
    onItself = !cells_[i] || manager.ComputeImage(static_cast<KyrIOrxObject*>(cells_[i])) ==
                                 static_cast<KyrIOrxObject*>(cells_[i]);
  if (onItself) return GetInterface();
  return CopyWithImages(manager);
}

KyrIOrxObject* KyrCellManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  // Makes a new object even when each cell is its own image, unlike Clone.
  return CopyWithImages(manager);
}

void KyrCellManifoldOrx::Move3D(KyrTransfoManager& manager) {
  // All images are gathered before SetCells replaces the array they are computed from. The owner
  // stays as it was.
  KyrListPtrKyrCell images;
  for (int i = 0; i < count_; ++i)
    images.Append(cells_[i] ? dynamic_cast<KyrCell*>(manager.ComputeImage(
                                  static_cast<KyrIOrxObject*>(cells_[i])))
                            : nullptr);
  SetCells(images);
}

void KyrCellManifoldOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                     KyrListValKyrString* names) const {
  for (int i = 0; i < count_; ++i) {
    links.Append(cells_[i]);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Cell %d", i + 1);
      names->Append(KyrString(text));
    }
  }
  if (integers) {
    integers->RemoveAll();
    // The length follows the whole link list, including links already there on entry: with 2 links
    // before and 3 cells, integers gets 5 zeros while names gains 3 entries. The owner is not
    // reported as a link.
    for (int i = 0; i < links.Size(); ++i) integers->Append(0);
  }
}

namespace {
void DumpObject(KyrOrxOutput& out, const KyrOrxObject* object) {
  if (!object) {
    out << "NULL";
    return;
  }
  out << object->IsA() << "#" << object->GetTag();
}
}  // namespace

void KyrCellManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << " KyrCellManifold#" << GetTag() << " : " << " Rep = " << "{";
  for (int i = 0; i < count_; ++i) {
    if (i > 0) out << ", ";
    DumpObject(out, cells_[i] ? cells_[i]->GetImpl() : nullptr);
  }
  out << "}, Owned by ";
  DumpObject(out, owner_ ? owner_->GetImpl() : nullptr);
  out << "\n";
}

void KyrCellManifoldOrx::Clear() {
  SetCells(KyrListPtrKyrCell());
  owner_ = nullptr;
  // SetCells reports an error by its return value, so the array is dropped here again to make sure
  // it is empty; after a successful call the pointer is already null and the delete does nothing.
  delete[] cells_;
  cells_ = nullptr;
  count_ = 0;
  KyrGeometry::Clear();
}



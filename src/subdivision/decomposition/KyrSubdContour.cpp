/*
 * Builds the containment tree of the contours and turns it into graph faces. A contour entering a
 * region is tested against the region's children: it goes down into the first one that holds it,
 * or else takes over the children it holds and becomes a child itself. Regions with many children
 * do this through an index that must give the same tree and leave the same bar positions reset as
 * the plain walk. Containment tests work on positions stored in the bars, so each test skipped by
 * a box check has to be matched by an explicit reset. Once the tree stands, each region yields one
 * face, with its children as inner contours.
 */
#include "KyrSubdContour.h"

#include "KyrOrxOutput.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContourIndex.h"
#include "KyrSubdContourIntError.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"

KYR_DEFINE_POOL(KyrSubdContourMax, kyrorxPoolTEMP, 50)

namespace {
// The contour max that a contour placed below a region must be.
KyrSubdContourMax* AsMax(KyrSubdContour* contour) {
  if (!contour || !contour->IsMax()) KyrSubdBlockThrowInternalError();
  // The IsMax test above is what makes this static_cast valid.
  return static_cast<KyrSubdContourMax*>(contour);
}

// The number of children from which a region places contours through its index.
constexpr int kIndexedChildren = 32;

// While contours are placed, a contour whose loop's box leaves out the other one's first point
// does not hold it (KyrSubdPath::IsOutsideAtFirstPoint): the position is not worked out, and the
// caller resets the bars it would have reset.
bool Outside(KyrSubdContour* holder, KyrSubdContour* held) {
  // False does not mean held, only that the box does not settle the question, and the caller must
  // then ask Contains. Holders that contain all and contours without a path are left to Contains
  // as well.
  return holder->_ContainsAll != 1 && holder->_Path && held->_Path &&
         holder->_Path->IsOutsideAtFirstPoint(held->_Path);
}

// A decided containment: 1 or -1; anything else raises 0x20006.
bool Decided(int answer) {
  if (answer == 1) return true;
  if (answer == -1) return false;
  KyrSubdBlockThrowInternalError(0x20006);
}
}  // namespace

// ---- Base ----------------------------------------------------------------------------------

KyrSubdContour::KyrSubdContour(KyrSubdPath* path, int orientation) : _Path(path) {
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
  if (orientation == -1 && path) path->MarkBarsUsed();
}

KyrSubdContour::~KyrSubdContour() {
  delete _Limits;
  _Limits = nullptr;
}

void KyrSubdContour::Reset() {
  if (_Path) {
    // The bars are reached through the path, so they have to go before it.
    _Path->DeleteBars();
    delete _Path;
    _Path = nullptr;
  }
  // The cached limits were derived from the path; kept, they would still be answered by GetLimits
  // after the path is gone.
  delete _Limits;
  _Limits = nullptr;
}

int KyrSubdContour::Contains(KyrSubdContour* contour) {
  if (!contour) KyrSubdBlockThrowInternalError();
  // Tested before the paths, because the root contains everything and has none.
  if (_ContainsAll == 1) return 1;
  if (!_Path || !contour->_Path) KyrSubdBlockThrowInternalError();
  const KyrSubdPosition position = _Path->ComputePathPosition(contour->_Path, 0);
  if (position == KyrSubdPositionIn) return 1;
  if (position == KyrSubdPositionOut) return -1;
  // Any position other than In and Out ends up here, and Decided turns this 0 into an error where
  // a yes or no is needed.
  return 0;
}

void KyrSubdContour::Dump(KyrOrxOutput& out) const {
  if (!_Path) {
    out << "[No Closed]" << "\n";
    return;
  }
  _Path->Dump(out);
}

KyrSurLimits* KyrSubdContour::GetLimits() {
  if (_Limits) return _Limits;
  if (_Path) {
    KyrSurLimits box;
    _Path->GetLoopBox(box);
    // An empty box is not cached: the answer is null and the next call works the box out again.
    if (!box.IsEmpty()) _Limits = new KyrSurLimits(box);
  } else if (_ContainsAll == 1) {
    // ComputeLimits hands over a new object, which is copied and deleted here; the pointer
    // answered to the caller stays owned by the contour.
    if (KyrSurLimits* computed = ComputeLimits()) {
      _Limits = new KyrSurLimits(*computed);
      delete computed;
    }
  }
  return _Limits;
}

// ---- Contour max ---------------------------------------------------------------------------

KyrSubdContourMax::KyrSubdContourMax(KyrSubdPath* path, int orientation)
    : KyrSubdContour(path, orientation), _Regions(4), _AdoptedRegions(4) {}

KyrSubdContourMax::KyrSubdContourMax() : KyrSubdContourMax(nullptr, -1) {}

KyrSubdContourMax::~KyrSubdContourMax() = default;

KyrSurLimits* KyrSubdContourMax::ComputeLimits() {
  if (_ContainsAll != 1) KyrSubdBlockThrowInternalError();
  if (_Path) {
    KyrSurLimits box;
    _Path->GetLoopBox(box);
    return new KyrSurLimits(box);
  }
  KyrSurLimits* limits = nullptr;
  for (int i = 0; i < _Regions.GetCount(); ++i) {
    KyrSubdContourMin* region = _Regions[i];
    // Regions that are null or have no path are skipped, and the union is allocated at the first
    // one that counts, so the answer is null when none does.
    if (!region || !region->_Path) continue;
    KyrSurLimits box;
    region->_Path->GetLoopBox(box);
    if (!limits) limits = new KyrSurLimits;
    limits->SetToUnion(box);
  }
  return limits;
}

KyrSubdContourMin* KyrSubdContourMax::ChooseRegion(KyrSubdContour* contour) {
  // The adopted regions are consulted only when the contour has no regions of its own.
  KyrSubdArrayContourMinP& candidates = _Regions.GetCount() ? _Regions : _AdoptedRegions;
  const int n = candidates.GetCount();
  if (n == 0) throw *KyrSubdContourIntError(0x20003).Setup(__FILE__, __LINE__);
  for (int i = 0; i < n; ++i) {
    KyrSubdContourMin* region = candidates[i];
    if (!region) KyrSubdBlockThrowInternalError();
    // The last candidate is taken without a test, by elimination, so the caller must already know
    // that this contour max holds `contour`. With three regions, two answers of -1 give the third;
    // with a single region no containment is worked out at all.
    if (i == n - 1 || Decided(region->Contains(contour))) return region;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrSubdContourMax::Insert(KyrSubdContour* contour) { ChooseRegion(contour)->Insert(contour); }

// Unlike Insert, this does not look at the region's children, neither to go down into one nor to
// adopt any, so the caller must know that `contour` belongs directly below the region.
void KyrSubdContourMax::PlaceInRegion(KyrSubdContour* contour) {
  ChooseRegion(contour)->AppendChild(AsMax(contour));
}

void KyrSubdContourMax::CreateGraphFaces(KyrSubdArrayGraphFaceP& faces) {
  // Faces come from the contour's own regions; adopted regions are not visited.
  for (int i = 0; i < _Regions.GetCount(); ++i) {
    KyrSubdContourMin* region = _Regions[i];
    if (!region) KyrSubdBlockThrowInternalError();
    region->CreateGraphFaces(faces);
  }
}

void KyrSubdContourMax::Dump(KyrOrxOutput& out) const {
  out << "\n" << "Creation MAX ";
  KyrSubdContour::Dump(out);
}

int KyrSubdContourMax::CreateMerged(KyrSubdContour* a, KyrSubdConnectedBarSet* set,
                                    KyrSubdContour* b) {
  if (!a || !set || !b || !a->_Path || !b->_Path) KyrSubdBlockThrowInternalError();
  KyrSubdArrayConnectorP common(3);
  a->_Path->CollectCommonConnectors(b->_Path, common);
  if (common.GetCount() == 0) return -1;
  if (common.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdConnector* k = common[0];
  // Both copies are rotated by the bars of the shared connector so that the second can follow
  // where the first ends: loops K-A-B-K and K-C-D-K give the closed path K-A-B-K-C-D-K.
  KyrSubdPath* joined = a->_Path->CreateRotatedCopy(k->_Bars);
  KyrSubdPath* second = b->_Path->CreateRotatedCopy(k->_Bars);
  if (!joined || !second) KyrSubdBlockThrowInternalError();
  joined->Append(second);
  delete second;
  if (joined->_Closed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  // Orientation 1 leaves the bars of the joined path unmarked, since the constructor marks them
  // used only for -1.
  KyrSubdContourMax* merged = new KyrSubdContourMax(joined, 1);
  if (!merged) KyrSubdBlockThrowInternalError();
  // The two source contours are neither deleted nor taken out of the set here.
  set->_MaxContours.Add(merged);
  return 1;
}

// ---- Contour min ---------------------------------------------------------------------------

KyrSubdContourMin::KyrSubdContourMin(KyrSubdPath* path)
    : KyrSubdContour(path, -1), _Children(4) {}

KyrSubdContourMin::~KyrSubdContourMin() = default;

KyrSurLimits* KyrSubdContourMin::ComputeLimits() {
  if (_ContainsAll != 1) KyrSubdBlockThrowInternalError();
  // The root has no path, so the first child with one serves as a way to the surface. The limits
  // answered are those of the surface, not a union of the children's boxes.
  KyrSubdPath* reference = _Path;
  for (int i = 0; !reference && i < _Children.GetCount(); ++i)
    if (_Children[i]) reference = _Children[i]->_Path;
  if (!reference) return nullptr;
  KyrVqLoop* loop = reference->GetLoop();
  KyrSurface* surface = loop ? loop->RetrieveSurface() : nullptr;
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrSurLimits* limits = new KyrSurLimits;
  surface->GetLimits(*limits);
  return limits;
}

void KyrSubdContourMin::AppendChild(KyrSubdContourMax* child) {
  if (!child) KyrSubdBlockThrowInternalError();
  _Children.Add(child);
  _SecondMark = -1;
  if (index_) {
    // An index of the current scope has to learn of the new child or later lookups would miss it;
    // one from another scope is dropped rather than updated.
    if (index_->GetScope() == KyrSubdPath::GetPlacingScopeNumber())
      index_->Add(child);
    else
      index_.reset();
  }
}

KyrSubdContourIndex* KyrSubdContourMin::PlacingIndex() {
  const uint64_t scope = KyrSubdPath::GetPlacingScopeNumber();
  if (index_ && index_->GetScope() != scope) index_.reset();
  if (scope == 0) return nullptr;
  // With 31 children Insert still walks the list; the first insertion that finds 32 builds the
  // index. Once built it is kept for the scope, even if adoption brings the count below 32 again.
  if (!index_ && _Children.GetCount() >= kIndexedChildren) {
    for (int i = 0; i < _Children.GetCount(); ++i)
      if (!_Children[i]) return nullptr;
    index_ = std::make_unique<KyrSubdContourIndex>(scope);
    for (int i = 0; i < _Children.GetCount(); ++i) index_->Add(_Children[i]);
  }
  return index_.get();
}

void KyrSubdContourMin::Insert(KyrSubdContour* contour) {
  KyrSubdContourMax* added = AsMax(contour);
  if (PlacingIndex()) {
    InsertIndexed(added);
    return;
  }
  // The bars that the positions skipped by Outside would have reset are reset here (the added
  // contour's once for the descent).
  auto outside = Outside;
  bool addedReset = false;
  // Descent into the child that holds it.
  for (int i = 0; i < _Children.GetCount(); ++i) {
    KyrSubdContourMax* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError();
    // A child without regions has nowhere to put a contour: ChooseRegion would raise 0x20003.
    if (child->_Regions.GetCount() == 0 && child->_AdoptedRegions.GetCount() == 0) continue;
    if (outside(child, added)) {
      if (!addedReset) added->_Path->ResetPositions();
      addedReset = true;
      continue;
    }
    if (Decided(child->Contains(added))) {
      child->Insert(added);
      return;
    }
  }
  // Adoption of the children it holds.
  KyrSubdArrayContourMaxP moved(4);
  // For the same reason an added contour without regions adopts nothing and simply becomes one
  // more child.
  if (added->_Regions.GetCount() != 0) {
    for (int i = 0; i < _Children.GetCount(); ++i) {
      KyrSubdContourMax* child = _Children[i];
      if (child && outside(added, child)) {
        child->_Path->ResetPositions();
        continue;
      }
      if (Decided(added->Contains(child))) {
        added->Insert(child);
        moved.Add(child);
      }
    }
  }
  // Removal waits until the loop is over, as it would shift the indices being walked. If D arrives
  // in a region with A, B and C and holds A and C, those two go below D and the region is left
  // with B and D.
  for (int i = 0; i < moved.GetCount(); ++i)
    if (_Children.Remove(moved[i]) < 0) KyrSubdBlockThrowInternalError();
  AppendChild(added);
}

void KyrSubdContourMin::InsertIndexed(KyrSubdContourMax* added) {
  using Entry = KyrSubdContourIndex::Entry;
  KyrSubdContourIndex& index = *index_;
  // Descent into the child that holds it. A child the index leaves out has its quick OUT box
  // known and leaving out the added contour's first point: Outside answers it.
  KyrSurParam first;
  const bool pointed = added->_Path && added->_Path->GetPlacingFirstPoint(first);
  std::vector<Entry*> tested;
  int all = 0;
  index.FindHolders(pointed ? &first : nullptr, tested, all);
  bool addedReset = false;
  for (Entry* entry : tested) {
    KyrSubdContourMax* child = entry->child;
    if (Outside(child, added)) {
      if (!addedReset) added->_Path->ResetPositions();
      addedReset = true;
      continue;
    }
    const int answer = child->Contains(added);
    // The test may have made the child's quick box known, so its entry is brought up to date for
    // later lookups.
    index.Refresh(entry);
    if (Decided(answer)) {
      // Contains reset the added contour's bars unless the child contains all; then the
      // children left out before it would have.
      if (!addedReset && child->_ContainsAll == 1) {
        for (int i = 0; i < _Children.GetCount() && _Children[i] != child; ++i) {
          const KyrSubdContourMax* before = _Children[i];
          // The plain walk passes over such children before any test, so they would not have
          // caused a reset.
          if (before->_Regions.GetCount() + before->_AdoptedRegions.GetCount() == 0) continue;
          added->_Path->ResetPositions();
          break;
        }
      }
      child->Insert(added);
      return;
    }
  }
  // Fewer entries tested than counted means that the index left some out; the plain walk would
  // have reset the added contour's bars for them.
  if (!addedReset && static_cast<int>(tested.size()) < all) added->_Path->ResetPositions();
  // Adoption of the children it holds: in order, until the added contour's quick OUT box is
  // known; then only the children whose first point it may hold are tested, and the others'
  // bars reset as Outside's callers reset them.
  KyrSubdArrayContourMaxP moved(4);
  if (added->_Regions.GetCount() != 0) {
    KyrSurLimits box;
    double tolerance = 0.0;
    bool boxed = false;
    int i = 0;
    for (; i < _Children.GetCount() && !boxed; ++i) {
      KyrSubdContourMax* child = _Children[i];
      if (child && Outside(added, child)) {
        child->_Path->ResetPositions();
      } else if (Decided(added->Contains(child))) {
        added->Insert(child);
        moved.Add(child);
      }
      // Both branches reset the child's bars, unless the added contour contains all.
      if (added->_ContainsAll == 1) continue;
      if (Entry* entry = index.Find(child)) entry->reset = true;
      boxed = added->_Path && added->_Path->GetPlacingOutsideBox(box, tolerance);
    }
    if (i < _Children.GetCount()) {
      // The loop has run at least once here, so i - 1 is the last child tested. If the box became
      // known at child 2, i is 3 and the index takes over for the children ordered after child 2.
      Entry* last = index.Find(_Children[i - 1]);
      if (!last) KyrSubdBlockThrowInternalError();
      std::vector<Entry*> held;
      index.FindHeld(box, tolerance, last->order, held);
      index.ResetOthers(last->order, held);
      for (Entry* entry : held) {
        KyrSubdContourMax* child = entry->child;
        // Set ahead of the test because either way out leaves the child's bars reset.
        entry->reset = true;
        if (Outside(added, child)) {
          child->_Path->ResetPositions();
          continue;
        }
        if (Decided(added->Contains(child))) {
          added->Insert(child);
          moved.Add(child);
        }
      }
    }
  }
  // List and index must lose the same children. This waits until both loops are done, since `held`
  // points to entries of the index.
  for (int i = 0; i < moved.GetCount(); ++i) {
    if (_Children.Remove(moved[i]) < 0) KyrSubdBlockThrowInternalError();
    index.Remove(moved[i]);
  }
  // Also enters the contour in the index while the scope is the same, at the end of the list as in
  // the plain walk.
  AppendChild(added);
}

void KyrSubdContourMin::CreateGraphFaces(KyrSubdArrayGraphFaceP& faces) {
  KyrSubdGraphFace* face = new KyrSubdGraphFace;
  if (!face) KyrSubdBlockThrowInternalError();
  face->_OuterContour = this;
  // The face is listed before the children are walked, so a region's face precedes those nested in
  // it. A root with one child that has two regions gives three faces: the root's, then one for
  // each region.
  faces.Add(face);
  for (int i = 0; i < _Children.GetCount(); ++i) {
    KyrSubdContourMax* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError();
    // The child bounds this face from inside, while the regions of the child become faces of their
    // own through the call below.
    face->_InnerContours.Add(child);
    child->CreateGraphFaces(faces);
  }
}

void KyrSubdContourMin::Dump(KyrOrxOutput& out) const {
  out << "\n" << "Creation MIN ";
  KyrSubdContour::Dump(out);
}

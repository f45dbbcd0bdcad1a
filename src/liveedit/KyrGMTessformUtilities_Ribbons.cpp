// Neighbourhoods and paths through ribbons, common cells through fillets, and the test option
// that forces fillets.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTFOHashTable.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// The tester names that switch the forced fillet test on: the first one tags cells by its first
// and second levels; the second one switches on the face filter alone (by its first level).
constexpr const char* kForceFilletOption = "ForceFilletTest";
// Consulted just by the face-list overload of FilterForForceFilletTest, and there just when both
// levels of the first option are zero.
constexpr const char* kForceFilletFaceOption = "ForceFilletTestOnFaces";

// Callers pass __LINE__, so the error carries the place of the failed check and not the line of
// this helper. Being noreturn, it lets the code after a null check use the pointer without an else
// branch.
[[noreturn]] void Invalid(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line),
           "KyrGMTessformUtilities", line);
}

// Writes both levels even when it answers false, in which case both are 0. The face filter relies
// on that: it then replaces `first` and keeps `second` at 0. One non-zero level is enough, so
// levels 0 and 7 answer true.
bool ForceFilletTestLevels(int& first, int& second) {
  first = GetTFOOnlyForTestLevel(kForceFilletOption);
  second = GetTFOOnlyForTestLevel2(kForceFilletOption);
  return first != 0 || second != 0;
}

bool IsTagged(KyrCell* cell, int first, int second) {
  if (cell == nullptr || cell->GetImpl() == nullptr) return false;
  const int tag = cell->GetImpl()->GetPersistentTag();
  // Tag 0 is ruled out because a level may itself be 0. With levels 12 and 0, a cell tagged 12
  // matches, while a cell with tag 0 would match the second level without this test.
  return tag != 0 && (tag == first || tag == second);
}

// One tagged cell is enough to mark the whole manifold. A null manifold counts as untagged, so it
// is not picked by the filters.
bool HasTaggedCell(KyrCellManifold* manifold, int first, int second) {
  if (manifold == nullptr) return false;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (KyrCell* cell : cells)
    if (IsTagged(cell, first, second)) return true;
  return false;
}

// Decides by the dimension of the implementation cell. The cell must not be null; the one caller
// runs IsTagged first, which rejects null cells.
bool IsAFace(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq != nullptr && vq->GetDimension() == 2;
}

// The faces of the context manifolds of a ribbon, both sides.
void SupportFaces(KyrContextualManifold& ribbon, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold supports;
  ribbon.GetContextManifolds(supports, nullptr);
  KyrGMTessformUtilities::GetFaces(supports, faces);
}
}  // namespace

// Crosses ribbons to find the faces next to `faces`. An adjacent face that belongs to no ribbon is
// itself a neighbour; a ribbon face is replaced by its support faces on the far side. With input A
// and a ribbon R between A and B, `neighbours` gets B and `ribbonFaces` gets R. Both outputs are
// added to without being cleared, and what they already hold affects the result.
void KyrGMTessformUtilities::GetNeighboorFaceListThrowRibbons(const KyrListPtrKyrFace& faces,
                                                              KyrLiveBody& liveBody,
                                                              KyrListPtrKyrFace& neighbours,
                                                              KyrListPtrKyrFace& ribbonFaces) {
  KyrBody* body = liveBody.GetBody();
  if (body == nullptr) Invalid(__LINE__);
  KyrListPtrKyrFace adjacent;
  GetConnectedFaces(faces, *body, adjacent);
  for (KyrFace* face : adjacent) {
    if (face == nullptr) Invalid(__LINE__);
    KyrCellManifold* manifold = liveBody.GetCellManifoldFromCell(face);
    // A face without a manifold is passed over, but a manifold without a declarative manifold is
    // treated as corrupt data and throws.
    if (manifold == nullptr) continue;
    KyrDeclarativeManifold* declarative = manifold->GetDeclarativeManifold();
    if (declarative == nullptr) Invalid(__LINE__);
    KyrContextualManifold* ribbon = declarative->GetAsContextualManifold();
    if (ribbon == nullptr) {
      // Locate gives a position counted from 1, so 0 means that the face is not yet in the list.
      if (neighbours.Locate(face) == 0) neighbours.Append(face);
      continue;
    }
    KyrListPtrKyrFace supports;
    SupportFaces(*ribbon, supports);
    // A ribbon can be adjacent to the input without resting on it. It is crossed when at least one
    // input face is among its supports.
    if (!HaveCommonElements(supports, faces)) continue;
    bool appended = false;
    for (KyrFace* support : supports) {
      if (support == nullptr) Invalid(__LINE__);
      // Leaves out the supports on the input side and those found earlier, so `appended` tells
      // whether this ribbon brought something new.
      if (neighbours.Locate(support) != 0 || faces.Locate(support) != 0) continue;
      neighbours.Append(support);
      appended = true;
    }
    // A ribbon face is recorded just when it added a support. If R1 and R2 both lead from A to B,
    // the one met first is listed and the other is not, so the result depends on the order of
    // `adjacent`.
    if (appended) ribbonFaces.Append(face);
  }
}

// Runs the list version on a list of one face and copies the results into the tables. The working
// lists start empty, so faces already in the caller's tables do not keep a ribbon from being
// recorded.
void KyrGMTessformUtilities::GetNeighboorFaceHTThrowRibbons(KyrFace* face, KyrLiveBody& liveBody,
                                                            KyrFaceHashTable& neighbours,
                                                            KyrFaceHashTable& ribbonFaces) {
  if (face == nullptr) Invalid(__LINE__);
  KyrListPtrKyrFace faces, found, ribbons;
  faces.Append(face);
  GetNeighboorFaceListThrowRibbons(faces, liveBody, found, ribbons);
  for (KyrFace* neighbour : found) neighbours.Insert(neighbour);
  for (KyrFace* ribbon : ribbons) ribbonFaces.Insert(ribbon);
}

// The name differs from the method above by one word, but this one takes a table of faces, a body
// pointer and a single result table.
void KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons(const KyrFaceHashTable& faces,
                                                              KyrLiveBody* liveBody,
                                                              KyrOrxHashTableWithAssoc& result) {
  (void)faces;
  (void)liveBody;
  (void)result;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons");
}

void KyrGMTessformUtilities::GetPathFaceListThrowRibbons(KyrListPtrKyrFace first,
                                                         KyrListPtrKyrFace second,
                                                         KyrLiveBody& liveBody,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrListPtrKyrFace& path) {
  (void)first;
  (void)second;
  (void)liveBody;
  (void)configuration;
  (void)path;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetPathFaceListThrowRibbons");
}

void KyrGMTessformUtilities::GetCommonCellsThroughFillets(
    int count, const KyrListPtrKyrCellManifold* const sets, KyrBody* body, int dimension,
    KyrListPtrKyrCell& cells) {
  (void)count;
  (void)sets;
  (void)body;
  (void)dimension;
  (void)cells;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetCommonCellsThroughFillets");
}

void KyrGMTessformUtilities::GetCommonJoints(const KyrListPtrKyrBoneFillet& fillets,
                                             KyrLiveBody* liveBody,
                                             KyrListPtrKyrJointFillet& joints) {
  (void)fillets;
  (void)liveBody;
  (void)joints;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetCommonJoints");
}

// Finds the face farthest from `edges` by peeling `faces` ring by ring. For a strip F1 to F4 with
// the edges on F1, the passes remove F1, F2 and F3, and F4 is left as the answer. `face` is
// written just when exactly one face remains, so the caller should set it beforehand.
void KyrGMTessformUtilities::FindExtremityFaceInRib(const KyrListPtrKyrEdge& edges,
                                                    const KyrListPtrKyrFace& faces, KyrBody* body,
                                                    KyrFace*& face) const {
  if (GetSoftwareConfiguration() == nullptr || body == nullptr || edges.Size() == 0 ||
      faces.Size() == 0)
    return;
  KyrListPtrKyrFace remaining;
  // Works on a copy, because the passes remove faces and the input list is const.
  remaining.Append(faces);
  KyrListPtrKyrFace around, front;
  GetAdjacentFaces(GetSoftwareConfiguration(), edges, body, around);
  for (KyrFace* candidate : faces)
    if (around.Locate(candidate) != 0) front.Append(candidate);
  // The walk ends when no further face is reached, as with disconnected input, or after 100 rings.
  // A list of one face does not enter the loop, so `face` keeps its value.
  for (int pass = 0; pass < 100 && front.Size() > 0 && remaining.Size() >= 2; ++pass) {
    for (KyrFace* reached : front) remaining.RemoveValue(reached);
    remaining.RemoveNulls();
    // When a ring takes the last two faces together, nothing remains and the loop ends without an
    // answer.
    if (remaining.Size() == 1) {
      face = remaining[1];
      return;
    }
    around.RemoveAll();
    GetAdjacentFaces(front, *body, around);
    front.RemoveAll();
    // Takes the next ring from `remaining`, so the walk cannot turn back to faces already removed
    // or leave the given set.
    for (KyrFace* candidate : remaining)
      if (around.Locate(candidate) != 0 && front.Locate(candidate) == 0) front.Append(candidate);
  }
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrTFOHashTable<KyrCellManifold>& manifolds) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  // Tagged manifolds are gathered first and removed after the scan, so the positions read through
  // Get(i) do not move while the loop runs.
  std::vector<KyrCellManifold*> tagged;
  for (int i = 0; i < manifolds.Size(); ++i)
    if (HasTaggedCell(manifolds.Get(i), first, second)) tagged.push_back(manifolds.Get(i));
  for (KyrCellManifold* manifold : tagged) manifolds.Remove(manifold);
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrCellManifold& manifolds) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  // Writes null in place so that size and positions hold during the loop; RemoveNulls then closes
  // the gaps. It also drops nulls that were in the list before, while a call with the test off
  // leaves them there.
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (HasTaggedCell(manifolds[i], first, second)) manifolds[i] = nullptr;
  manifolds.RemoveNulls();
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrFace& faces) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) {
    // `second` is 0 at this point, and IsTagged does not accept tag 0, so just the level read here
    // can match.
    first = GetTFOOnlyForTestLevel(kForceFilletFaceOption);
    if (first == 0) return;
  }
  for (int i = 1; i <= faces.Size(); ++i)
    if (IsTagged(faces[i], first, second)) faces[i] = nullptr;
  faces.RemoveNulls();
}

// With the test on, adds the outer loop edges of each tagged face in `cells`. With it off, the
// list is left alone, repeats included.
void KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(const KyrListPtrKyrCell& cells,
                                                                 KyrListPtrKyrEdge& edges) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  for (KyrCell* cell : cells) {
    // The dimension test has to come before the static_cast below, which does no check of its own:
    // a tagged edge or vertex must not be read as a face.
    if (!IsTagged(cell, first, second) || !IsAFace(cell)) continue;
    KyrListPtrKyrEdge outer;
    GetEdgeFromOuterLoop(static_cast<KyrFace*>(cell), outer);
    edges.Append(outer);
  }
  // Two tagged faces side by side both bring their shared edge. The clean-up covers the whole
  // list, so repeats that the caller had put in go too.
  edges.RemoveDuplicates();
}

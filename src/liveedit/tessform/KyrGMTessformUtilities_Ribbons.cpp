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
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrListTypes.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrJointFillet.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"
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
// Read only by the face overload of FilterForForceFilletTest, and only when both levels of
// kForceFilletOption are zero.
constexpr const char* kForceFilletFaceOption = "ForceFilletTestOnFaces";

using KyrGMTessformUtilitiesShared::Invalid;

// Returns whether the test is on: one non-zero level is enough, so either output may still be 0
// when the result is true. The filters below return at once on false and leave their input as it
// is.
bool ForceFilletTestLevels(int& first, int& second) {
  first = GetTFOOnlyForTestLevel(kForceFilletOption);
  second = GetTFOOnlyForTestLevel2(kForceFilletOption);
  return first != 0 || second != 0;
}

bool IsTagged(KyrCell* cell, int first, int second) {
  if (cell == nullptr || cell->GetImpl() == nullptr) return false;
  const int tag = cell->GetImpl()->GetPersistentTag();
  // The tag must be non-zero because one of the levels may be 0. With first = 12 and second = 0, a
  // cell tagged 12 matches, while an untagged cell (tag 0) would equal second and match too
  // without this test.
  return tag != 0 && (tag == first || tag == second);
}

bool HasTaggedCell(KyrCellManifold* manifold, int first, int second) {
  if (manifold == nullptr) return false;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (KyrCell* cell : cells)
    if (IsTagged(cell, first, second)) return true;
  return false;
}

// Relies on the topological dimension, 2 for a face, and not on a cast, so that a caller can
// downcast to KyrFace once this returns true.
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

// Walks the faces connected to the set and sorts them by declarative manifold. A plain face is
// itself a neighbour; a ribbon face is stepped over, and the supports on its far side become the
// neighbours. Both output lists are appended to, so what they hold on entry takes part in the
// duplicate tests on neighbours.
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
    // A face held by no cell manifold is skipped, whereas a cell manifold without a declarative
    // one counts as invalid data and throws.
    if (manifold == nullptr) continue;
    KyrDeclarativeManifold* declarative = manifold->GetDeclarativeManifold();
    if (declarative == nullptr) Invalid(__LINE__);
    KyrContextualManifold* ribbon = declarative->GetAsContextualManifold();
    if (ribbon == nullptr) {
      if (neighbours.Locate(face) == 0) neighbours.Append(face);
      continue;
    }
    KyrListPtrKyrFace supports;
    SupportFaces(*ribbon, supports);
    // A ribbon can be connected to the set without resting on it, for instance where it only ends
    // against one of the faces. Such a ribbon leads nowhere from here and is ignored.
    if (!HaveCommonElements(supports, faces)) continue;
    bool appended = false;
    for (KyrFace* support : supports) {
      if (support == nullptr) Invalid(__LINE__);
      // Locate gives a position counted from 1, and 0 when absent. Supports already listed and the
      // faces of the starting set are passed over, so the walk never leads back to its origin.
      if (neighbours.Locate(support) != 0 || faces.Locate(support) != 0) continue;
      neighbours.Append(support);
      appended = true;
    }
    // A ribbon face is recorded only if it brought in a new support. With faces = {A} and two
    // ribbon faces R1 and R2 both between A and B, R1 adds B and is listed; R2 then finds B
    // present and is not.
    if (appended) ribbonFaces.Append(face);
  }
}

void KyrGMTessformUtilities::GetNeighboorFaceHTThrowRibbons(KyrFace* face, KyrLiveBody& liveBody,
                                                            KyrFaceHashTable& neighbours,
                                                            KyrFaceHashTable& ribbonFaces) {
  if (face == nullptr) Invalid(__LINE__);
  KyrListPtrKyrFace faces, found, ribbons;
  faces.Append(face);
  // The search runs on empty local lists and not on the caller's tables. Faces already in those
  // tables therefore can't stop a ribbon from being reported, as they would if they counted as
  // known neighbours.
  GetNeighboorFaceListThrowRibbons(faces, liveBody, found, ribbons);
  for (KyrFace* neighbour : found) neighbours.Insert(neighbour);
  for (KyrFace* ribbon : ribbons) ribbonFaces.Insert(ribbon);
}

// Faces next to the set: a plain neighbour with a null association, a support on the far side
// of a ribbon with a new table (the caller's) holding the ribbon face it is reached through.
void KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons(const KyrFaceHashTable& faces,
                                                              KyrLiveBody* liveBody,
                                                              KyrOrxHashTableWithAssoc& result) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable connected;
  GetConnectedFaces(faces, *body, connected);
  // The starting faces are taken out first, so neither pass below can report one of them as a
  // plain neighbour or treat it as a ribbon to cross.
  connected.Remove(faces);
  KyrListPtrKyrFace around;
  connected.ConvertTo(around);
  // Collects the plain neighbours in a first pass over all the faces. The ribbon pass needs the
  // complete set: a support that is also a direct neighbour must keep its null association,
  // wherever it comes in the list.
  KyrFaceHashTable plain;
  for (KyrFace* face : around) {
    if (face == nullptr) Invalid(__LINE__);
    KyrDeclarativeManifold* declarative = liveBody->GetDeclarativeManifoldFromCell(face);
    // Unlike the list variant, a face without a declarative manifold is skipped here without an
    // error.
    if (declarative == nullptr || declarative->GetAsContextualManifold() != nullptr) continue;
    // An entry the caller already had for this face is kept, along with its association.
    if (result.Locate(face) == 0) result.Insert(face, nullptr);
    plain.Insert(face);
  }
  for (KyrFace* ribbonFace : around) {
    if (plain.Locate(ribbonFace)) continue;
    KyrDeclarativeManifold* declarative = liveBody->GetDeclarativeManifoldFromCell(ribbonFace);
    KyrContextualManifold* ribbon = declarative ? declarative->GetAsContextualManifold() : nullptr;
    if (ribbon == nullptr) continue;
    KyrListPtrKyrFace supports;
    SupportFaces(*ribbon, supports);
    // The ribbon must have at least one of the starting faces among its supports; otherwise its
    // other supports are not reached from the set.
    bool touches = false;
    for (KyrFace* support : supports)
      if (support && faces.Locate(support)) touches = true;
    if (!touches) continue;
    for (KyrFace* support : supports) {
      if (support == nullptr) Invalid(__LINE__);
      if (plain.Locate(support) || faces.Locate(support)) continue;
      // A ribbon manifold can have several faces and supports that this particular face doesn't
      // border. A shared edge is required so that the association names a ribbon face that really
      // touches the support.
      KyrListPtrKyrEdge common;
      GetCommonEdges(*support, *ribbonFace, common);
      if (common.Size() == 0) continue;
      auto* through = new KyrFaceHashTable;
      through->Insert(ribbonFace);
      if (result.Locate(support) == 0)
        result.Insert(support, through);
      else
        result.ReplaceAssoc(support, through);
    }
  }
}

// The faces that link A and B through ribbons: A's depression meeting B's protrusion and
// conversely, then the ribbon faces of B that lie on the first side of a joint of the bone
// fillets next to those faces.
void KyrGMTessformUtilities::GetPathFaceListThrowRibbons(KyrListPtrKyrFace first,
                                                         KyrListPtrKyrFace second,
                                                         KyrLiveBody& liveBody,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrListPtrKyrFace& path) {
  KyrBody* body = liveBody.GetBody();
  if (body == nullptr) Invalid(__LINE__);
  struct Side {
    KyrListPtrKyrFace neighbours, ribbons, depression, protrusion;
  };
  // Fills one side: neighbours and ribbons come from the ribbon walk, then the depression and
  // protrusion selections run within those faces only. The ribbon faces are part of the domain so
  // that the selection can spread across them, and the intersections with neighbours then drop
  // them from the results.
  auto select = [&](const KyrListPtrKyrFace& faces, Side& side) {
    GetNeighboorFaceListThrowRibbons(faces, liveBody, side.neighbours, side.ribbons);
    KyrListPtrKyrFace domain = side.neighbours;
    domain.Append(side.ribbons);
    KyrListPtrKyrFace depression, protrusion;
    // A failing selection reports through its status, which leaves its output as it is.
    KyrGMTessformSelectFacesBasic(body, faces, DEPRESSION, depression, domain, true,
                                  configuration);
    KyrGMTessformSelectFacesBasic(body, faces, PROTRUSION, protrusion, domain, true,
                                  configuration);
    IntersectionListAndHT(depression, KyrFaceHashTable(side.neighbours), side.depression);
    IntersectionListAndHT(protrusion, KyrFaceHashTable(side.neighbours), side.protrusion);
  };
  Side a, b;
  select(first, a);
  select(second, b);
  KyrListPtrKyrFace path1, path2;
  // A linking face must be seen in opposite ways from the two sides: in A's depression and B's
  // protrusion for path1, the reverse for path2. A face in the depression of both sides links
  // nothing.
  IntersectionListAndHT(a.depression, KyrFaceHashTable(b.protrusion), path1);
  IntersectionListAndHT(a.protrusion, KyrFaceHashTable(b.depression), path2);
  KyrListPtrKyrFace linked = path1;
  linked.Append(path2);
  KyrListPtrKyrFace around;
  // The faces around the links serve twice: to find the bone fillets next to them, and to leave
  // out ribbon faces that already lie there.
  GetConnectedFaces(linked, *body, around);

  KyrListPtrKyrDeclarativeManifold declaratives;
  for (KyrFace* face : around) {
    KyrCellManifold* manifold = face ? liveBody.GetCellManifoldFromCell(face) : nullptr;
    if (KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr)
      declaratives.Append(declarative);
  }
  // Several faces can belong to one manifold, so without this the same bone fillet would be asked
  // for its joints repeatedly.
  declaratives.RemoveDuplicates();
  // The joints at the ends of the bone fillets, each once.
  KyrListPtrKyrJointFillet joints;
  for (KyrDeclarativeManifold* declarative : declaratives) {
    KyrBoneFillet* bone = declarative->GetAsBoneFillet();
    if (!bone) continue;
    KyrListPtrKyrJointFillet own;
    bone->GetJointFillets(&liveBody, own);
    joints.Append(own);
  }
  // Two bone fillets that meet at a joint both report it.
  joints.RemoveDuplicates();

  KyrFaceHashTable near(around);
  KyrListPtrKyrFace extra;
  for (KyrFace* ribbonFace : b.ribbons) {
    if (ribbonFace == nullptr) Invalid(__LINE__);
    if (near.Locate(ribbonFace)) continue;
    KyrCellManifold* manifold = liveBody.GetCellManifoldFromCell(ribbonFace);
    for (KyrJointFillet* joint : joints) {
      if (joint == nullptr) Invalid(__LINE__);
      KyrListPtrKyrCellManifold contexts;
      KyrRawCollint sides;
      joint->GetContextManifolds(contexts, &sides);
      bool holds = false;
      // contexts and sides run in parallel, both counted from 1, and the double bound keeps the
      // index inside the shorter one. The joint qualifies only if the ribbon's manifold is one of
      // its contexts on side 1; a ribbon face without a manifold never qualifies.
      for (int i = 1; i <= contexts.Size() && i <= sides.Size(); ++i)
        if (sides[i] == 1 && manifold && contexts[i] == manifold) holds = true;
      if (holds) {
        extra.Append(ribbonFace);
        // One joint is enough; stopping here keeps the face from being appended once per matching
        // joint.
        break;
      }
    }
  }
  if (path1.Size() == 0 && path2.Size() == 0 && extra.Size() == 0) return;
  // The result is added behind whatever path already holds: path1, then path2, then the ribbon
  // faces.
  path.Append(path1);
  path.Append(path2);
  path.Append(extra);
}

// The cells of `dimension` common to all the sets, each set widened by the bone and joint
// fillets around it that the other sets (from the second on) do not own.
void KyrGMTessformUtilities::GetCommonCellsThroughFillets(
    int count, const KyrListPtrKyrCellManifold* const sets, KyrBody* body, int dimension,
    KyrListPtrKyrCell& cells) {
  // Cleared before the argument test, so a count of zero or a null array gives an empty list and
  // not the caller's old content.
  cells.RemoveAll();
  if (count <= 0 || sets == nullptr) return;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  KyrListPtrKyrDeclarativeManifold excluded;
  // Starts at 1: the manifolds of sets[0] are not excluded, so a fillet owned by the first set
  // alone can still widen the others.
  for (int i = 1; i < count; ++i) GetDeclManifolds(sets[i], excluded);
  excluded.RemoveDuplicates();
  // Collects the cells of a set together with those of the bone and joint fillets in its
  // neighbourhood. The exclusion applies only to the added fillets; the set's own cells are taken
  // in full. Duplicates go at the end, since an added fillet may also belong to the set.
  auto widen = [&](const KyrListPtrKyrCellManifold& set, KyrListPtrKyrCell& widened) {
    KyrListPtrKyrCellManifold around;
    GetCellManifoldsNeighbourhood(set, liveBody, 0, around);
    KyrListPtrKyrDeclarativeManifold declaratives;
    GetDeclManifolds(around, declaratives);
    KyrListPtrKyrCellManifold added;
    for (KyrDeclarativeManifold* declarative : declaratives) {
      if (!declarative || excluded.Locate(declarative) != 0) continue;
      if (!declarative->GetAsBoneFillet() && !declarative->GetAsJointFillet()) continue;
      declarative->GetCellManifolds(added);
    }
    GetAllCells(set, widened, dimension);
    KyrListPtrKyrCell more;
    GetAllCells(added, more, dimension);
    widened.Append(more);
    widened.RemoveDuplicates();
  };
  KyrListPtrKyrCell reference;
  widen(sets[0], reference);
  // With a single set there is nothing to intersect, and its widened cells are the answer.
  if (count == 1) {
    cells = reference;
    return;
  }
  for (int i = 1; i < count; ++i) {
    KyrListPtrKyrCell widened;
    widen(sets[i], widened);
    Intersection(reference, widened, cells);
    if (cells.Size() == 0) return;
    // Each round narrows the reference, so three sets give (S0 ∩ S1) ∩ S2. An empty intermediate
    // result ends the loop early, as no later set could add to it.
    reference = cells;
  }
}

// Keeps a running intersection: the first fillet's joints seed it, and each further fillet keeps
// those it also has, in the first fillet's order. No fillets give no joints; a single one gives
// all its own. The result is appended to joints.
void KyrGMTessformUtilities::GetCommonJoints(const KyrListPtrKyrBoneFillet& fillets,
                                             KyrLiveBody* liveBody,
                                             KyrListPtrKyrJointFillet& joints) {
  if (liveBody == nullptr) Invalid(__LINE__);
  KyrListPtrKyrJointFillet running;
  for (int i = 1; i <= fillets.Size(); ++i) {
    KyrBoneFillet* bone = fillets[i];
    if (bone == nullptr) Invalid(__LINE__);
    KyrListPtrKyrJointFillet own;
    bone->GetJointFillets(liveBody, own);
    if (i == 1) {
      running = own;
      continue;
    }
    KyrListPtrKyrJointFillet kept;
    for (KyrJointFillet* joint : running)
      if (own.Locate(joint) != 0) kept.Append(joint);
    running = kept;
  }
  joints.Append(running);
}

// Peels the rib layer by layer from the given edges and returns the last face left. For a strip
// F1-F2-F3-F4 with the edges on F1, the passes remove F1, F2 and F3, and F4 is the extremity. In
// all other outcomes, face keeps the value it had on entry.
void KyrGMTessformUtilities::FindExtremityFaceInRib(const KyrListPtrKyrEdge& edges,
                                                    const KyrListPtrKyrFace& faces, KyrBody* body,
                                                    KyrFace*& face) const {
  if (GetSoftwareConfiguration() == nullptr || body == nullptr || edges.Size() == 0 ||
      faces.Size() == 0)
    return;
  KyrListPtrKyrFace remaining;
  remaining.Append(faces);
  KyrListPtrKyrFace around, front;
  GetAdjacentFaces(GetSoftwareConfiguration(), edges, body, around);
  for (KyrFace* candidate : faces)
    if (around.Locate(candidate) != 0) front.Append(candidate);
  // The walk also ends when no remaining face touches the front, or when the last layer holds
  // several faces and leaves none over. The pass limit bounds it in any case.
  for (int pass = 0; pass < 100 && front.Size() > 0 && remaining.Size() >= 2; ++pass) {
    for (KyrFace* reached : front) remaining.RemoveValue(reached);
    remaining.RemoveNulls();
    if (remaining.Size() == 1) {
      face = remaining[1];
      return;
    }
    // Emptied so that the next front is built only from faces next to the current one, not from
    // those of earlier passes.
    around.RemoveAll();
    GetAdjacentFaces(front, *body, around);
    front.RemoveAll();
    for (KyrFace* candidate : remaining)
      if (around.Locate(candidate) != 0 && front.Locate(candidate) == 0) front.Append(candidate);
  }
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrTFOHashTable<KyrCellManifold>& manifolds) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  // Removal waits until the scan is over, because removing an entry while walking the table by
  // index could move others past the loop.
  std::vector<KyrCellManifold*> tagged;
  for (int i = 0; i < manifolds.Size(); ++i)
    if (HasTaggedCell(manifolds.Get(i), first, second)) tagged.push_back(manifolds.Get(i));
  for (KyrCellManifold* manifold : tagged) manifolds.Remove(manifold);
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrCellManifold& manifolds) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  // Matches are set to null and removed together afterwards, so the indices stay valid during the
  // loop. Null entries already in the list go too, but only when the test is on.
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (HasTaggedCell(manifolds[i], first, second)) manifolds[i] = nullptr;
  manifolds.RemoveNulls();
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrFace& faces) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) {
    // Reached only with both levels at zero, so second stays 0 here and only the first level of
    // the face option can match.
    first = GetTFOOnlyForTestLevel(kForceFilletFaceOption);
    if (first == 0) return;
  }
  for (int i = 1; i <= faces.Size(); ++i)
    if (IsTagged(faces[i], first, second)) faces[i] = nullptr;
  faces.RemoveNulls();
}

void KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(const KyrListPtrKyrCell& cells,
                                                                 KyrListPtrKyrEdge& edges) {
  int first = 0, second = 0;
  if (!ForceFilletTestLevels(first, second)) return;
  for (KyrCell* cell : cells) {
    // The tag test comes first because it also rejects null cells and cells without
    // implementation. The face test then justifies the static_cast below.
    if (!IsTagged(cell, first, second) || !IsAFace(cell)) continue;
    KyrListPtrKyrEdge outer;
    GetEdgeFromOuterLoop(static_cast<KyrFace*>(cell), outer);
    edges.Append(outer);
  }
  // Two tagged faces side by side both bring their shared edge, and an edge may already be in the
  // caller's list. Duplicates the caller passed in are removed as well.
  edges.RemoveDuplicates();
}

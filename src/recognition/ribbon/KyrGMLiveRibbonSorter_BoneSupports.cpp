// KyrGMLiveRibbonSorter: bone support faces.
//
// The supports of a ribbon come from those its pieces carry, less the ribbon's own faces and,
// at newer levels, less the supports that a signature piece touches only along part of a smooth
// run of edges. The fillet support sider sides them at newer levels; older levels merge smooth
// skins of supports until two remain.

#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletSupportSider.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The value is too large for a positive 32-bit int, so the cast makes it negative: -2147467259.
// Success is 0 in the methods below.
constexpr int kFail = static_cast<int>(0x80004005);

// The two support lists of a fillet or chamfer ribbon piece; false for another seed.
bool SupportsOf(KyrDRepSeed* seed, KyrListPtrKyrFace& supports1, KyrListPtrKyrFace& supports2) {
  // A false return leaves both lists as they were, and callers skip such a seed.
  if (seed == nullptr) return false;
  if (KyrGMLiveFilletRibbonPiece* fillet = seed->GetAsFilletRibbonPiece()) {
    fillet->GetSupportFaces(supports1, supports2);
    return true;
  }
  if (KyrGMLiveChamferRibbonPiece* chamfer = seed->GetAsChamferRibbonPiece()) {
    chamfer->GetSupports(supports1, supports2);
    return true;
  }
  return false;
}

}  // namespace

// Fills the two support sides of the ribbon made of pieces. At the levels that use the sider the
// result is 0. At older ones it is kFail when a listed support is found in no skin, and the sides
// are still filled from the skins as they stand.
int KyrGMLiveRibbonSorter::ComputeBoneSupports(const KyrListPtrKyrDRepSeed& pieces,
                                               KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2) {
  const int level = Level();
  KyrListPtrKyrFace ribbonFaces;
  // Collected first because a piece may list a face of another piece as its support. Such a face
  // lies inside the ribbon and must not bound it.
  KyrDRepSeed::GetAllReps(pieces, ribbonFaces);
  KyrListPtrKyrFace candidates, signatureFaces;
  KyrListPtrKyrEdge signatureEdges;
  for (KyrDRepSeed* seed : pieces) {
    KyrListPtrKyrFace supports[2];
    if (!SupportsOf(seed, supports[0], supports[1])) continue;
    // Holds the supports of this piece from both its lists, each face once. It feeds the common
    // candidates and also limits signatureEdges to edges between the piece and its own supports.
    KyrListPtrKyrFace own;
    for (int s = 0; s < 2; ++s)
      for (KyrFace* face : supports[s])
        if (face != nullptr && !ribbonFaces.Locate(face) && !own.Locate(face)) own.Append(face);
    for (KyrFace* face : own)
      if (!candidates.Locate(face)) candidates.Append(face);
    KyrGMLiveFilletRibbonPiece* fillet = seed->GetAsFilletRibbonPiece();
    if (fillet != nullptr && (fillet->GetSignature() == 1 || fillet->GetSignature() == 2)) {
      KyrListPtrKyrFace faces;
      fillet->GetRep(faces);
      signatureFaces.Append(faces);
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetCommonBoundingEdges(own, faces, edges);
      signatureEdges.Append(edges);
    }
  }

  // Consistency: a support met along only part of a smooth run of edges is no support, unless
  // the rest of the run is negligible.
  if (level >= KyrOrxVersionLevel_FilletRecog_SupportConsistency1) {
    KyrListPtrKyrEdge uniqueEdges;
    for (KyrEdge* edge : signatureEdges)
      if (!uniqueEdges.Locate(edge)) uniqueEdges.Append(edge);
    // A rejected candidate is replaced by null in place, so the positions do not move during the
    // loop. RemoveNulls closes the gaps once it has ended.
    for (int c = 1; c <= candidates.Size(); ++c) {
      KyrListPtrKyrFace single;
      single.Append(candidates[c]);
      KyrListPtrKyrEdge common, smooth;
      // This takes the edges with the faces of all signature pieces, including pieces that do not
      // list the candidate as a support. Such edges are missing from uniqueEdges, and that is how
      // a partly supported run shows up below.
      KyrGMTessformUtilities::GetCommonBoundingEdges(single, signatureFaces, common);
      // A run can be partly shared only if it has at least two edges.
      if (common.Size() < 2) continue;
      KyrGMTessformUtilities::GetEdgesMatchingContinuity(_Config, _Body, common, 2, smooth,
                                                         nullptr);
      KyrListPtrListPOfKyrEdge groups;
      KyrGMTessformUtilities::GetGroupsOfSmoothConnexEdges(_Config, _Body, smooth, groups);
      for (KyrListPtrKyrEdge* group : groups) {
        if (group == nullptr) continue;
        KyrListPtrKyrEdge rest;
        int shared = 0;
        for (KyrEdge* edge : *group)
          if (uniqueEdges.Locate(edge))
            ++shared;
          else
            rest.Append(edge);
        // With 3 edges in the run and 2 of them in uniqueEdges, shared is 2 and rest holds 1, so
        // the run is partial and rest is measured. Counts of 0 or 3 are consistent, and the next
        // run is looked at.
        if (shared == 0 || shared == group->Size()) continue;
        // The first such run decides.
        if (!KyrGMLiveFilletUtilities::IsMicroSetOfEdges(_Config, _Factory, rest))
          candidates[c] = nullptr;
        break;
      }
      for (KyrListPtrKyrEdge* group : groups) delete group;
    }
    candidates.RemoveNulls();
  }

  // Newer levels leave the method here, so the skins and AssignSkinsToSides serve just the older
  // ones.
  if (level >= KyrOrxVersionLevel_FilletRecog_BoneSupportSiding) {
    SideSupportFaces(candidates, pieces, side1, side2);
    return 0;
  }

  // Older siding: smooth skins of the candidates, merged along each support list of a piece.
  KyrListPtrListPOfKyrFace skins;
  if (level < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    TopologicalBasic::GetSmoothSkins(_Config, _Factory, candidates, _Body, skins);
  } else {
    double angle = Tolerance().GetAngleTolerance();
    KyrGMTessformUtilities::GetSmoothSkinsWithAnglePropagation(_Config, _Factory, candidates, _Body,
                                                               angle, skins);
  }
  const bool sheetBody = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  int status = 0;
  for (KyrDRepSeed* seed : pieces) {
    KyrListPtrKyrFace supports[2];
    if (!SupportsOf(seed, supports[0], supports[1])) continue;
    for (int s = 0; s < 2; ++s) {
      // A list with a single support has nothing to join.
      if (supports[s].Size() <= 1) continue;
      // Remembers the skin of the first support found in this list, into which the others are
      // merged. Skin positions start at 1, so 0 means none yet.
      int first = 0;
      for (KyrFace* face : supports[s]) {
        int index = 0, position = 0;
        // The failure is kept in status, and from then on no more skins are merged, though the
        // scan goes on to its end.
        if (!KyrGMTessformUtilities::LocateFace(face, skins, index, position)) {
          status = kFail;
          continue;
        }
        if (status != 0) continue;
        if (first == 0) {
          first = index;
          continue;
        }
        if (index == first || skins[index] == nullptr || skins[first] == nullptr) continue;
        // For sheet bodies, a skin that also holds a face of the opposite support list is not
        // merged, because the union would bring both sides of the fillet into one skin.
        if (sheetBody &&
            (KyrGMTessformUtilities::HaveCommonElements(*skins[first], supports[1 - s]) ||
             KyrGMTessformUtilities::HaveCommonElements(*skins[index], supports[1 - s])))
          continue;
        // The absorbed skin is freed and its slot set to null, not removed, so the positions of
        // the other skins stay valid while the pieces are scanned. RemoveNulls runs after the last
        // piece.
        skins[first]->Append(*skins[index]);
        delete skins[index];
        skins[index] = nullptr;
      }
    }
  }
  skins.RemoveNulls();
  AssignSkinsToSides(pieces, skins, side1, side2);
  for (KyrListPtrKyrFace* skin : skins) delete skin;
  return status;
}

// Supports adjacent to the ribbon are sided by the sider, and the remote ones are then placed by
// what faces them across a piece. Results are appended to side1 and side2 without clearing them. A
// remote support with no clear evidence goes to neither side.
void KyrGMLiveRibbonSorter::SideSupportFaces(const KyrListPtrKyrFace& candidates,
                                             const KyrListPtrKyrDRepSeed& pieces,
                                             KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2) {
  KyrListPtrKyrFace ribbonFaces;
  KyrDRepSeed::GetAllReps(pieces, ribbonFaces);
  KyrRawCollint kinds;
  // One kind per ribbon face, in the same order, with 0 for a face not owned by a fillet piece.
  // The sider receives both lists, so they must keep the same length.
  for (KyrFace* face : ribbonFaces) {
    KyrDRepSeed* owner = KyrDRepSeed::Locate(face, pieces);
    KyrGMLiveFilletRibbonPiece* piece = owner ? owner->GetAsFilletRibbonPiece() : nullptr;
    int kind = 0;
    if (piece != nullptr) {
      KyrGMLiveFilletRadiusData radii;
      piece->GetRadiusData(radii);
      kind = static_cast<int>(radii.GetIsoParameter());
    }
    kinds.Append(kind);
  }
  KyrListPtrKyrFace around, adjacent, remote;
  if (_Body != nullptr) KyrGMTessformUtilities::GetAdjacentFaces(ribbonFaces, *_Body, around);
  // Without a body, around is empty and all the candidates count as remote.
  for (KyrFace* face : candidates) {
    if (face == nullptr) continue;
    (around.Locate(face) ? adjacent : remote).Append(face);
  }
  KyrListPtrKyrFace sided[2];
  {
    KyrGMFilletSupportSider sider(_Body, _Factory, _Config, adjacent, ribbonFaces, &kinds);
    sider.SetFilletPieces(pieces);
    sider.Run();
    sider.GetSidedSupportFaces(sided);
  }
  // The sider's lists are copied to the outputs while sided itself stays unchanged, since it is
  // the reference for the remote supports below.
  side1.Append(sided[0]);
  side2.Append(sided[1]);

  // A remote support goes to the side opposite to the adjacent supports facing it across a
  // piece, when they all lie on one side.
  std::vector<KyrListPtrKyrFace> opposite(remote.Size() + 1);
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    KyrListPtrKyrFace supports[2];
    piece->GetSupportFaces(supports[0], supports[1]);
    for (int s = 0; s < 2; ++s)
      for (KyrFace* face : supports[s]) {
        // Locate gives a position from 1, or 0 when the face is not remote. That is why opposite
        // has one slot more than remote and slot 0 is unused.
        const int k = remote.Locate(face);
        if (k == 0) continue;
        // Just the adjacent supports count as evidence, because they are the ones that were given
        // to the sider.
        for (KyrFace* other : supports[1 - s])
          if (adjacent.Locate(other) && !opposite[k].Locate(other)) opposite[k].Append(other);
      }
  }
  for (int k = 1; k <= remote.Size(); ++k) {
    if (opposite[k].Size() == 0) continue;
    // If a remote support faces F and G and both are in sided[0] and not in sided[1], it goes to
    // side2. If F is on one side and G on the other, or a facing support is on both or on neither,
    // the remote one is not placed.
    bool allIn1 = true, allIn2 = true, anyIn1 = false, anyIn2 = false;
    for (KyrFace* face : opposite[k]) {
      const bool in1 = sided[0].Locate(face) != 0;
      const bool in2 = sided[1].Locate(face) != 0;
      allIn1 = allIn1 && in1;
      allIn2 = allIn2 && in2;
      anyIn1 = anyIn1 || in1;
      anyIn2 = anyIn2 || in2;
    }
    if (allIn1 && !anyIn2)
      side2.Append(remote[k]);
    else if (allIn2 && !anyIn1)
      side1.Append(remote[k]);
  }
}

// Reduces the skins to at most two and gives one to each side. Both sides are emptied first and
// stay empty when three or more skins remain, which returns kFail. The caller's skins are read and
// not changed, so the caller still has to free them.
int KyrGMLiveRibbonSorter::AssignSkinsToSides(const KyrListPtrKyrDRepSeed& pieces,
                                              KyrListPtrListPOfKyrFace& skins,
                                              KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2) {
  side1.RemoveAll();
  side2.RemoveAll();
  const int n = skins.Size();
  // One or two skins need no merging and go to the sides in list order. No skin at all gives two
  // empty sides and still returns 0.
  if (n < 3) {
    if (n >= 1 && skins[1] != nullptr) side1.Append(*skins[1]);
    if (n >= 2 && skins[2] != nullptr) side2.Append(*skins[2]);
    return 0;
  }
  const int level = Level();
  const bool sheetBody = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;

  // First phase: skins facing each other across a piece are incompatible.
  std::vector<std::vector<char>> compatible(n + 1, std::vector<char>(n + 1, 1));
  // Stays 1 for a skin that faces no other across a piece. Sheet bodies use it to hold back skins
  // without such evidence.
  std::vector<char> free(n + 1, 1);
  const int key = KyrGiveUniqueAttributeKey();
  // Each face is marked with the position of its skin, so the skin of a support is read from the
  // face instead of being searched for in every list.
  for (int i = 1; i <= n; ++i)
    if (skins[i] != nullptr) AssignFaceToIntAttribute(key, *skins[i], i);
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    KyrListPtrKyrFace supports[2];
    piece->GetSupportFaces(supports[0], supports[1]);
    for (KyrFace* a : supports[0]) {
      int i = 0;
      // An unmarked face belongs to no skin and is passed over. The range check keeps the value
      // usable as an index in the tables.
      if (!GetIntAttribute(a, key, i) || i < 1 || i > n) continue;
      for (KyrFace* b : supports[1]) {
        int j = 0;
        if (!GetIntAttribute(b, key, j) || j < 1 || j > n) continue;
        // Both orders are written, so later tests may ask for the pair either way round.
        compatible[i][j] = compatible[j][i] = 0;
        free[i] = free[j] = 0;
      }
    }
  }
  // The marks served the loop above alone and are taken off the faces before the merging starts.
  RemoveFaceAttributes(key, nullptr);

  // Merge: a skin takes the later skins compatible with it, when they are compatible together.
  // `origins[w]` keeps the first-phase skins each working skin holds.
  std::vector<KyrListPtrKyrFace*> working(n + 1, nullptr);
  std::vector<std::vector<int>> origins(n + 1);
  for (int i = 1; i <= n; ++i) {
    // The merging works on copies, which this method frees itself.
    if (skins[i] != nullptr) working[i] = new KyrListPtrKyrFace(*skins[i]);
    origins[i].push_back(i);
  }
  for (int i = 1; i <= n; ++i) {
    if (working[i] == nullptr) continue;
    std::vector<int> chosen;
    // If skin 1 faces 2 and 2 faces 3, skin 1 skips 2 and takes 3. That leaves {1, 3} and {2}, one
    // for each side.
    for (int j = i + 1; j <= n; ++j) {
      if (working[j] == nullptr || !compatible[i][j]) continue;
      // Being compatible may just mean that nothing was learned about a skin. For sheet bodies
      // both skins must have faced some other skin before they can merge.
      if (sheetBody && (free[i] != 0 || free[j] != 0)) continue;
      chosen.push_back(j);
    }
    // It is all or nothing: if 1 could take 2 and 3 but these face each other, 1 takes neither,
    // since choosing one would be arbitrary.
    bool together = true;
    for (size_t a = 0; a < chosen.size() && together; ++a)
      for (size_t b = a + 1; b < chosen.size() && together; ++b)
        if (!compatible[chosen[a]][chosen[b]]) together = false;
    if (!together) continue;
    for (int j : chosen) {
      working[i]->Append(*working[j]);
      origins[i].insert(origins[i].end(), origins[j].begin(), origins[j].end());
      delete working[j];
      working[j] = nullptr;
    }
  }
  // From here the skins count from 0, unlike the lists above. restOrigins keeps their first-phase
  // numbers, which still count from 1.
  std::vector<KyrListPtrKyrFace*> rest;
  std::vector<std::vector<int>> restOrigins;
  for (int i = 1; i <= n; ++i)
    if (working[i] != nullptr) {
      rest.push_back(working[i]);
      restOrigins.push_back(origins[i]);
    }

  int status = 0;
  if (rest.size() >= 3) {
    // Second phase: skins joined by a border run of the pieces from one contact to another.
    const size_t m = rest.size();
    std::vector<std::vector<char>> compatible2(m, std::vector<char>(m, 1));
    // Two merged skins are incompatible as soon as one pair of their first-phase skins is. If {1,
    // 3} is set against {2} and 2 faces 3, the pair is excluded.
    for (size_t a = 0; a < m; ++a)
      for (size_t b = 0; b < m; ++b)
        for (int i : restOrigins[a])
          for (int j : restOrigins[b])
            if (!compatible[i][j]) compatible2[a][b] = 0;
    std::vector<KyrListPtrKyrVertex> ends(m);
    KyrListPtrKyrEdge contacts;
    for (size_t k = 0; k < m; ++k) {
      // Gathers the faces of the pieces that rest on skin k. SupportsOf also accepts chamfer
      // pieces, whereas the first phase looks at fillet pieces alone.
      KyrListPtrKyrFace touchingFaces;
      for (KyrDRepSeed* seed : pieces) {
        KyrListPtrKyrFace supports[2];
        if (!SupportsOf(seed, supports[0], supports[1])) continue;
        if (KyrGMTessformUtilities::HaveCommonElements(supports[0], *rest[k]) ||
            KyrGMTessformUtilities::HaveCommonElements(supports[1], *rest[k]))
          seed->GetRep(touchingFaces);
      }
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetCommonBoundingEdges(touchingFaces, *rest[k], edges);
      KyrListPtrListPOfKyrEdge groups;
      if (_Body != nullptr) KyrGMTessformUtilities::GetGroupsOfConnexEdges(edges, *_Body, groups);
      for (KyrListPtrKyrEdge* group : groups) {
        KyrListPtrKyrEdge ordered;
        KyrVertex* start = nullptr;
        KyrVertex* end = nullptr;
        KyrGMTessformUtilities::OrderPseudoWireEdges(*group, ordered, &start, &end, nullptr);
        contacts.Append(*group);
        // The end vertices of each contact chain are kept for the skin, since a border run that
        // joins two skins is recognised by its ends.
        if (start != nullptr) ends[k].Append(start);
        if (end != nullptr) ends[k].Append(end);
        delete group;
      }
    }
    KyrListPtrKyrFace allFaces;
    KyrDRepSeed::GetAllReps(pieces, allFaces);
    KyrListPtrKyrEdge borders, free2;
    KyrGMTessformUtilities::GetBorders(allFaces, borders, nullptr, 0, nullptr);
    // What remains of the ribbon border touches no skin. Its connected runs lead from one contact
    // to the next.
    for (KyrEdge* edge : borders)
      if (!contacts.Locate(edge)) free2.Append(edge);
    KyrListPtrListPOfKyrEdge groups;
    if (_Body != nullptr) KyrGMTessformUtilities::GetGroupsOfConnexEdges(free2, *_Body, groups);
    const bool newer = level >= KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition;
    for (KyrListPtrKyrEdge* group : groups) {
      KyrListPtrKyrEdge ordered;
      KyrVertex* a = nullptr;
      KyrVertex* b = nullptr;
      const long ordering =
          KyrGMTessformUtilities::OrderPseudoWireEdges(*group, ordered, &a, &b, nullptr);
      // Only the end vertices a and b are used from here on, so the group is freed before the
      // tests that may skip the run.
      delete group;
      if (ordering < 0 || a == nullptr || b == nullptr) continue;
      int p = -1, q = -1;
      // Finds the first skin with a contact ending at a and the first with one ending at b. A run
      // from an end of skin 0 to an end of skin 2 gives p = 0 and q = 2, and skin 0 takes skin 2
      // if they are compatible.
      for (size_t k = 0; k < m && (p < 0 || q < 0); ++k) {
        if (rest[k] == nullptr) continue;
        if (p < 0 && ends[k].Locate(a)) p = static_cast<int>(k);
        if (q < 0 && ends[k].Locate(b)) q = static_cast<int>(k);
      }
      if (p < 0 || q < 0 || p == q || !compatible2[p][q]) continue;
      rest[p]->Append(*rest[q]);
      delete rest[q];
      rest[q] = nullptr;
      // The ends move to the merged skin, so that a later run arriving at an end of q finds p.
      ends[p].Append(ends[q]);
      ends[q].RemoveAll();
      // At newer levels p also takes over what q was incompatible with. If q = 2 excludes skin 1,
      // skin 0 excludes it too after the merge, and a later run cannot join them.
      if (newer)
        for (size_t k = 0; k < m; ++k)
          if (!compatible2[q][k]) compatible2[p][k] = compatible2[k][p] = 0;
    }
    std::vector<KyrListPtrKyrFace*> kept;
    for (KyrListPtrKyrFace* skin : rest)
      if (skin != nullptr) kept.push_back(skin);
    rest.swap(kept);
    // More than two skins cannot be shared between two sides. The failure keeps the copy below
    // from running.
    if (rest.size() >= 3) status = kFail;
  }
  if (status == 0) {
    if (rest.size() >= 1) side1.Append(*rest[0]);
    if (rest.size() >= 2) side2.Append(*rest[1]);
  }
  // The working copies are freed on success and on failure alike; the sides hold their own lists
  // of the faces.
  for (KyrListPtrKyrFace* skin : rest) delete skin;
  return status;
}

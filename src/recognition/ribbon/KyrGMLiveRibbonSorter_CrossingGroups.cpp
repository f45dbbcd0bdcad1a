// KyrGMLiveRibbonSorter: crossing edge groups and the faces across a kept crossing.
//
// The crossing edges of a bone are grouped by connection, sharp border edges that only continue
// a crossing are cut away, and each group is extended along the bone's track edges up to the
// vertices that lie on both sides. For a kept crossing, the piece faces across its edges are
// paired with the bone faces next to them, which the crossing test records on the pieces.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The edges of `edges` that are in `among`, in order.
KyrListPtrKyrEdge Common(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& among) {
  KyrListPtrKyrEdge common;
  for (KyrEdge* edge : edges)
    if (edge != nullptr && among.Locate(edge)) common.Append(edge);
  return common;
}

// Appends the edges of `others` that `edges` does not hold yet.
void AppendNew(KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& others) {
  for (KyrEdge* edge : others)
    if (edge != nullptr && !edges.Locate(edge)) edges.Append(edge);
}

// Whether `edges` form one connected group in `body` (false for none).
bool OneGroup(const KyrListPtrKyrEdge& edges, KyrBody& body) {
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(edges, body, groups);
  const bool one = groups.Size() == 1;
  for (KyrListPtrKyrEdge* group : groups) delete group;
  return one;
}

// The faces bounded by `edge` in `body`.
KyrListPtrKyrFace Bounded(KyrEdge* edge, KyrBody* body) {
  KyrListPtrKyrFace faces;
  TopologicalBasic::GetBnddFaces(edge, body, faces);
  return faces;
}

// Both ends of `edges` taken as one chain (null for none).
void Ends(const KyrListPtrKyrEdge& edges, KyrVertex*& end1, KyrVertex*& end2) {
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : edges) cells.Append(edge);
  end1 = end2 = nullptr;
  KyrPersistentUtilities::FindPseudoWireExtremities(cells, end1, end2);
}

// The parameter along the fillet of `vertex` (an end of `edge`) on `face`: its v for direction 1,
// its u for direction 2; false when it cannot be found.
bool AlongFillet(KyrSoftwareConfiguration* configuration, KyrFace* face, int direction,
                 KyrVertex* vertex, KyrCell* edge, double& t) {
  KyrSurParam parameter;
  if (KyrGMLiveFilletUtilities::GetVertexPositionOnFace(
          configuration, vertex, dynamic_cast<KyrEdge*>(edge), face, parameter) != 0)
    return false;
  t = direction == 1 ? parameter.GetV() : parameter.GetU();
  return true;
}

// Whether a crossing part chained to a sharp part at one vertex p1 is cut back to the crossing
// part on the bone face `face`: when the crossing part is shorter along the fillet than the
// sharp part, or the crossing's end edge at p1 runs back over p1 (p1 between the crossing's far
// end and that edge's other vertex); also when a position cannot be found.
bool CutsCrossing(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrFace* face,
                  int direction, const KyrListPtrKyrEdge& crossingPart,
                  const KyrListPtrKyrEdge& sharpPart) {
  KyrListPtrKyrCell crossingCells, sharpCells;
  for (KyrEdge* edge : crossingPart) crossingCells.Append(edge);
  for (KyrEdge* edge : sharpPart) sharpCells.Append(edge);
  KyrVertex *c0 = nullptr, *c1 = nullptr, *s0 = nullptr, *s1 = nullptr;
  KyrCell *ce0 = nullptr, *ce1 = nullptr, *se0 = nullptr, *se1 = nullptr;
  KyrPersistentUtilities::FindPseudoWireExtremities(crossingCells, c0, c1, nullptr, &ce0, &ce1);
  KyrPersistentUtilities::FindPseudoWireExtremities(sharpCells, s0, s1, nullptr, &se0, &se1);
  if (!ce0 || !ce1 || !se0 || !se1) return true;
  const bool joinedAtStart = c0 == s0 || c0 == s1;
  KyrVertex* p1 = joinedAtStart ? c0 : c1;
  KyrVertex* p0 = joinedAtStart ? c1 : c0;
  KyrCell* joinEdge = joinedAtStart ? ce0 : ce1;
  KyrCell* farEdge = joinedAtStart ? ce1 : ce0;
  KyrVertex* p2 = s0 == p1 ? s1 : s0;
  KyrCell* sharpFarEdge = s0 == p1 ? se1 : se0;
  double t0 = 0.0, t1 = 0.0, t2 = 0.0;
  if (!AlongFillet(configuration, face, direction, p0, farEdge, t0) ||
      !AlongFillet(configuration, face, direction, p1, joinEdge, t1) ||
      !AlongFillet(configuration, face, direction, p2, sharpFarEdge, t2))
    return true;
  KyrToleranceError(factory->GetTolerance());
  const double r = factory->GetTolerance().GetResolution();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  auto epsilon = [&](double a, double b) {
    return std::max(std::fabs(a), std::fabs(b)) * relative + r;
  };
  const double crossingLength = std::fabs(t0 - t1), sharpLength = std::fabs(t2 - t1);
  if (crossingLength < sharpLength - epsilon(crossingLength, sharpLength)) return true;
  // The crossing's end edge at p1 and its other vertex p3.
  auto* end = dynamic_cast<KyrEdge*>(joinEdge);
  KyrVertex *a = nullptr, *b = nullptr;
  if (end) end->GetVertices(&a, &b);
  KyrVertex* p3 = a == p1 ? b : b == p1 ? a : nullptr;
  double t3 = 0.0;
  if (!p3 || !AlongFillet(configuration, face, direction, p3, joinEdge, t3)) return true;
  const double d10 = t1 - t0, d31 = t3 - t1;
  const double e1 = epsilon(t1, t0), e3 = epsilon(t3, t1);
  return (d10 > e1 && d31 > e3) || (-d10 > e1 && -d31 > e3);
}

// Whether the unknown group `faces` (whose cross faces are listed parallel to `allFaces` in
// `adjacent`) is a tri-bone end at `key` with `partner`, by the memo of crossings: an entry of
// the same key and partner is a match; one of the same key and another partner is consumed (its
// seeds go to `reported`, each fillet ribbon piece among them receiving its face list as
// crossing faces) and the group is then no tri-bone end; without either, a new entry records the
// group's touching pieces and their face lists.
// The memo is the sorter's four parallel lists.
struct CrossingMemo {
  KyrListPtrKyrFace& keys;
  KyrListPtrKyrFace& partners;
  KyrListPtrListPOfKyrDRepSeed& seeds;
  KyrListPtrOf<KyrListPtrListPOfKyrFace>& faceLists;
};

bool IsTriBoneEnd(CrossingMemo memo, KyrFace* key, KyrFace* partner,
                  const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& allFaces,
                  const std::vector<KyrListPtrKyrFace>& adjacent,
                  const KyrListPtrKyrDRepSeed& touching, KyrListPtrListPOfKyrDRepSeed& reported) {
  bool triBoneEnd = true, matched = false, consumed = false;
  for (int m = 1; m <= memo.keys.Size();) {
    if (memo.keys[m] != key) {
      ++m;
      continue;
    }
    if (memo.partners[m] == partner) {
      matched = true;
      ++m;
      continue;
    }
    KyrListPtrKyrDRepSeed* seeds = memo.seeds[m];
    KyrListPtrListPOfKyrFace* lists = memo.faceLists[m];
    if (seeds != nullptr) {
      for (int i = 1; i <= seeds->Size(); ++i) {
        KyrGMLiveFilletRibbonPiece* piece =
            (*seeds)[i] != nullptr ? (*seeds)[i]->GetAsFilletRibbonPiece() : nullptr;
        if (piece != nullptr && lists != nullptr && i <= lists->Size() && (*lists)[i] != nullptr)
          piece->AddCrossingFaces(*(*lists)[i]);
      }
      reported.Append(seeds);
    }
    if (lists != nullptr) {
      for (KyrListPtrKyrFace* list : *lists) delete list;
      delete lists;
    }
    memo.keys.RemovePosition(m);
    memo.partners.RemovePosition(m);
    memo.seeds.RemovePosition(m);
    memo.faceLists.RemovePosition(m);
    consumed = true;
    triBoneEnd = false;
  }
  if (!matched && !consumed) {
    auto* seeds = new KyrListPtrKyrDRepSeed;
    auto* lists = new KyrListPtrListPOfKyrFace;
    for (KyrFace* face : faces) {
      seeds->Append(KyrDRepSeed::Locate(face, touching));
      const int k = allFaces.Locate(face);
      lists->Append(new KyrListPtrKyrFace(k > 0 ? adjacent[static_cast<size_t>(k - 1)]
                                                : KyrListPtrKyrFace()));
    }
    memo.keys.Append(key);
    memo.partners.Append(partner);
    memo.seeds.Append(seeds);
    memo.faceLists.Append(lists);
  }
  return triBoneEnd;
}

}  // namespace

void KyrGMLiveRibbonSorter::GroupCrossingEdges(
    KyrFilletBoneData* bone, const KyrListPtrKyrEdge& crossing, const KyrListPtrKyrEdge& sharp,
    const KyrListPtrKyrEdge sidedTrack[2], const KyrListPtrKyrEdge& transversal,
    const KyrListPtrKyrVertex trackVertices[2], const KyrListPtrKyrVertex unknownVertices[2],
    KyrListPtrListPOfKyrEdge& groups) {
  (void)transversal;
  if (_Body == nullptr || _Factory == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrEdge all(crossing);
  AppendNew(all, sharp);
  all.RemoveDuplicates();
  const KyrListPtrKyrEdge onTrack[2] = {Common(all, sidedTrack[0]), Common(all, sidedTrack[1])};
  KyrListPtrKyrEdge rest;
  for (KyrEdge* edge : all)
    if (!onTrack[0].Locate(edge) && !onTrack[1].Locate(edge)) rest.Append(edge);

  // Connected groups of the other edges; a group of sharp edges alone is no crossing, and a
  // group holding sharp edges is cut back to its crossing edges.
  KyrListPtrListPOfKyrEdge found, kept;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(rest, *_Body, found);
  for (KyrListPtrKyrEdge* group : found) {
    if (group == nullptr) continue;
    const KyrListPtrKyrEdge crossingPart = Common(*group, crossing);
    const KyrListPtrKyrEdge sharpPart = Common(*group, sharp);
    if (crossingPart.Size() == 0) {
      delete group;
      continue;
    }
    if (sharpPart.Size() == 0) {
      kept.Append(group);
      continue;
    }
    if (OneGroup(crossingPart, *_Body) && OneGroup(sharpPart, *_Body) && bone != nullptr) {
      // One bone face bounded by the group, with a circular direction, and the two parts
      // chained at one common vertex: their lengths along the fillet decide.
      KyrListPtrKyrFace boneFaces, bounded;
      bone->GetBoneFaces(boneFaces);
      for (KyrEdge* edge : *group)
        for (KyrFace* face : Bounded(edge, _Body))
          if (boneFaces.Locate(face) && !bounded.Locate(face)) bounded.Append(face);
      int direction = 0;
      if (bounded.Size() == 1) {
        KyrListPtrKyrDRepSeed pieces;
        bone->GetObjectList(pieces);
        KyrDRepSeed* owner = KyrDRepSeed::Locate(bounded[1], pieces);
        KyrGMLiveFilletRibbonPiece* piece = owner ? owner->GetAsFilletRibbonPiece() : nullptr;
        if (piece != nullptr) {
          KyrGMLiveFilletRadiusData radii;
          piece->GetRadiusData(radii);
          direction = static_cast<int>(radii.GetIsoParameter());
        }
        if (direction != 1 && direction != 2) {
          KyrListPtrKyrFace supports[2];
          bone->GetSupportFaces(supports[0], supports[1]);
          direction = KyrGMLiveFilletUtilities::GetCircularIsopar(bounded, supports[0], _Config);
        }
      }
      KyrVertex *c0 = nullptr, *c1 = nullptr, *s0 = nullptr, *s1 = nullptr;
      Ends(crossingPart, c0, c1);
      Ends(sharpPart, s0, s1);
      const bool chained = c0 != nullptr && c1 != nullptr && s0 != nullptr && s1 != nullptr &&
                           ((c0 == s0) + (c0 == s1) + (c1 == s0) + (c1 == s1)) == 1;
      if ((direction == 1 || direction == 2) && chained &&
          !CutsCrossing(_Config, _Factory, bounded[1], direction, crossingPart, sharpPart)) {
        kept.Append(group);
        continue;
      }
    }
    KyrListPtrListPOfKyrEdge cut;
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(crossingPart, *_Body, cut);
    kept.Append(cut);
    delete group;
  }

  // The vertices on both sides stop the extension along the track edges.
  KyrListPtrKyrVertex side[2], onBoth;
  for (int s = 0; s < 2; ++s) {
    side[s] = trackVertices[s];
    for (KyrVertex* vertex : unknownVertices[s])
      if (!side[s].Locate(vertex)) side[s].Append(vertex);
  }
  for (KyrVertex* vertex : side[0])
    if (vertex != nullptr && side[1].Locate(vertex) && !onBoth.Locate(vertex))
      onBoth.Append(vertex);
  for (KyrListPtrKyrEdge* group : kept) {
    for (int s = 0; s < 2; ++s) {
      if (onTrack[s].Size() == 0) continue;
      KyrListPtrKyrEdge reached;
      KyrGMTessformUtilities::PropagateEdgesAmongEdges(_Config, *_Factory, *_Body, *group,
                                                       onTrack[s], reached, 1, &onBoth, 0, nullptr);
      for (KyrEdge* edge : reached)
        if (!group->Locate(edge)) group->Append(edge);
    }
    groups.Append(group);
  }

  // The track edges at a vertex on both sides form crossings of their own.
  KyrListPtrKyrEdge tracks(onTrack[0]);
  AppendNew(tracks, onTrack[1]);
  KyrListPtrListPOfKyrEdge trackGroups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(tracks, *_Body, trackGroups);
  for (KyrListPtrKyrEdge* group : trackGroups) {
    KyrListPtrKyrVertex vertices;
    KyrGMTessformUtilities::GetVerticesFromEdges(*group, vertices);
    bool atBoth = false;
    for (KyrVertex* vertex : vertices)
      if (onBoth.Locate(vertex)) atBoth = true;
    if (atBoth)
      groups.Append(group);
    else
      delete group;
  }
}

void KyrGMLiveRibbonSorter::SplitCrossedFacesByDirection(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrEdge& group,
    const KyrListPtrKyrFace& crossFaces, const KyrListPtrKyrFace& pieceFaces,
    const KyrListPtrKyrDRepSeed& touching, const KyrListPtrKyrEdge& trackEdges,
    KyrListPtrKyrFace& pieceSide, KyrListPtrKyrFace& boneSide) {
  (void)crossFaces;
  KyrListPtrKyrFace along[2], across[2];
  for (KyrEdge* edge : group) {
    const KyrListPtrKyrFace faces = Bounded(edge, _Body);
    if (faces.Size() != 2) continue;
    for (int order = 0; order < 2; ++order) {
      KyrFace* first = faces[order == 0 ? 1 : 2];
      KyrFace* second = faces[order == 0 ? 2 : 1];
      if (!pieceFaces.Locate(first)) continue;
      KyrListPtrKyrFace* target =
          IsEdgeAlongFilletCircle(edge, second, trackEdges) ? along : across;
      target[0].Append(first);
      target[1].Append(second);
    }
  }
  if (across[0].Size() == 0) {
    // Transversal pairs only count when every piece without track edges on one side lies
    // between two bones at least.
    bool give = true;
    for (KyrFace* face : along[0]) {
      KyrDRepSeed* holder = KyrDRepSeed::Locate(face, touching);
      KyrGMLiveFilletRibbonPiece* piece = holder ? holder->GetAsFilletRibbonPiece() : nullptr;
      if (piece == nullptr) continue;
      KyrListPtrKyrEdge tracks1, tracks2;
      if (piece->GetTrackEdges(tracks1, tracks2) && tracks1.Size() > 0 && tracks2.Size() > 0)
        continue;
      if (bones.Size() == 0) {
        give = false;
        continue;
      }
      KyrListPtrKyrFace supports1, supports2;
      piece->GetSupportFaces(supports1, supports2);
      int count = 0;
      for (KyrFilletBoneData* bone : bones) {
        if (bone == nullptr) continue;
        KyrListPtrKyrFace boneFaces;
        bone->GetBoneFaces(boneFaces);
        for (KyrFace* boneFace : boneFaces) {
          if (supports1.Locate(boneFace) || supports2.Locate(boneFace)) {
            ++count;
            break;
          }
        }
      }
      if (count < 2) give = false;
    }
    if (give) {
      across[0] = along[0];
      across[1] = along[1];
    }
  }
  pieceSide.Append(across[0]);
  boneSide.Append(across[1]);
}

void KyrGMLiveRibbonSorter::SplitCrossedFaces(
    const KyrListPtrKyrEdge& group, bool keptByExtraVertices, const KyrListPtrKyrFace& crossFaces,
    const KyrListPtrKyrFace& pieceFaces, const KyrListPtrKyrDRepSeed& touching,
    const KyrListPtrKyrEdge sidedTrack[2], const KyrListPtrKyrEdge& transversal,
    const KyrListPtrKyrEdge sidedUnknown[2], const KyrListPtrKyrVertex trackVertices[2],
    const KyrListPtrKyrVertex unknownVertices[2], KyrListPtrKyrFace& pieceSide,
    KyrListPtrKyrFace& boneSide, KyrListPtrListPOfKyrDRepSeed& reported) {
  // 1. The piece faces across the group, by the kind of bone border edge they meet.
  enum { kTransversal = 0, kUnknown = 1, kTrack = 2 };
  KyrListPtrKyrFace classFaces[3];
  std::vector<KyrListPtrKyrFace> classAdjacent[3];
  KyrListPtrKyrFace seen;
  for (KyrEdge* edge : group) {
    const KyrListPtrKyrFace faces = Bounded(edge, _Body);
    if (faces.Size() != 2) continue;
    for (KyrFace* face : faces) {
      if (!pieceFaces.Locate(face) || seen.Locate(face)) continue;
      seen.Append(face);
      KyrListPtrKyrFace one;
      one.Append(face);
      KyrListPtrKyrEdge shared;
      KyrListPtrKyrFace firstFaces, adjacent;
      KyrGMTessformUtilities::GetCommonBoundingEdges(one, crossFaces, shared, firstFaces, adjacent);
      KyrListPtrKyrFace distinct;
      KyrGMTessformUtilities::AppendWithoutDuplicates(distinct, adjacent);
      auto meets = [&](const KyrListPtrKyrEdge& edges) {
        for (KyrEdge* e : shared)
          if (edges.Locate(e)) return true;
        return false;
      };
      int kind = -1;
      if (meets(transversal))
        kind = kTransversal;
      else if (meets(sidedUnknown[0]) || meets(sidedUnknown[1]))
        kind = kUnknown;
      else if (meets(sidedTrack[0]) || meets(sidedTrack[1]))
        kind = kTrack;
      if (kind < 0) continue;
      classFaces[kind].Append(face);
      classAdjacent[kind].push_back(distinct);
    }
  }

  // 2-3. At an end of the group on both sides of the bone, the pieces' own ends decide.
  KyrVertex* end1 = nullptr;
  KyrVertex* end2 = nullptr;
  Ends(group, end1, end2);
  auto onBothSides = [&](KyrVertex* vertex) {
    if (vertex == nullptr) return false;
    bool on[2] = {false, false};
    for (int s = 0; s < 2; ++s)
      on[s] = trackVertices[s].Locate(vertex) || unknownVertices[s].Locate(vertex);
    return on[0] && on[1];
  };
  const bool atEnd1 = onBothSides(end1), atEnd2 = onBothSides(end2);
  bool any1 = false, any2 = false;
  if (atEnd1 || atEnd2) {
    KyrListPtrKyrDRepSeed met;
    for (int kind : {kTrack, kUnknown})
      for (int k = 1; k <= classFaces[kind].Size(); ++k) {
        KyrDRepSeed* holder = KyrDRepSeed::Locate(classFaces[kind][k], touching);
        KyrGMLiveFilletRibbonPiece* piece = holder ? holder->GetAsFilletRibbonPiece() : nullptr;
        if (piece == nullptr || met.Locate(holder)) continue;
        met.Append(holder);
        KyrGMFilletBorderAnalyzer* analyzer = nullptr;
        GetBorderAnalyzer(holder, true, analyzer, 0);
        // Whether a vertex is on both sides of the piece.
        KyrListPtrKyrVertex pieceVertices[2];
        if (analyzer != nullptr) {
          KyrListPtrKyrEdge edges[2];
          KyrListPtrKyrVertex tracks[2], unknowns[2];
          analyzer->GetSidedTrackEdges(edges, &tracks);
          analyzer->GetSidedUnknownEdges(edges, &unknowns);
          for (int s = 0; s < 2; ++s) {
            pieceVertices[s] = tracks[s];
            pieceVertices[s].Append(unknowns[s]);
          }
        }
        auto onPieceSides = [&](KyrVertex* vertex) {
          return vertex != nullptr && pieceVertices[0].Locate(vertex) &&
                 pieceVertices[1].Locate(vertex);
        };
        const bool p1 = atEnd1 && onPieceSides(end1);
        const bool p2 = atEnd2 && onPieceSides(end2);
        any1 = any1 || p1;
        any2 = any2 || p2;
        if (p1 || p2 ||
            (Level() < KyrOrxVersionLevel_FilletRecog_ComplexJointSplit && (any1 || any2)))
          piece->AddCrossingFaces(classAdjacent[kind][static_cast<size_t>(k - 1)]);
      }
  }

  // 4. The unknown faces, by connected groups, go to the track or the transversal class.
  if (classFaces[kUnknown].Size() > 0) {
    const bool noTransversal = classFaces[kTransversal].Size() == 0 && !keptByExtraVertices;
    KyrFace* partners[2] = {nullptr, nullptr};
    KyrFace* keys[2] = {nullptr, nullptr};
    KyrListPtrKyrEdge gathered;
    if (noTransversal) {
      // A piece end met on both sides may be a tri-bone end: the edge there between the cross
      // faces and the piece faces gives its partner face and its key face.
      KyrVertex* ends[2] = {end1, end2};
      const bool met[2] = {any1, any2};
      for (int e = 0; e < 2; ++e) {
        if (!met[e]) continue;
        KyrEdge* edge = nullptr;
        KyrGMLiveFilletUtilities::RetrieveTBEInformations(_Config, _Body, ends[e], crossFaces,
                                                          pieceFaces, group, edge, partners[e],
                                                          keys[e]);
      }
      if (classFaces[kTrack].Size() > 0) {
        KyrListPtrKyrDRepSeed met;
        for (int kind : {kTrack, kUnknown})
          for (KyrFace* face : classFaces[kind]) {
            KyrDRepSeed* holder = KyrDRepSeed::Locate(face, touching);
            if (holder == nullptr || holder->GetAsFilletRibbonPiece() == nullptr ||
                met.Locate(holder))
              continue;
            met.Append(holder);
            KyrGMFilletBorderAnalyzer* analyzer = nullptr;
            GetBorderAnalyzer(holder, false, analyzer, 0);
            KyrListPtrKyrEdge trans;
            if (analyzer != nullptr) analyzer->GetTransEdges(trans);
            for (KyrEdge* edge : trans)
              if (!gathered.Locate(edge)) gathered.Append(edge);
          }
      }
    }
    KyrListPtrListPOfKyrFace unknownGroups;
    KyrGMTessformUtilities::GetGroupsOfConnexFaces(classFaces[kUnknown], *_Body, unknownGroups);
    for (KyrListPtrKyrFace* unknownGroup : unknownGroups) {
      bool toTransversal = false;
      if (noTransversal) {
        bool toTrack = false;
        for (int e = 0; e < 2; ++e)
          if (keys[e] != nullptr && partners[e] != nullptr && unknownGroup->Locate(keys[e]) &&
              IsTriBoneEnd({_CrossingFaces1, _CrossingFaces2, _CrossingLists1, _CrossingLists2},
                           keys[e], partners[e], *unknownGroup, classFaces[kUnknown],
                           classAdjacent[kUnknown], touching, reported))
            toTrack = true;
        if (!toTrack && classFaces[kTrack].Size() > 0) {
          KyrListPtrKyrEdge shared, borders;
          KyrGMTessformUtilities::GetCommonBoundingEdges(*unknownGroup, classFaces[kTrack], shared);
          KyrGMTessformUtilities::GetBorders(*unknownGroup, borders, nullptr, 0, nullptr);
          for (KyrEdge* edge : shared)
            if (borders.Locate(edge) && gathered.Locate(edge)) toTrack = true;
        }
        toTransversal = !toTrack;
      } else if (classFaces[kTransversal].Size() > 0) {
        KyrListPtrKyrEdge shared;
        KyrGMTessformUtilities::GetCommonBoundingEdges(*unknownGroup, classFaces[kTransversal],
                                                       shared);
        toTransversal = shared.Size() > 0;
      }
      if (toTransversal)
        for (KyrFace* face : *unknownGroup) {
          classFaces[kTransversal].Append(face);
          classAdjacent[kTransversal].push_back(
              classAdjacent[kUnknown][static_cast<size_t>(classFaces[kUnknown].Locate(face) - 1)]);
        }
      delete unknownGroup;
    }
  }

  // 5. Each transversal face with each bone face next to it.
  for (int k = 1; k <= classFaces[kTransversal].Size(); ++k)
    for (KyrFace* adjacent : classAdjacent[kTransversal][static_cast<size_t>(k - 1)]) {
      pieceSide.Append(classFaces[kTransversal][k]);
      boneSide.Append(adjacent);
    }
}

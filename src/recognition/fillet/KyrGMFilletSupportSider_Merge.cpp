// The merges of sided groups: through the support faces they share or that smooth edges join
// (the skins), and through the relative orientation of fillet faces of one smooth strip.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletSupportSider.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);
constexpr double kPi = 3.14159265358979323846;

// A null list stands for the side of a group already merged away, so it meets nothing; null faces
// inside a live list are skipped before the lookup.
bool Meets(const KyrListPtrKyrFace* faces, const KyrListPtrKyrFace& candidates) {
  if (!faces) return false;
  for (KyrFace* face : *faces) {
    if (face && candidates.Locate(face)) return true;
  }
  return false;
}

// A list that holds nothing but null entries counts as empty, just as a null list does, so such a
// side never starts a skin.
bool HasFaces(const KyrListPtrKyrFace* faces) {
  if (!faces) return false;
  for (KyrFace* face : *faces) {
    if (face) return true;
  }
  return false;
}

// Keeps the first insertion order and adds nothing for a repeated value, which lets callers use
// the vector as a small ordered set of skin or strip numbers.
void AppendNew(std::vector<int>& values, int value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

}  // namespace

// Both groups must be live and `g` must differ from `h`, since the lists of `h` are read here and
// then deleted. Faces and orientations are appended in the same order, so entry p of one list
// still belongs to entry p of the other.
void KyrGMFilletSupportSider::MergeGroup(SidedGroups& groups, int g, int h, bool swap) {
  groups.faces[g]->Append(*groups.faces[h]);
  AppendAndRevertIfNecessary(*groups.orientations[g], *groups.orientations[h], swap);
  for (int side = 0; side < 2; ++side) {
    // With `swap`, side 0 of `g` takes side 1 of `h` and side 1 takes side 0; without it the sides
    // match one to one. Edges and supports must use the same `from`, or a side would hold the
    // edges of one support and the faces of the other.
    const int from = swap ? 1 - side : side;
    groups.edges[side][g]->Append(*groups.edges[from][h]);
    groups.supports[side][g]->Append(*groups.supports[from][h]);
  }
  // Comes last because it deletes the lists that the lines above copy from. The entry of `h` stays
  // in place as null, so the numbers of the other groups do not shift while callers loop over
  // them.
  groups.Drop(h);
}

void KyrGMFilletSupportSider::AppendAndRevertIfNecessary(KyrRawCollint& out,
                                                         const KyrRawCollint& in, bool revert) {
  // A swapped merge turns an orientation of 1 into -1 and the reverse, which records that these
  // fillet faces now see the two sides of their group exchanged.
  for (int i = 1; i <= in.Size(); ++i) out.Append(revert ? -in[i] : in[i]);
}

// Works on numbers rather than on lists: a skin is numbered from 1, `marks[side][g]` tells which
// skin a group side belongs to (0 for none), and `links[n - 1]` lists the skins found opposite
// skin n. Groups are merged at the end only, so the group numbers and their lists stay valid while
// the skins are built.
long KyrGMFilletSupportSider::MergeSidedGroupsBasedOnSupportFacesSmoothSkins(SidedGroups& groups) {
  const int count = groups.Size();
  // One entry more than there are groups, because groups count from 1; entry 0 is never set and
  // stays 0.
  std::vector<int> marks[2] = {std::vector<int>(count + 1, 0), std::vector<int>(count + 1, 0)};
  std::vector<KyrListPtrKyrFace> skins;
  std::vector<std::vector<int>> links;

  // 1. The skins: the group sides reached from one side through shared or smoothly joined faces.
  for (int a = 0; a < 2; ++a) {
    for (int g = 1; g <= count; ++g) {
      if (!groups.faces[g] || !HasFaces(groups.supports[a][g]) || marks[a][g] != 0) continue;
      const int n = static_cast<int>(skins.size()) + 1;
      KyrListPtrKyrFace collected = *groups.supports[a][g];
      KyrListPtrKyrFace opposite = *groups.supports[1 - a][g];
      std::vector<int> skinLinks;
      // The other side of this group may already belong to an earlier skin. That skin and the new
      // one face each other across a fillet, which is what a link records.
      if (marks[1 - a][g] != 0) skinLinks.push_back(marks[1 - a][g]);
      marks[a][g] = n;
      bool first = true;
      bool joined = true;
      while (joined) {
        joined = false;
        KyrListPtrKyrFace candidates = collected;
        if (!first && body_) {
          KyrListPtrKyrFace around;
          KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration_, collected, *body_, around,
                                                         &weaklySharp_, nullptr);
          candidates.Append(around);
        }
        first = false;
        candidates.RemoveNulls();
        candidates.RemoveDuplicates();
        // A skin must not spread onto the faces lying across its own fillets, or both sides of a
        // group would fall into one skin. Duplicates are gone by now, so one removal per face is
        // enough.
        for (KyrFace* face : opposite) candidates.RemoveValue(face);
        for (int t = 0; t < 2; ++t) {
          for (int h = 1; h <= count; ++h) {
            if (!groups.faces[h] || marks[t][h] != 0) continue;
            if (!Meets(groups.supports[t][h], candidates)) continue;
            // Marking the side at once keeps it from being taken twice, and it also ends the outer
            // loop: another pass runs only after a side went from 0 to n, and there are at most
            // two sides per group.
            marks[t][h] = n;
            collected.Append(*groups.supports[t][h]);
            opposite.Append(*groups.supports[1 - t][h]);
            // A link is noted when the second of the two sides gets its mark. If the other side is
            // still 0, the link is made later, when that side is marked in its turn.
            const int other = marks[1 - t][h];
            if (other != 0 && other != n) AppendNew(skinLinks, other);
            joined = true;
          }
        }
      }
      skins.push_back(*groups.supports[a][g]);
      links.push_back(skinLinks);
      for (int linked : skinLinks) {
        if (linked <= 0 || linked == n || linked > n) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        // Links are stored in both directions, so the cycle search can start from any skin. Skin n
        // is the newest, so the skins it links to already have their entry in `links`.
        AppendNew(links[linked - 1], n);
      }
    }
  }

  // 2. Odd cycles: three skins pairwise opposite cannot be two-coloured; exactly one of them
  // that is a micro face or holds a discarded face is discarded.
  long result = 0;
  // Tells whether a skin may be given up to break a cycle. A face discarded earlier is enough;
  // otherwise the skin must come down to one distinct face, repeats and nulls not counted, whose
  // sided edges form a micro set.
  auto discardable = [&](int skin) {
    const KyrListPtrKyrFace& faces = skins[skin - 1];
    for (KyrFace* face : faces) {
      if (face && discardedFaces_.Locate(face)) return true;
    }
    KyrListPtrKyrFace distinct = faces;
    distinct.RemoveNulls();
    distinct.RemoveDuplicates();
    if (distinct.Size() != 1) return false;
    KyrListPtrKyrEdge sided;  // the sided edges of the group sides marked with the skin
    for (int side = 0; side < 2; ++side) {
      for (int g = 1; g <= count; ++g) {
        if (marks[side][g] == skin && groups.edges[side][g]) sided.Append(*groups.edges[side][g]);
      }
    }
    return KyrGMLiveFilletUtilities::IsMicroSetOfEdges(configuration_, factory_, sided);
  };
  const int skinCount = static_cast<int>(skins.size());
  for (int i = 1; i <= skinCount; ++i) {
    // With links 1:{2,3}, 2:{1,3} and 3:{1,2}, i = 1 and j = 2 try k = 1, which is not linked to
    // itself, then k = 3, which is linked to 1 and closes the triangle. The same triangle comes up
    // again for each other order of its three skins.
    const std::vector<int> linkedToI = links[i - 1];
    for (int j : linkedToI) {
      if (j <= 0) continue;
      for (int k : links[j - 1]) {
        if (std::find(linkedToI.begin(), linkedToI.end(), k) == linkedToI.end()) continue;
        std::vector<int> found;
        for (int skin : {i, j, k}) {
          if (discardable(skin)) found.push_back(skin);
        }
        // With no candidate, or with several, nothing tells which skin to give up, so the result
        // becomes kFail. The search still goes on to the remaining cycles, but the merge step is
        // skipped.
        if (found.size() != 1) {
          result = kFail;
          continue;
        }
        // When a triangle comes up again, the skin given up the first time is recognised by its
        // discarded faces, and the call returns 1 since nothing is left to remove; its marks were
        // cleared the first time.
        if (DiscardSupportFaces(skins[found[0] - 1], groups) == 0) {
          for (int side = 0; side < 2; ++side) {
            for (int& mark : marks[side]) {
              // Without its mark the skin no longer ties groups together, so the merge step cannot
              // join two groups through a discarded support.
              if (mark == found[0]) mark = 0;
            }
          }
        }
      }
    }
  }

  // 3. Groups whose sides share a skin are one group.
  if (result == 0) {
    // Sets are needed because a merged group carries the skins of all the groups it took in, while
    // `marks` has room for one per side.
    std::vector<std::set<int>> held[2];
    for (int side = 0; side < 2; ++side) {
      held[side].resize(count + 1);
      for (int g = 1; g <= count; ++g) {
        if (marks[side][g] != 0) held[side][g].insert(marks[side][g]);
      }
    }
    for (int g = 1; g <= count; ++g) {
      for (int a = 0; a < 2; ++a) {
        for (int h = 1; h <= count; ++h) {
          if (h == g || !groups.faces[g] || !groups.faces[h]) continue;
          for (int b = 0; b < 2; ++b) {
            bool common = false;
            for (int skin : held[a][g]) common = common || held[b][h].count(skin) > 0;
            if (!common) continue;
            // The common skin sits on side a of `g` and on side b of `h`. For a = 0 and b = 1,
            // side 1 of `h` has to land on side 0 of `g`, so the sides are exchanged; for a = b
            // they already agree.
            const bool swap = a != b;
            MergeGroup(groups, g, h, swap);
            for (int side = 0; side < 2; ++side) {
              const int from = swap ? 1 - side : side;
              // The skins follow the same exchange as the lists in MergeGroup, so later
              // comparisons see the sides as they now are.
              held[side][g].insert(held[from][h].begin(), held[from][h].end());
              held[from][h].clear();
            }
            break;
          }
        }
      }
    }
  }
  return result;
}

// Takes the given support faces out of every group and out of the supports still to be sided, and
// returns 0, or 1 when there was nothing new to discard. `faces` must not be one of the lists
// inside `groups`, because those shrink while it is being read.
int KyrGMFilletSupportSider::DiscardSupportFaces(const KyrListPtrKyrFace& faces,
                                                 SidedGroups& groups) {
  bool allDiscarded = true;
  for (KyrFace* face : faces) {
    if (!discardedFaces_.Locate(face)) allDiscarded = false;
  }
  // An empty list also ends here, as no face in it is new.
  if (allDiscarded) return 1;
  KyrListPtrKyrEdge borders, discarded;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  for (KyrEdge* edge : borders) {
    if (edge && supportEdges_.Locate(edge)) discarded.Append(edge);
  }
  for (int g = 1; g <= groups.Size(); ++g) {
    for (int side = 0; side < 2; ++side) {
      if (groups.supports[side][g]) {
        for (KyrFace* face : faces) {
          // A side may list the same face several times, so removal repeats until RemoveValue
          // finds no more; the edges below are treated alike.
          while (groups.supports[side][g]->RemoveValue(face)) {
          }
        }
      }
      if (groups.edges[side][g]) {
        for (KyrEdge* edge : discarded) {
          while (groups.edges[side][g]->RemoveValue(edge)) {
          }
        }
      }
    }
  }
  discardedFaces_.Append(faces);
  discardedEdges_.Append(discarded);
  for (KyrFace* face : faces) supportFaces_.RemoveValue(face);
  for (KyrEdge* edge : discarded) {
    // The support face of each edge is kept parallel to the support edges.
    const int at = supportEdges_.Locate(edge);
    if (!at) continue;
    // Both lists lose the same position. Taking out edge 3 moves edge 4 to place 3, and its
    // support face has to move with it.
    supportEdges_.RemovePosition(at);
    if (at <= supportFaceOfEdge_.Size()) supportFaceOfEdge_.RemovePosition(at);
  }
  return 0;
}

// Two groups with fillet faces in a common strip can be compared, because the strip gives every
// one of its faces a sign relative to its first face. Equal signs mean that the sides of the
// groups correspond, opposite signs that they are exchanged.
long KyrGMFilletSupportSider::MergeSidedGroupsBasedOnIsoparOrientations(SidedGroups& groups) {
  KyrListPtrListPOfKyrFace strips;
  KyrListPtrOf<KyrRawCollint> stripIsoparameters, stripOrientations;
  GetGroupsWithSynchronizedOrientations(filletFaces_, isoparameters_, strips, stripIsoparameters,
                                        stripOrientations);
  const int count = groups.Size();
  std::vector<std::vector<int>> stripsOf(count + 1);
  for (int g = 1; g <= count; ++g) {
    if (!groups.faces[g]) continue;
    for (KyrFace* face : *groups.faces[g]) {
      int strip = 0, position = 0;
      if (KyrGMTessformUtilities::LocateFace(face, strips, strip, position)) {
        AppendNew(stripsOf[g], strip);
      }
    }
  }
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (!groups.faces[i] || !groups.faces[j]) continue;
      int relation = 0;
      bool agreed = true;
      bool shared = false;
      for (int strip : stripsOf[i]) {
        if (std::find(stripsOf[j].begin(), stripsOf[j].end(), strip) == stripsOf[j].end()) {
          continue;
        }
        shared = true;
        const KyrListPtrKyrFace& faces = *strips[strip];
        const KyrRawCollint& orientations = *stripOrientations[strip];
        for (int p = 1; p <= faces.Size(); ++p) {
          const int inI = groups.faces[i]->Locate(faces[p]);
          // Only faces whose orientation within their group is 1 are compared; a face brought in
          // by a swapped merge holds -1 and has no say.
          if (!inI || (*groups.orientations[i])[inI] != 1) continue;
          for (int q = 1; q <= faces.Size(); ++q) {
            const int inJ = groups.faces[j]->Locate(faces[q]);
            if (!inJ || (*groups.orientations[j])[inJ] != 1) continue;
            // Strip signs 1 and -1 give r = -1, so the groups merge with their sides swapped; 1
            // and 1, or -1 and -1, give r = 1 and a plain merge.
            const int r = orientations[p] == orientations[q] ? 1 : -1;
            if (relation == 0) {
              relation = r;
            } else if (r != relation) {
              agreed = false;
            }
          }
        }
      }
      // One contradicting pair of faces keeps the two groups apart, and so does a common strip in
      // which no pair could be compared, as `relation` is then still 0.
      if (shared && agreed && (relation == 1 || relation == -1)) {
        MergeGroup(groups, i, j, relation == -1);
      }
    }
  }
  // The strips and their two parallel lists were allocated for this call and are owned here.
  for (KyrListPtrKyrFace* strip : strips) delete strip;
  for (KyrRawCollint* list : stripIsoparameters) delete list;
  for (KyrRawCollint* list : stripOrientations) delete list;
  return 0;
}

void KyrGMFilletSupportSider::GetGroupsWithSynchronizedOrientations(
    const KyrListPtrKyrFace& faces, const KyrRawCollint& isoparameters,
    KyrListPtrListPOfKyrFace& strips, KyrListPtrOf<KyrRawCollint>& stripIsoparameters,
    KyrListPtrOf<KyrRawCollint>& stripOrientations) {
  KyrListPtrKyrEdge borders, inner;
  KyrGMTessformUtilities::GetBorders(faces, borders, &inner, 0, nullptr);
  // Gives 0, the value for unknown, when the face is not in the list or the iso-parameter list is
  // too short to reach it.
  auto isoOf = [&](KyrFace* face) {
    const int at = faces.Locate(face);
    return at && at <= isoparameters.Size() ? isoparameters[at] : 0;
  };
  std::vector<bool> visited(faces.Size() + 1, false);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face || visited[i]) continue;
    visited[i] = true;
    const int iso = isoOf(face);
    // A face without a known circular direction cannot be oriented, so it starts no strip, and the
    // test on neighbours keeps it from joining one.
    if (iso != 1 && iso != 2) continue;
    auto* strip = new KyrListPtrKyrFace;
    auto* isos = new KyrRawCollint;
    auto* orientations = new KyrRawCollint;
    strip->Append(face);
    isos->Append(iso);
    orientations->Append(1);
    // The strip serves as its own work queue: neighbours are appended while it is walked, and
    // Size() is read again each time, so the walk spreads until no new face can be oriented.
    for (int s = 1; s <= strip->Size(); ++s) {
      KyrFace* current = (*strip)[s];
      KyrListPtrKyrEdge own, internal;
      KyrGMTessformUtilities::GetBorders(current, own);
      for (KyrEdge* edge : own) {
        if (edge && inner.Locate(edge) && !internal.Locate(edge)) internal.Append(edge);
      }
      KyrListPtrKyrFace neighbours;
      KyrListPtrKyrEdge through;
      GetSmoothlyConnectedFacesThroughEdges(current, internal, neighbours, &through);
      for (int n = 1; n <= neighbours.Size(); ++n) {
        KyrFace* neighbour = neighbours[n];
        const int at = faces.Locate(neighbour);
        const int neighbourIso = isoOf(neighbour);
        if (!at || visited[at] || (neighbourIso != 1 && neighbourIso != 2)) continue;
        const int o = GetOrientationRelatedToAdjacentFace(current, neighbour, (*isos)[s],
                                                          neighbourIso, through[n]);
        // An undecided neighbour (2) is not marked as visited, so it can still join through
        // another face or start a strip of its own.
        if (o != 1 && o != -1) continue;
        visited[at] = true;
        strip->Append(neighbour);
        isos->Append(neighbourIso);
        // The sign is relative to the first face of the strip, not to `current`: if `current` is
        // -1 and the neighbour is reversed against it, the product is 1.
        orientations->Append(o * (*orientations)[s]);
      }
    }
    // A strip of one face relates no two faces, so its lists are deleted here; the lists of longer
    // strips pass to the caller, who must delete them.
    if (strip->Size() > 1) {
      strips.Append(strip);
      stripIsoparameters.Append(isos);
      stripOrientations.Append(orientations);
    } else {
      delete strip;
      delete isos;
      delete orientations;
    }
  }
}

// Compares the circular directions of two faces at the middle of their common edge: 1 when they
// run alike, -1 when they run opposite, 2 when the angle lies between or the geometry is not
// available.
int KyrGMFilletSupportSider::GetOrientationRelatedToAdjacentFace(KyrFace* face0, KyrFace* face1,
                                                                 int isoparameter0,
                                                                 int isoparameter1,
                                                                 KyrEdge* edge) {
  auto circular = [](int iso) { return iso == 1 || iso == 2; };
  if (!face0 || !face1 || !circular(isoparameter0) || !circular(isoparameter1)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 2;
  }
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq || !vq->GetCurve()) return 2;
  KyrFace* faces[2] = {face0, face1};
  const int isos[2] = {isoparameter0, isoparameter1};
  KyrMathVector tangents[2];
  for (int k = 0; k < 2; ++k) {
    KyrCrvParam start, end;
    KyrPCurve* pcurve = vq->GetGeometryOnFace(faces[k], 2, nullptr, &start, &end);
    KyrSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
    if (!surface) return 2;
    // The middle of the edge on each face: the p-curves of one edge run over one edge curve
    // with proportional parameters.
    KyrCrvParam middle;
    middle.SetParam(0.5, start, end);
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(pcurve->EvalParam(middle), du, dv);
    // Iso-parameter 1 selects the first derivative in u and 2 the one in v.
    tangents[k] = isos[k] == 1 ? du : dv;
  }
  const double cross = tangents[0].Cross(tangents[1]).Norm();
  // The length of the cross product and the dot product give an angle from 0 to pi without
  // normalising the tangents, whose lengths depend on each surface's parametrisation.
  const double alpha = std::atan2(cross, tangents[0].Dot(tangents[1]));
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // Three-way comparison in which values closer than the sharp angle plus a small relative margin
  // count as equal, so both limits below are widened in favour of a decision.
  auto compare = [&](double x, double r) {
    const double d = x - r;
    const double e = sharpAngle_ + epsilon * std::max(std::fabs(r), std::fabs(x));
    return d < -e ? -1 : (d > e ? 1 : 0);
  };
  // An angle of 30 degrees gives 1 and one of 150 degrees gives -1; 90 degrees, with a small
  // tolerance, is too far from both and gives 2.
  if (compare(alpha, kPi / 4.0) <= 0) return 1;
  if (compare(alpha, 3.0 * kPi / 4.0) >= 0) return -1;
  return 2;
}

int KyrGMFilletSupportSider::GetOrientationRelatedToAdjacentFace(const KyrFace* const faces[2],
                                                                 const int isoparameters[2],
                                                                 KyrEdge* edge) {
  return GetOrientationRelatedToAdjacentFace(const_cast<KyrFace*>(faces[0]),
                                             const_cast<KyrFace*>(faces[1]), isoparameters[0],
                                             isoparameters[1], edge);
}

void KyrGMFilletSupportSider::GetSmoothlyConnectedFacesThroughEdges(
    KyrFace* face, const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces,
    KyrListPtrKyrEdge* through) const {
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrFace* two[3] = {nullptr, nullptr, nullptr};
    // Only an edge with exactly two faces is followed; the third slot leaves room to notice an
    // edge that bounds more.
    if (KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body_, two, 3) != 2) continue;
    KyrFace* other = two[0] == face ? two[1] : (two[1] == face ? two[0] : nullptr);
    if (!other || faces.Locate(other)) continue;
    if (KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body_, edge, &weaklySharp_) !=
        KyrTopSharpness::kSmooth) {
      continue;
    }
    // `faces` and `through` grow together, so entry n of `through` is the edge that led to face n.
    // A neighbour is listed once, with the first smooth edge found; a sharp edge tried before does
    // not rule it out.
    faces.Append(other);
    if (through) through->Append(edge);
  }
}

// KyrGMLiveRibbonSorter: logical multi-step fillets.
//
// A staircase of fillets leaning one on the other blends one edge in steps. The seeds are
// grouped by mutual support, each group of three or more is built into bones, the bones are
// chained by their supports and clustered by convexity, and the steps selected by the signature
// and radius rules leave the working seeds.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "live/KyrDRepSeed.h"

namespace {

// A debug integer switch, read only when the platform's debugging is available.
int DebugSwitch(const char* name) {
  // Yields 0 without debugging, so the caller's test against 0 leaves the signature rule switched
  // on.
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// The largest radius of a bone: the larger of its two radii, else its single radius; -1.0 when
// it holds none.
double BoneRadius(const KyrFilletBoneData& bone) {
  // A count of zero also takes this branch and depends on GetTwoRadii failing to give -1.0. The
  // callers test for >= 0.0 before they use the value, so the negative result means "unknown" and
  // not a small radius.
  if (bone.GetRadiusCount() != 1) {
    double first = 0.0, second = 0.0;
    if (!bone.GetTwoRadii(first, second)) return -1.0;
    return std::max(first, second);
  }
  double radius = 0.0;
  return bone.GetConstantRadius(radius) ? radius : -1.0;
}

// Whether a piece of the bone has signature 3.
bool HasSignature3(const KyrFilletBoneData& bone) {
  KyrListPtrKyrDRepSeed pieces;
  bone.GetObjectList(pieces);
  for (KyrDRepSeed* seed : pieces) {
    // Null seeds and seeds that are not fillet ribbon pieces are passed over, so a bone without
    // ribbon pieces answers false here but true in AllSignature3.
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece != nullptr && piece->GetSignature() == 3) return true;
  }
  return false;
}

// Whether every fillet ribbon piece of the bone has signature 3.
bool AllSignature3(const KyrFilletBoneData& bone) {
  KyrListPtrKyrDRepSeed pieces;
  bone.GetObjectList(pieces);
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    // One ribbon piece of another signature settles the answer. A bone with no ribbon pieces
    // passes, which matters when SelectStepSegments tests the neighbours of a segment.
    if (piece != nullptr && piece->GetSignature() != 3) return false;
  }
  return true;
}

// Radius times the largest opening angle of the pieces not of signature 3; -1.0 when the radius
// is negative or no such piece exists.
double BoneWidth(const KyrFilletBoneData& bone, double radius) {
  KyrListPtrKyrDRepSeed pieces;
  bone.GetObjectList(pieces);
  // Starts below zero so that "no piece counted" stays distinct from "pieces counted, but with
  // angle 0". The first ends as -1.0, the second as a width of 0.0. With radius 2.0 and angles 0.5
  // and 1.5 the width is 2.0 * 1.5 = 3.0.
  double largest = -1.0;
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr || piece->GetSignature() == 3) continue;
    double angle = 0.0;
    piece->GetOptionalValue(angle);  // the opening angle, 0 when none
    largest = std::max(largest, angle);
  }
  if (radius < 0.0 || largest < 0.0) return -1.0;
  return radius * largest;
}

// The convexity value of a bone, with `known` telling whether it holds one. A null bone gives 0
// and false. Callers compare the value and the flag together, so an unknown convexity matches
// another unknown one but not a known value that happens to be equal.
short ConvexityOf(const KyrFilletBoneData* bone, bool& known) {
  short convexity = 0;
  known = bone != nullptr && bone->GetOptionalValue(convexity);
  return convexity;
}

}  // namespace

// Collects the seeds of the intermediate steps group by group and takes them out of `working` at
// the end. The seeds are grouped once, before any removal, because the positions written on their
// faces refer to the list as it was received.
void KyrGMLiveRibbonSorter::RemoveLogicalMultiStepFillets(KyrListPtrKyrDRepSeed& working) {
  const int level = Level();
  const bool disabled = DebugSwitch("FilletRecog_DisableLogicalMSF") != 0;
  const int key = KyrGiveUniqueAttributeKey();
  for (int i = 1; i <= working.Size(); ++i) {
    if (working[i] == nullptr) continue;
    KyrListPtrKyrFace faces;
    working[i]->GetRep(faces);
    // The face carries the 1-based position of its seed, which lets GroupSupportingSeeds go from a
    // support face straight to the seed that owns it without searching the list.
    AssignFaceToIntAttribute(key, faces, i);
  }
  KyrListPtrListPOfKyrDRepSeed groups;
  GroupSupportingSeeds(working, key, groups, false);
  KyrListPtrKyrDRepSeed removed;
  const KyrListPtrKyrDRepSeed none;
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  const double resolution = Tolerance().GetResolution();
  // A strict comparison with a margin: the excess must pass a relative share of the larger
  // magnitude plus the length resolution. Values that are equal, or apart by no more than that
  // noise, do not count as exceeding.
  auto exceeds = [&](double x, double y) {
    return x - y > std::max(std::abs(x), std::abs(y)) * relative + resolution;
  };

  for (KyrListPtrKyrDRepSeed* group : groups) {
    // A step lies between two others, so a group of fewer than three seeds cannot hold one.
    if (group == nullptr || group->Size() < 3) continue;
    KyrListPtrKyrFilletBoneData bones, variable;
    int status = 0;
    try {
      status = BuildFilletBones(*group, none, bones, variable, nullptr, true, false, false);
    } catch (KyrError& error) {
      // The not-yet-built error has to reach the caller, so the bones made so far for this group
      // are freed before it is thrown on.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        DeleteBones(bones);
        DeleteBones(variable);
        throw;
      }
      // Other errors cost just this group: the status of -1 skips the selection, the cleanup below
      // still runs, and the loop goes on with the next group.
      error.Flush();
      status = -1;
    }
    // Both branches settle who owns the variable bones. Either they move into `bones` and are
    // freed with it at the end of the pass, or they are freed here and take no part in the
    // chaining.
    if (_VariableFilletAuthorized)
      bones.Append(variable);
    else
      DeleteBones(variable);
    const int n = bones.Size();
    KyrListPtrKyrDRepSeed selected;
    KyrListPtrKyrRawCollint a1, a2, clusters, clusterNeighbours;
    if (status == 0 && n >= 3) {
      bool branching = false;
      int changes = 0;
      ComputeBoneNeighbours(bones, a1, a2, branching, changes);
      // Older levels walk a single unbranched chain and need `changes` and `branching`. Newer
      // levels work on convexity clusters, which also cope with branches.
      if (level < KyrOrxVersionLevel_FilletRecog_LogicalMSF_Drop2) {
        SelectStepSegments(bones, a1, a2, changes, branching, selected);
      } else {
        // A fan is one bone with the n - 1 others on one of its sides and nothing on the other,
        // for example sizes 3 and 0 among four bones. It is no staircase, so the group is left
        // alone. Since n is at least 3, such a bone has two neighbours on one side, which is why
        // the search runs just when `branching` is set.
        bool fan = false;
        for (int k = 1; branching && k <= n && !fan; ++k) {
          if (a1[k] == nullptr || a2[k] == nullptr) continue;
          if ((a1[k]->Size() == n - 1 && a2[k]->Size() == 0) ||
              (a2[k]->Size() == n - 1 && a1[k]->Size() == 0))
            fan = true;
        }
        KyrRawCollint convexities;
        if (!fan) ComputeConvexityClusters(bones, a1, a2, clusters, convexities, clusterNeighbours);
        // With fewer than three clusters no cluster can have a different one on either side of it.
        if (!fan && clusters.Size() >= 3) {
          // Slot 0 is unused so that the vectors share the 1-based positions of the collections.
          // The defaults also serve null bones, which then show no radius, no width and no
          // signature 3.
          std::vector<char> isEnd(n + 1, 0), sig3(n + 1, 0);
          std::vector<double> radius(n + 1, -1.0), width(n + 1, -1.0);
          bool allSig3 = true, noneSig3 = true;
          for (int k = 1; k <= n; ++k) {
            if (bones[k] == nullptr) continue;
            // An end bone lacks neighbours on at least one side. The size rules further down do
            // not select it, as it has nothing to step between.
            isEnd[k] = (a1[k] != nullptr && a1[k]->Size() == 0) ||
                       (a2[k] != nullptr && a2[k]->Size() == 0);
            sig3[k] = HasSignature3(*bones[k]);
            radius[k] = BoneRadius(*bones[k]);
            width[k] = BoneWidth(*bones[k], radius[k]);
            // A bone counts as signature 3 as soon as one of its pieces is. After the loop, both
            // flags false means that the group mixes the two kinds, which decides the rule used
            // below.
            allSig3 = allSig3 && sig3[k];
            noneSig3 = noneSig3 && !sig3[k];
          }
          const int m = clusters.Size();
          std::vector<char> clusterSig3(m + 1, 0);
          std::vector<double> clusterRadius(m + 1, -1.0), clusterWidth(m + 1, -1.0);
          for (int c = 1; c <= m; ++c) {
            if (clusters[c] == nullptr) continue;
            for (int i = 1; i <= clusters[c]->Size(); ++i) {
              const int b = (*clusters[c])[i];
              // The debug switch leaves the clusters unmarked but keeps the flags of the bones. In
              // the mixed case a cluster with neighbours then fails both tests and is not
              // selected.
              if (!disabled && sig3[b]) clusterSig3[c] = 1;
              // A cluster is represented by its largest known radius and width. Bones with -1.0 do
              // not lower them, and a cluster of unknown bones keeps -1.0.
              clusterRadius[c] = std::max(clusterRadius[c], radius[b]);
              clusterWidth[c] = std::max(clusterWidth[c], width[b]);
            }
          }
          auto select = [&](int b) {
            KyrListPtrKyrDRepSeed objects;
            bones[b]->GetObjectList(objects);
            selected.Append(objects);
          };
          // Mixed group: a cluster is eligible when it holds signature 3 itself or when its
          // neighbouring clusters do without exception. Just its bones without signature 3 are
          // taken. For three clusters in a row where the outer two are signature 3 and the middle
          // one is not, the middle one is selected.
          if (!allSig3 && !noneSig3) {
            for (int c = 1; c <= m; ++c) {
              if (clusters[c] == nullptr || clusterNeighbours[c] == nullptr) continue;
              bool around = true;
              for (int i = 1; i <= clusterNeighbours[c]->Size(); ++i)
                if (!clusterSig3[(*clusterNeighbours[c])[i]]) around = false;
              if (!clusterSig3[c] && !around) continue;
              for (int i = 1; i <= clusters[c]->Size(); ++i) {
                const int b = (*clusters[c])[i];
                if (bones[b] != nullptr && !sig3[b]) select(b);
              }
            }
          } else if (level >= 32000) {
            // Group of one kind: signatures cannot tell the steps apart, so size decides. A bone
            // is selected when it is clearly more than three times as large, in radius or in
            // width, as what surrounds it.
            for (int c = 1; c <= m; ++c) {
              if (clusters[c] == nullptr || clusterNeighbours[c] == nullptr) continue;
              double r = -1.0, wd = -1.0;
              for (int i = 1; i <= clusterNeighbours[c]->Size(); ++i) {
                const int k = (*clusterNeighbours[c])[i];
                // The largest neighbour is the reference, so a bone has to outgrow the biggest
                // cluster around it and not merely one of them.
                if (clusterRadius[k] >= 0.0) r = std::max(r, clusterRadius[k]);
                if (clusterWidth[k] >= 0.0) wd = std::max(wd, clusterWidth[k]);
              }
              for (int i = 1; i <= clusters[c]->Size(); ++i) {
                const int b = (*clusters[c])[i];
                if (bones[b] == nullptr || isEnd[b]) continue;
                // The second reference comes from the bones directly beside this one. Unlike the
                // cluster reference it includes neighbours of the same convexity, so a large bone
                // can stand out inside its own cluster.
                double rn = -1.0, wn = -1.0;
                if (a1[b] != nullptr && a2[b] != nullptr)
                  for (KyrRawCollint* side : {a1[b], a2[b]})
                    for (int j = 1; j <= side->Size(); ++j) {
                      const int nb = (*side)[j];
                      if (radius[nb] >= 0.0) rn = std::max(rn, radius[nb]);
                      if (width[nb] >= 0.0) wn = std::max(wn, width[nb]);
                    }
                // One of the four tests is enough. With a neighbour radius of 3.0 the limit is
                // 9.0: a radius of 10.0 is selected, a radius of 9.0 is not. The >= 0.0 guards are
                // essential, because an unknown reference of -1.0 would give a limit of -3.0 that
                // any known radius exceeds.
                if ((radius[b] >= 0.0 && r >= 0.0 && exceeds(radius[b], 3.0 * r)) ||
                    (width[b] >= 0.0 && wd >= 0.0 && exceeds(width[b], 3.0 * wd)) ||
                    (radius[b] >= 0.0 && rn >= 0.0 && exceeds(radius[b], 3.0 * rn)) ||
                    (width[b] >= 0.0 && wn >= 0.0 && exceeds(width[b], 3.0 * wn)))
                  select(b);
              }
            }
          }
        }
      }
    }
    removed.Append(selected);
    // The collections hold plain pointers to lists allocated by the two Compute methods, and this
    // function owns them. They stay empty when the selection was skipped, so the deletes apply to
    // both cases.
    for (KyrRawCollint* list : a1) delete list;
    for (KyrRawCollint* list : a2) delete list;
    for (KyrRawCollint* list : clusters) delete list;
    for (KyrRawCollint* list : clusterNeighbours) delete list;
    DeleteBones(bones);
  }
  // Removal is repeated until nothing is found, so a seed listed more than once in `working`
  // leaves no copy. A seed selected twice does no harm, as the second round finds nothing.
  for (KyrDRepSeed* seed : removed)
    while (working.RemoveValue(seed) != 0) {
    }
  // GroupSupportingSeeds returns each group once, even after merges, so no list is deleted twice
  // here.
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  RemoveFaceAttributes(key, nullptr);
}

// Seeds are linked when each rests on the other and, when both have border analyzers, their
// track edges meet; linked seeds end in one group.
void KyrGMLiveRibbonSorter::GroupSupportingSeeds(const KyrListPtrKyrDRepSeed& seeds, int key,
                                                 KyrListPtrListPOfKyrDRepSeed& groups,
                                                 bool colour) {
  const int n = seeds.Size();
  // owner[i] is the group that holds seed i, or null while it is unlinked. Seeds that never get a
  // link end in no group at all.
  std::vector<KyrListPtrKyrDRepSeed*> owner(n + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    KyrGMLiveFilletRibbonPiece* piece = seeds[i] ? seeds[i]->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    KyrListPtrKyrFace faces, supports[2];
    piece->GetRep(faces);
    piece->GetSupportFaces(supports[0], supports[1]);
    for (int s = 0; s < 2; ++s)
      for (KyrFace* face : supports[s]) {
        int j = 0;
        // A pair is examined from its lower position: a face of seed 5 under seed 2 is handled at
        // i = 2, and the reverse find at i = 5 is skipped. Nothing is lost, because the link must
        // be mutual and the next test checks the other direction. Faces without the attribute
        // belong to no seed of this list.
        if (!GetIntAttribute(face, key, j) || j <= i || j > n) continue;
        KyrGMLiveFilletRibbonPiece* other = seeds[j] ? seeds[j]->GetAsFilletRibbonPiece() : nullptr;
        if (other == nullptr || !other->HasSupportFace(faces)) continue;
        KyrGMFilletBorderAnalyzer* own = nullptr;
        KyrGMFilletBorderAnalyzer* theirs = nullptr;
        GetBorderAnalyzer(seeds[i], false, own, 0);
        GetBorderAnalyzer(seeds[j], false, theirs, 0);
        // When either analyzer is missing, the edge test is left out and mutual support alone
        // makes the link.
        if (own != nullptr && theirs != nullptr) {
          KyrListPtrKyrEdge ownTracks, theirTracks, common;
          own->GetTrackEdges(ownTracks);
          theirs->GetTrackEdges(theirTracks);
          for (KyrEdge* edge : ownTracks)
            if (theirTracks.Locate(edge) && !common.Locate(edge)) common.Append(edge);
          if (common.Size() == 0) continue;
          if (colour)
            for (KyrEdge* edge : common)
              if (KyrOrxObject* impl = edge ? edge->GetImpl() : nullptr) impl->PutColor(0, 15, 15);
        }
        // Four cases: a new group, joining the group of the other seed (two ways), or merging two
        // groups. If both seeds already share a group, nothing is done, which also covers a pair
        // met through several faces.
        if (owner[i] == nullptr && owner[j] == nullptr) {
          auto* group = new KyrListPtrKyrDRepSeed;
          group->Append(seeds[i]);
          group->Append(seeds[j]);
          groups.Append(group);
          owner[i] = owner[j] = group;
        } else if (owner[i] == nullptr) {
          owner[j]->Append(seeds[i]);
          owner[i] = owner[j];
        } else if (owner[j] == nullptr) {
          owner[i]->Append(seeds[j]);
          owner[j] = owner[i];
        } else if (owner[i] != owner[j]) {
          // Links 1-3 and 2-4 first give {1,3} and {2,4}; the link 3-4 then merges them into
          // {1,3,2,4}. The slots in `groups` and the owners must be redirected before the delete,
          // or they would keep a dangling pointer.
          KyrListPtrKyrDRepSeed* kept = owner[i];
          KyrListPtrKyrDRepSeed* merged = owner[j];
          kept->Append(*merged);
          for (int g = 1; g <= groups.Size(); ++g)
            if (groups[g] == merged) groups[g] = kept;
          for (int k = 1; k <= n; ++k)
            if (owner[k] == merged) owner[k] = kept;
          delete merged;
        }
      }
  }
  // Slots that pointed to a merged group now repeat the group that took it.
  KyrListPtrListPOfKyrDRepSeed unique;
  // Without this pass the caller would handle a merged group several times and delete it twice.
  for (KyrListPtrKyrDRepSeed* group : groups)
    if (!unique.Locate(group)) unique.Append(group);
  groups = unique;
}

// For each bone, lists the positions of the bones whose faces are among its first or its second
// supports. `branching` reports a side with more than one neighbour. The caller owns the lists.
void KyrGMLiveRibbonSorter::ComputeBoneNeighbours(const KyrListPtrKyrFilletBoneData& bones,
                                                  KyrListPtrKyrRawCollint& neighbours1,
                                                  KyrListPtrKyrRawCollint& neighbours2,
                                                  bool& branching, int& changes) {
  branching = false;
  changes = 0;
  const int n = bones.Size();
  for (int i = 1; i <= n; ++i) {
    auto* n1 = new KyrRawCollint;
    auto* n2 = new KyrRawCollint;
    // Both lists are appended before the null test, so position i in the tables matches bone i
    // even when that bone is null.
    neighbours1.Append(n1);
    neighbours2.Append(n2);
    if (bones[i] == nullptr) continue;
    KyrListPtrKyrFace supports1, supports2;
    bones[i]->GetSupportFaces(supports1, supports2);
    bool known = false;
    const short own = ConvexityOf(bones[i], known);
    for (int j = 1; j <= n; ++j) {
      if (j == i || bones[j] == nullptr) continue;
      KyrListPtrKyrFace faces;
      bones[j]->GetBoneFaces(faces);
      // The first face found among the supports decides the side, and the break records bone j
      // once even if it touches several support faces. A face present in both supports counts for
      // the first side.
      for (KyrFace* face : faces) {
        if (supports1.Locate(face)) {
          if (n1->Size() > 0) branching = true;
          n1->Append(j);
          break;
        }
        if (supports2.Locate(face)) {
          if (n2->Size() > 0) branching = true;
          n2->Append(j);
          break;
        }
      }
      // Counts pairs of bones that differ in convexity, whether or not they are neighbours, and
      // takes each pair once. Convexities +, -, + give 2, from the pairs 1-2 and 2-3.
      if (j > i) {
        bool otherKnown = false;
        if (ConvexityOf(bones[j], otherKnown) != own || otherKnown != known) ++changes;
      }
    }
  }
}

// Gathers neighbouring bones of equal convexity into clusters and then lists which clusters
// adjoin. The three outputs run in parallel by cluster position. For a chain with convexities +,
// +, -, + the clusters are {1,2}, {3} and {4}: the last bone stays apart because no bone of its
// convexity touches it.
void KyrGMLiveRibbonSorter::ComputeConvexityClusters(const KyrListPtrKyrFilletBoneData& bones,
                                                     const KyrListPtrKyrRawCollint& neighbours1,
                                                     const KyrListPtrKyrRawCollint& neighbours2,
                                                     KyrListPtrKyrRawCollint& clusters,
                                                     KyrRawCollint& convexities,
                                                     KyrListPtrKyrRawCollint& clusterNeighbours) {
  const int n = bones.Size();
  std::vector<char> visited(n + 1, 0);
  std::vector<int> clusterOf(n + 1, 0);
  for (int k = 1; k <= n; ++k) {
    if (visited[k] || bones[k] == nullptr) continue;
    bool known = false;
    const short convexity = ConvexityOf(bones[k], known);
    if (!known) KyrOrxnull(__FILE__, __LINE__);
    auto* cluster = new KyrRawCollint;
    cluster->Append(k);
    const int index = clusters.Size() + 1;
    clusterOf[k] = index;
    visited[k] = 1;
    // The cluster doubles as the work queue: bones appended inside the loop raise its size and are
    // visited in turn, until no new neighbour turns up.
    for (int q = 1; q <= cluster->Size(); ++q) {
      const int member = (*cluster)[q];
      for (const KyrListPtrKyrRawCollint* table : {&neighbours1, &neighbours2}) {
        KyrRawCollint* side = member <= table->Size() ? (*table)[member] : nullptr;
        if (side == nullptr) continue;
        for (int i = 1; i <= side->Size(); ++i) {
          const int other = (*side)[i];
          if (other < 1 || other > n || bones[other] == nullptr || visited[other]) continue;
          bool otherKnown = false;
          if (ConvexityOf(bones[other], otherKnown) != convexity || otherKnown != known) continue;
          // Marked when it is added and not when it is visited, otherwise a bone reachable from
          // two members would enter the cluster twice.
          visited[other] = 1;
          clusterOf[other] = index;
          cluster->Append(other);
        }
      }
    }
    clusters.Append(cluster);
    convexities.Append(convexity);
  }
  // Needs a second pass, since a neighbour's cluster number is known for certain only once the
  // whole assignment is complete.
  for (int c = 1; c <= clusters.Size(); ++c) {
    auto* around = new KyrRawCollint;
    for (int q = 1; q <= clusters[c]->Size(); ++q) {
      const int member = (*clusters[c])[q];
      for (const KyrListPtrKyrRawCollint* table : {&neighbours1, &neighbours2}) {
        KyrRawCollint* side = member <= table->Size() ? (*table)[member] : nullptr;
        if (side == nullptr) continue;
        for (int i = 1; i <= side->Size(); ++i) {
          const int other = (*side)[i];
          const int cluster = other >= 1 && other <= n ? clusterOf[other] : 0;
          // Zero stands for a bone in no cluster. The cluster itself and repeats are left out, so
          // in the chain above the second cluster gets {1,3}.
          if (cluster != 0 && cluster != c && !around->Locate(cluster)) around->Append(cluster);
        }
      }
    }
    clusterNeighbours.Append(around);
  }
}

// Walks one unbranched chain from an end, cuts it where the convexity changes, and selects inner
// segments without signature 3 that lie between two segments made of it.
void KyrGMLiveRibbonSorter::SelectStepSegments(const KyrListPtrKyrFilletBoneData& bones,
                                               const KyrListPtrKyrRawCollint& neighbours1,
                                               const KyrListPtrKyrRawCollint& neighbours2,
                                               int changes, bool branching,
                                               KyrListPtrKyrDRepSeed& selected) {
  // Two convexity changes are the least that can enclose a segment, and an odd count is rejected.
  // A branching layout has no single order to walk.
  if (changes < 2 || changes % 2 != 0 || branching) return;
  const int n = bones.Size();
  auto sideSize = [&](const KyrListPtrKyrRawCollint& table, int i) {
    return i <= table.Size() && table[i] != nullptr ? table[i]->Size() : 0;
  };
  // The walk starts at the first bone with exactly one neighbour. A closed ring has none, so
  // nothing is selected for it.
  int start = 0;
  for (int i = 1; i <= n && start == 0; ++i)
    if (bones[i] != nullptr && sideSize(neighbours1, i) + sideSize(neighbours2, i) == 1) start = i;
  if (start == 0) return;
  std::vector<char> visited(n + 1, 0);
  std::vector<std::vector<int>> segments;
  for (int i = start; i != 0;) {
    if (segments.empty()) segments.emplace_back();
    segments.back().push_back(i);
    visited[i] = 1;
    int next = 0;
    for (const KyrListPtrKyrRawCollint* table : {&neighbours1, &neighbours2}) {
      KyrRawCollint* side = i <= table->Size() ? (*table)[i] : nullptr;
      if (side == nullptr) continue;
      for (int k = 1; k <= side->Size(); ++k) {
        const int other = (*side)[k];
        if (other < 1 || other > n || visited[other]) continue;
        // The same neighbour may show up in both tables and is accepted. A second, different one
        // contradicts the unbranched chain and is reported, while `next` keeps the first.
        if (next == 0)
          next = other;
        else if (other != next)
          KyrOrxnull(__FILE__, __LINE__);
      }
    }
    // The new segment is opened empty and filled by the next turn of the loop, so none stays
    // empty. Convexities +, +, -, + give {1,2}, {3}, {4}.
    if (next != 0) {
      bool k1 = false, k2 = false;
      if (ConvexityOf(bones[i], k1) != ConvexityOf(bones[next], k2) || k1 != k2)
        segments.emplace_back();
    }
    i = next;
  }
  bool anySig3 = false;
  for (KyrFilletBoneData* bone : bones)
    if (bone != nullptr && HasSignature3(*bone)) anySig3 = true;
  if (!anySig3) return;
  const int count = static_cast<int>(segments.size());
  // k is a 1-based segment number, so segments[k - 1] is the candidate and k - 2 and k are its
  // neighbours. The first and last segments are not candidates: with three segments, just the
  // middle one is tested.
  for (int k = 2; k < count; ++k) {
    bool noneSig3 = true;
    for (int b : segments[k - 1])
      if (HasSignature3(*bones[b])) noneSig3 = false;
    bool neighboursSig3 = true;
    for (int side : {k - 2, k})
      for (int b : segments[side])
        if (!AllSignature3(*bones[b])) neighboursSig3 = false;
    // The two conditions are deliberately unequal: one piece of signature 3 disqualifies the
    // candidate, while one ribbon piece of another signature disqualifies a neighbour.
    if (!noneSig3 || !neighboursSig3) continue;
    for (int b : segments[k - 1]) {
      KyrListPtrKyrDRepSeed objects;
      bones[b]->GetObjectList(objects);
      selected.Append(objects);
    }
  }
}

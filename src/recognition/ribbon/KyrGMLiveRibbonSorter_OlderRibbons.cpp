// KyrGMLiveRibbonSorter: older ribbon building.
//
// Below the rounding-precision level, ribbons are the pieces grouped by convexity and radius,
// variable groups absorbing their neighbours, cut into smooth skins (or propagated), and split
// where the constant radius jumps.

#include <cmath>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The cast turns the unsigned literal into a negative int, so it is seen both by callers that test
// for non-zero and by the `< 0` test on ResolveTJunctionChain.
constexpr int kFail = static_cast<int>(0x80004005);

// The seeds of `list`, each once, in order.
KyrListPtrKyrDRepSeed Unique(const KyrListPtrKyrDRepSeed& list) {
  // Null entries are dropped as well, so users of the result can dereference the seeds without a
  // test.
  KyrListPtrKyrDRepSeed unique;
  for (KyrDRepSeed* seed : list)
    if (seed != nullptr && !unique.Locate(seed)) unique.Append(seed);
  return unique;
}

}  // namespace

// Appends one entry per ribbon to each of the five outputs, which therefore stay parallel. The
// face and seed lists pass to the caller, who must delete them. On failure the ribbons finished
// earlier remain in the outputs.
int KyrGMLiveRibbonSorter::BuildRibbonsByRadius(const KyrListPtrKyrDRepSeed& allSeeds,
                                                const KyrListPtrKyrDRepSeed& seeds,
                                                KyrListPtrListPOfKyrFace& ribbonFaces,
                                                KyrListPtrListPOfKyrDRepSeed& ribbonSeeds,
                                                KyrRawColldouble& radii, KyrRawCollint& convexities,
                                                KyrRawCollint& types, bool propagation,
                                                bool colour) {
  const int level = Level();
  const bool robustness = level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1;
  // `used` holds the seeds already placed in a ribbon. It spans both convexities and is filled
  // just when variable fillets are authorized.
  KyrListPtrKyrDRepSeed convex, concave, used;
  SplitPiecesByConvexity(seeds, _Body, convex, concave);
  int status = 0;
  for (int c = 0; c < 2 && status == 0; ++c) {
    KyrListPtrListPOfKyrDRepSeed groups;
    KyrRawColldouble groupRadii;
    KyrRawCollint groupTypes;
    // A failure skips the loop over the groups but not the deletion of those already returned.
    if (GroupPiecesByRadius(c == 0 ? convex : concave, _LengthTolerance, groups, groupRadii,
                            groupTypes) != 0)
      status = kFail;
    for (int g = 1; g <= groups.Size() && status == 0; ++g) {
      // Works on a copy: the absorption below changes `group`, while the other groups still
      // compare themselves with the original lists.
      KyrListPtrKyrDRepSeed group = Unique(*groups[g]);
      if (_VariableFilletAuthorized) {
        KyrListPtrKyrDRepSeed kept;
        // With variable fillets a piece can sit in more than one group, and an earlier group may
        // have absorbed it. Dropping it here keeps it from starting a second ribbon.
        for (KyrDRepSeed* seed : group)
          if (!used.Locate(seed)) kept.Append(seed);
        group = kept;
      }
      KyrListPtrKyrFace groupFaces;
      KyrDRepSeed::GetAllReps(group, groupFaces);
      const int type = g <= groupTypes.Size() ? groupTypes[g] : 1;
      // A variable group absorbs the neighbouring groups it shares pieces with.
      if (_VariableFilletAuthorized && type == 2 && _Body != nullptr) {
        KyrGMTessformUtilities utilities(_Config);
        // Repeats until a full round adds no face, because a group that had nothing in common at
        // first may share a piece once others have been absorbed. It ends because faces are added
        // once each from a finite set.
        for (bool added = true; added;) {
          added = false;
          for (int h = 1; h <= groups.Size(); ++h) {
            if (h == g || groups[h] == nullptr) continue;
            KyrListPtrKyrDRepSeed other = *groups[h];
            // Below the robustness level one used seed rules out the whole neighbouring group.
            // From that level on just the used seeds are left out and the rest may still be
            // absorbed.
            if (!robustness) {
              bool sharesUsed = false;
              for (KyrDRepSeed* seed : other) sharesUsed = sharesUsed || used.Locate(seed) != 0;
              if (sharesUsed) continue;
            } else {
              KyrListPtrKyrDRepSeed kept;
              for (KyrDRepSeed* seed : other)
                if (!used.Locate(seed)) kept.Append(seed);
              other = kept;
            }
            KyrListPtrKyrFace otherFaces;
            KyrDRepSeed::GetAllReps(other, otherFaces);
            bool sharesPiece = false;
            for (KyrDRepSeed* seed : other) sharesPiece = sharesPiece || group.Locate(seed) != 0;
            // Both conditions are required: a shared seed and a shared face. The seed test uses
            // the grown group, so seeds absorbed in an earlier step count too.
            if (!sharesPiece || !KyrGMTessformUtilities::HaveCommonElements(otherFaces, groupFaces))
              continue;
            KyrListPtrKyrFace reached;
            if (!robustness) {
              // The older way spreads from the whole group into the faces it does not have yet.
              KyrListPtrKyrFace outside;
              for (KyrFace* face : otherFaces)
                if (!groupFaces.Locate(face)) outside.Append(face);
              utilities.GetConnectedFacesProvidedSharpness(groupFaces, outside, 2, reached);
            } else {
              // The newer way starts from the shared faces and spreads inside the neighbouring
              // group alone.
              KyrListPtrKyrFace common;
              for (KyrFace* face : otherFaces)
                if (groupFaces.Locate(face)) common.Append(face);
              KyrGMTessformUtilities::PropagateFacesAmongFaces(
                  _Config, _Factory, *_Body, common, otherFaces, reached, nullptr, 0, nullptr);
            }
            // Just the faces actually reached are taken, not the neighbour as a whole.
            // `groupFaces` and `group` are extended together because one of the two skin builders
            // below reads the faces and the other reads the seeds.
            for (KyrFace* face : reached) {
              if (groupFaces.Locate(face)) continue;
              groupFaces.Append(face);
              added = true;
              KyrDRepSeed* holder = KyrDRepSeed::Locate(face, other);
              if (holder != nullptr && !group.Locate(holder)) group.Append(holder);
            }
          }
        }
      }
      // Skins.
      KyrListPtrListPOfKyrFace skins;
      // Smooth skins are used at older levels, unless propagation is requested and the level
      // already has the newer bone recognition. From the casted robustness level on, propagation
      // is used whatever the flag says.
      if (level < KyrOrxVersionLevel_FilletRecog_DefeaturingCastedRobustness1 &&
          !(propagation && level >= KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition)) {
        TopologicalBasic::GetSmoothSkins(_Config, _Factory, groupFaces, _Body, skins);
        if (colour)
          for (KyrListPtrKyrFace* skin : skins) {
            KyrListPtrKyrEdge borders;
            KyrGMTessformUtilities::GetBorders(*skin, borders, nullptr, 0, nullptr);
            for (KyrEdge* edge : borders)
              if (KyrOrxObject* impl = edge ? edge->GetImpl() : nullptr) impl->PutColor(0, 15, 0);
          }
      } else {
        PropagateFilletPieces(group, skins, true, false, false, nullptr, nullptr, nullptr, colour);
      }
      // Groups of type 3 keep their skins as built; the other types are cut where the constant
      // radius jumps.
      if (type != 3) {
        KyrListPtrListPOfKyrFace split;
        if (SplitSkinsAtRadiusBreaks(allSeeds, skins, _LengthTolerance, split) != 0) {
          // Neither set has been handed to the caller yet, so both are freed here. The break
          // leaves the group loop, and the status then stops the convexity loop too, after
          // `groups` is deleted.
          for (KyrListPtrKyrFace* skin : skins) delete skin;
          for (KyrListPtrKyrFace* skin : split) delete skin;
          status = kFail;
          break;
        }
        // The split returns fresh copies even for skins it did not cut, so the old lists can be
        // deleted without touching the new ones.
        for (KyrListPtrKyrFace* skin : skins) delete skin;
        skins = split;
      }
      for (KyrListPtrKyrFace* skin : skins) {
        auto* skinSeeds = new KyrListPtrKyrDRepSeed;
        for (KyrFace* face : *skin) {
          // Looks in `allSeeds` and not in the group, so a face of the skin whose seed lies
          // outside the group still brings its seed into the ribbon.
          KyrDRepSeed* seed = KyrDRepSeed::Locate(face, allSeeds);
          if (seed != nullptr && !skinSeeds->Locate(seed)) skinSeeds->Append(seed);
        }
        // Marks the seeds that really ended in a skin. A seed of the group that no skin covers
        // stays available to later groups.
        if (_VariableFilletAuthorized)
          for (KyrDRepSeed* seed : *skinSeeds)
            if (!used.Locate(seed)) used.Append(seed);
        // From here the caller owns the skin. Skins cut from one group share its radius, convexity
        // and type, so after a split the radius is that of the group and not one measured on the
        // part.
        ribbonFaces.Append(skin);
        ribbonSeeds.Append(skinSeeds);
        radii.Append(g <= groupRadii.Size() ? groupRadii[g] : 0.0);
        convexities.Append(c == 0 ? 1 : -1);
        types.Append(type);
      }
    }
    for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  }
  return status;
}

// A skin of pieces of clearly different constant radii is cut along the edges where the radius
// jumps.
int KyrGMLiveRibbonSorter::SplitSkinsAtRadiusBreaks(const KyrListPtrKyrDRepSeed& seeds,
                                                    const KyrListPtrListPOfKyrFace& skins,
                                                    double tolerance,
                                                    KyrListPtrListPOfKyrFace& splitSkins) {
  // The output is emptied first and its old lists are deleted, so it must not hold lists that
  // someone else still uses.
  for (KyrListPtrKyrFace* skin : splitSkins) delete skin;
  splitSkins.RemoveAll();
  KyrListPtrListPOfKyrFace unique;
  for (KyrListPtrKyrFace* skin : skins)
    if (skin != nullptr && !unique.Locate(skin)) unique.Append(skin);
  for (KyrListPtrKyrFace* skin : unique) {
    // A single face has no inner edge to cut along. It is copied, as on the other paths, so that
    // input and output never share a list.
    if (skin->Size() == 1) {
      splitSkins.Append(new KyrListPtrKyrFace(*skin));
      continue;
    }
    // Break edges: internal edges between constant pieces of radii apart by more than the
    // tolerance.
    KyrListPtrKyrEdge internal, breaks;
    KyrGMTessformUtilities::GetInternalEdges(*skin, internal, nullptr, _Body, 1);
    // The constant radius of the piece of a face of the skin; false (after a null report) for a
    // face without a fillet ribbon piece, true with `constant` false for a variable piece.
    auto radiusOf = [&](KyrFace* face, double& radius, bool& constant) {
      KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      if (piece == nullptr) return false;
      constant = piece->IsConstant();
      radius = piece->GetConstantRadius();
      return true;
    };
    // The faces of an edge that lie in this skin: two for an edge to cut along, fewer for an edge
    // on the border of the skin.
    auto facesOf = [&](KyrEdge* edge) {
      KyrListPtrKyrFace bounded, inSkin;
      TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
      for (KyrFace* face : bounded)
        if (skin->Locate(face)) inSkin.Append(face);
      return inSkin;
    };
    for (KyrEdge* edge : internal) {
      KyrListPtrKyrFace bounded, inSkin;
      TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
      for (KyrFace* face : bounded)
        if (skin->Locate(face)) inSkin.Append(face);
      // A radius jump needs exactly two faces to compare.
      if (inSkin.Size() != 2) continue;
      double r[2] = {0.0, 0.0};
      bool constant = true;
      for (int k = 0; k < 2; ++k) {
        KyrDRepSeed* seed = KyrDRepSeed::Locate(inSkin[k + 1], seeds);
        KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
        // A face without a ribbon piece makes the comparison impossible and fails the whole call.
        // Parts already in `splitSkins` stay there for the caller to free.
        if (piece == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          return kFail;
        }
        if (!piece->IsConstant()) constant = false;
        r[k] = piece->GetConstantRadius();
      }
      // Variable pieces and radii that are not positive never make a break. With a tolerance of
      // 0.01, radii 2.0 and 2.005 stay together, while 2.0 and 2.5 are separated.
      if (constant && r[0] > 0.0 && r[1] > 0.0 && std::abs(r[0] - r[1]) > tolerance)
        breaks.Append(edge);
    }
    if (breaks.Size() == 0) {
      splitSkins.Append(new KyrListPtrKyrFace(*skin));
      continue;
    }
    // Chains of break edges over the skin, from border to border.
    KyrListPtrKyrEdge borders;
    // The vertices on the border of the skin are kept to check later that a chain runs from border
    // to border.
    KyrListPtrKyrVertex borderVertices;
    KyrGMTessformUtilities::GetBorders(*skin, borders, nullptr, 0, nullptr);
    if (borders.Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(borders, borderVertices);
    // Resets both vertices first, so they are null if no extremities are found and the caller can
    // test them directly.
    auto ends = [](const KyrListPtrKyrEdge& chain, KyrVertex*& a, KyrVertex*& b) {
      KyrListPtrKyrCell cells;
      for (KyrEdge* edge : chain) cells.Append(edge);
      a = b = nullptr;
      return KyrPersistentUtilities::FindPseudoWireExtremities(cells, a, b) && a != nullptr &&
             b != nullptr;
    };
    std::vector<KyrListPtrKyrEdge> chains;
    KyrListPtrKyrEdge chained;
    for (KyrEdge* edge : breaks) {
      // An edge already covered by an earlier chain does not start another one, otherwise the same
      // cut would be made twice.
      if (chained.Locate(edge) || _Body == nullptr) continue;
      KyrListPtrKyrEdge chain;
      KyrGMTessformUtilities::PropagateEdgeOnFaces(_Config, *edge, *skin, *_Body, chain);
      KyrVertex *a = nullptr, *b = nullptr;
      KyrListPtrKyrCell cells;
      for (KyrEdge* e : chain) cells.Append(e);
      if (!KyrPersistentUtilities::FindPseudoWireExtremities(cells, a, b)) {
        KyrListPtrKyrEdge resolved;
        // Three outcomes: a negative result fails the call, 0 replaces the chain by the reduced
        // one, and 1 means that there was no T and the chain goes on unchanged.
        const int reduced = ResolveTJunctionChain(chain, breaks, resolved);
        if (reduced < 0) return kFail;
        if (reduced == 0) chain = resolved;
      }
      chained.Append(chain);
      chains.push_back(chain);
    }
    for (size_t c = 0; c < chains.size(); ++c) {
      KyrVertex *a = nullptr, *b = nullptr;
      // Second attempt for a chain without two ends: propagation may have carried it over edges
      // where the radius does not jump. An edge between radii 3.0 and 3.0 is dropped, one between
      // 3.0 and 5.0 is kept, and the ends are then sought again.
      if (!ends(chains[c], a, b)) {
        KyrListPtrKyrEdge kept;
        for (KyrEdge* edge : chains[c]) {
          const KyrListPtrKyrFace faces = facesOf(edge);
          double r1 = 0.0, r2 = 0.0;
          bool k1 = false, k2 = false;
          if (faces.Size() == 2 && radiusOf(faces[1], r1, k1) && radiusOf(faces[2], r2, k2) &&
              std::abs(r1 - r2) <= _LengthTolerance)
            continue;
          kept.Append(edge);
        }
        chains[c] = kept;
        ends(chains[c], a, b);
      }
      // A chain that stops inside the skin does not separate it: the fill below would run around
      // its end and reach both sides. Such a chain is emptied, and the cutting loop skips it.
      if (a == nullptr || b == nullptr || !borderVertices.Locate(a) || !borderVertices.Locate(b))
        chains[c].RemoveAll();
    }
    // Each chain cuts the skin in two sides; the sides refine the parts.
    std::vector<KyrListPtrKyrFace> parts;
    for (const KyrListPtrKyrEdge& chain : chains) {
      if (chain.Size() == 0) continue;
      // The two faces beside the first edge lie on opposite sides of the cut, so each starts the
      // fill of one side.
      const KyrListPtrKyrFace start = facesOf(chain[1]);
      for (KyrFace* seedFace : start) {
        KyrListPtrKyrFace side;
        side.Append(seedFace);
        // Each pass adds the faces across the current border of the side, except over chain edges.
        // It stops when nothing is added, or after 100 passes.
        for (int pass = 0; pass < 100; ++pass) {
          KyrListPtrKyrEdge sideBorders;
          KyrGMTessformUtilities::GetBorders(side, sideBorders, nullptr, 0, nullptr);
          bool grew = false;
          for (KyrEdge* edge : sideBorders) {
            if (chain.Locate(edge)) continue;
            for (KyrFace* face : facesOf(edge))
              if (!side.Locate(face)) {
                side.Append(face);
                grew = true;
              }
          }
          if (!grew) break;
        }
        bool met = false;
        // The count is fixed before the loop because the remainders are appended to the same
        // vector and must not be examined again for this side.
        const size_t count = parts.size();
        for (size_t p = 0; p < count; ++p) {
          KyrListPtrKyrFace inside, outside;
          for (KyrFace* face : parts[p]) (side.Locate(face) ? inside : outside).Append(face);
          if (inside.Size() == 0) continue;
          met = true;
          // With parts {1,2} and {3,4}, a side {1,2,3} leaves the first as it is and cuts the
          // second into {3} and {4}. A side that meets no part becomes a new one, which is how the
          // first chain creates its two parts.
          parts[p] = inside;
          if (outside.Size() > 0) parts.push_back(outside);
        }
        if (!met) parts.push_back(side);
      }
    }
    // The faces in no part, by connected groups of one radius, join the part they continue.
    KyrListPtrKyrFace loose;
    // Faces can be left over when a side overlaps existing parts but also reaches beyond them,
    // since just the overlap is kept above.
    for (KyrFace* face : *skin) {
      bool placed = false;
      for (const KyrListPtrKyrFace& part : parts) placed = placed || part.Locate(face) != 0;
      if (!placed) loose.Append(face);
    }
    if (loose.Size() > 0 && _Body != nullptr) {
      KyrListPtrListPOfKyrFace groups;
      KyrGMTessformUtilities::GetGroupsOfConnexFaces(loose, *_Body, groups);
      std::vector<double> groupRadii;
      for (KyrListPtrKyrFace* group : groups) {
        bool hasRadius = false, uniform = true;
        double first = 0.0;
        for (KyrFace* face : *group) {
          double r = 0.0;
          bool constant = false;
          if (!radiusOf(face, r, constant) || !constant) continue;
          if (!hasRadius) {
            first = r;
            hasRadius = true;
          } else if (std::abs(r - first) > tolerance) {
            uniform = false;
          }
        }
        // A group gets an entry only if its constant pieces agree on one radius; variable pieces
        // have no say. Groups that fail would shift the positions, so the size check below must
        // come before groupRadii[g - 1] is read as the radius of group g.
        if (hasRadius && uniform) groupRadii.push_back(first);
      }
      if (groupRadii.size() != static_cast<size_t>(groups.Size())) {
        for (KyrListPtrKyrFace* group : groups) delete group;
        return kFail;
      }
      for (int g = 1; g <= groups.Size(); ++g) {
        KyrListPtrKyrVertex groupVertices;
        KyrGMTessformUtilities::GetVerticesFromFaces(*groups[g], groupVertices);
        // The group joins the first part that fits, and the break keeps it from being added to a
        // second one. The part grows by this, so later groups can connect through the faces just
        // added.
        for (KyrListPtrKyrFace& part : parts) {
          KyrListPtrKyrVertex partVertices, shared;
          KyrGMTessformUtilities::GetVerticesFromFaces(part, partVertices);
          for (KyrVertex* vertex : groupVertices)
            if (partVertices.Locate(vertex)) shared.Append(vertex);
          if (shared.Size() == 0) continue;
          bool fits = true;
          for (KyrFace* face : part) {
            KyrListPtrKyrEdge outer;
            KyrListPtrKyrVertex outerVertices;
            KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, outer);
            if (outer.Size() > 0)
              KyrGMTessformUtilities::GetVerticesFromEdges(outer, outerVertices);
            // Just the faces of the part that touch a shared vertex are judged; the radius further
            // away does not matter. Each of them must be constant and within the tolerance of the
            // group's radius.
            if (!KyrGMTessformUtilities::HaveCommonElements(outerVertices, shared)) continue;
            double r = 0.0;
            bool constant = false;
            if (!radiusOf(face, r, constant) || !constant ||
                std::abs(r - groupRadii[static_cast<size_t>(g - 1)]) > tolerance)
              fits = false;
          }
          if (!fits) continue;
          part.Append(*groups[g]);
          break;
        }
      }
      for (KyrListPtrKyrFace* group : groups) delete group;
    }
    for (const KyrListPtrKyrFace& part : parts)
      if (part.Size() > 0) splitSkins.Append(new KyrListPtrKyrFace(part));
  }
  return 0;
}

// A break chain with one T-vertex keeps the branch through the T together with the one branch
// that carries break edges.
int KyrGMLiveRibbonSorter::ResolveTJunctionChain(const KyrListPtrKyrEdge& chain,
                                                 const KyrListPtrKyrEdge& breakEdges,
                                                 KyrListPtrKyrEdge& resolved) {
  // Returns 0 with `resolved` filled, 1 when there is no T, and kFail when the chain cannot be
  // reduced to one path.
  resolved.RemoveAll();
  KyrListPtrKyrVertex vertices;
  if (chain.Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(chain, vertices);
  KyrVertex* tVertex = nullptr;
  int tCount = 0;
  bool crowded = false;
  KyrListPtrKyrEdge atT;
  for (KyrVertex* vertex : vertices) {
    // Counts the chain edges that meet at this vertex: one at an end, two along the way, three at
    // a T.
    KyrListPtrKyrEdge here;
    for (KyrEdge* edge : chain) {
      KyrVertex* a = nullptr;
      KyrVertex* b = nullptr;
      edge->GetVertices(&a, &b);
      if ((a == vertex || b == vertex) && !here.Locate(edge)) here.Append(edge);
    }
    if (here.Size() > 3) crowded = true;
    if (here.Size() == 3) {
      ++tCount;
      tVertex = vertex;
      atT = here;
    }
  }
  // A chain without a T is handed back as it is, even when it crosses itself: the caller then
  // finds it has no two ends and leaves the skin whole.
  if (tCount == 0) return 1;
  // With several T-vertices, or a vertex where more than three edges meet, there is no single pair
  // of branches to choose between.
  if (tCount > 1 || crowded) return kFail;
  int ia = 1, ib = 2, ic = 3;
  const int pairs[3][3] = {{1, 2, 3}, {1, 3, 2}, {2, 3, 1}};
  for (const auto& pair : pairs) {
    double angle = 0.0;
    short orientation = 0;
    // Picks the pair of edges for which the check gives something other than 2. These two become
    // the alternatives, and the third edge is kept in any case. If just the pair 1 and 3
    // qualifies, edge 2 is kept and the choice is between 1 and 3. The last qualifying pair wins,
    // and without one the initial 1, 2 and 3 stand.
    if (TopologicalBasic::CheckTangencyContinuity(atT[pair[0]], atT[pair[1]], tVertex, angle,
                                                  orientation) != 2) {
      ia = pair[0];
      ib = pair[1];
      ic = pair[2];
    }
  }
  // Three branches from the T-vertex; the other edges join the branch holding one of their
  // vertices.
  KyrListPtrKyrEdge branches[3];
  // The order matters at the end: branch 0 is the one kept in any case, branches 1 and 2 are the
  // alternatives.
  const int starts[3] = {ic, ia, ib};
  for (int k = 0; k < 3; ++k) branches[k].Append(atT[starts[k]]);
  KyrListPtrKyrEdge rest;
  for (KyrEdge* edge : chain)
    if (!atT.Locate(edge)) rest.Append(edge);
  for (int pass = 0; pass < 1000 && rest.Size() > 0; ++pass) {
    bool moved = false;
    // Runs backwards because removing a position shifts the entries behind it, which have already
    // been handled.
    for (int e = rest.Size(); e >= 1; --e) {
      KyrVertex* a = nullptr;
      KyrVertex* b = nullptr;
      rest[e]->GetVertices(&a, &b);
      for (int k = 0; k < 3; ++k) {
        KyrListPtrKyrVertex branchVertices;
        KyrGMTessformUtilities::GetVerticesFromEdges(branches[k], branchVertices);
        // The T-vertex belongs to the three branches alike, so it says nothing about which of them
        // an edge continues.
        branchVertices.RemoveValue(tVertex);
        if (branchVertices.Locate(a) || branchVertices.Locate(b)) {
          branches[k].Append(rest[e]);
          rest.RemovePosition(e);
          moved = true;
          // Must leave the loop at once: after the removal rest[e] is no longer the edge under
          // test, and an edge may join just one branch.
          break;
        }
      }
    }
    // A pass without progress means that the remaining edges touch no branch. They are left out of
    // the result.
    if (!moved) break;
  }
  const bool breakA = KyrGMTessformUtilities::HaveCommonElements(branches[1], breakEdges);
  const bool breakB = KyrGMTessformUtilities::HaveCommonElements(branches[2], breakEdges);
  // The choice is clear just when exactly one alternative carries break edges. If both or neither
  // do, the reduction fails, and with it the split of the skins.
  if (breakA == breakB) return kFail;
  resolved.Append(branches[0]);
  resolved.Append(breakA ? branches[1] : branches[2]);
  return 0;
}

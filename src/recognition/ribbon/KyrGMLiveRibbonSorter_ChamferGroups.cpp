// KyrGMLiveRibbonSorter: chamfer parameter groups and their joining.
//
// The chamfer pieces of one convexity are grouped by parameters: at older levels pairwise, at
// newer levels along the sorted chain of pieces of each smooth skin of chamfer faces, where a
// neighbour that disagrees is re-recognised with the reference piece's parameters. Groups whose
// end pieces meet across a transversal edge are then joined.

#include <cmath>
#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrChamferTool.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

constexpr long kFail = 0x80004005L;
constexpr unsigned kChamferSurfaceType = 0x6010004u;
// DriveChamferPiece multiplies the second parameter by kPi / 180 for the two kinds that carry an
// angle, so a stored 45 reaches the tool as about 0.785.
constexpr double kPi = 3.14159265358979323846;

// A null body or a body without a factory falls back to the default tolerance, so callers can pass
// the body on unchecked.
const KyrTolerance& ToleranceOf(KyrBody* body) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  return factory ? factory->GetTolerance() : KyrTolerance::Default();
}

// Whether the first face of the piece lies on a chamfer surface.
bool OnChamferSurface(KyrGMLiveChamferRibbonPiece* piece) {
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  // Lists count from 1, so the size is tested before faces[1] is read. A piece without faces, a
  // null face or a face without a surface gives false.
  KyrSurface* surface = faces.Size() > 0 && faces[1] ? faces[1]->GetSurface() : nullptr;
  return surface != nullptr && surface->IsATypeOf(kChamferSurfaceType);
}

// The distance below which two vertices meet for `edge`: the resolution of its factory's
// tolerance object (the default one without a factory).
double ConnexityToleranceOf(KyrEdge* edge) {
  KyrGeoFactory* factory = edge && edge->GetImpl() ? edge->GetImpl()->GetFactory() : nullptr;
  return (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
}

// Whether two edges are connected: a shared vertex, or vertices closer than `tolerance`.
bool EdgesConnected(KyrEdge* first, KyrEdge* second, double tolerance) {
  if (first == nullptr || second == nullptr) return false;
  KyrVertex* vertex = nullptr;
  int32_t connected = 0;
  // A negative status counts as not connected, whatever value the call left in `connected`.
  return KyrGMTessformUtilities::AnalyseConnexity(first, second, vertex, connected, tolerance) >=
             0 &&
         connected == 1;
}

// Deactivates `seed` and takes it off the input list.
void Drop(KyrDRepSeed* seed, KyrListPtrKyrDRepSeed& seeds) {
  // The entry is set to null rather than removed, so the size and the positions of the list stay
  // as they were and loops over it must accept null entries. The seed itself is not freed.
  if (KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr)
    piece->DeActivate();
  for (int i = 1; i <= seeds.Size(); ++i)
    if (seeds[i] == seed) seeds[i] = nullptr;
}

}  // namespace

// Fills `groups` with lists allocated here, which stay allocated for the caller. Pieces created
// while a chain grows are found in the groups alone; `createdPieces` receives the ones made while
// groups are joined. Seeds that are dropped become null entries in `seeds`, and groups merged into
// another one remain in `groups` as empty lists.
int KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, KyrListPtrListPOfKyrDRepSeed& groups,
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrRecognizerContext* context,
    KyrListPtrKyrDRepSeed& createdPieces) {
  const int level =
      configuration ? configuration->GetOrxLevel("GroupChamferPiecesByParameters") : 0;
  const bool planes = level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  if (level < KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation) {
    // Pairwise: repeated pieces first leave the list.
    const int count = seeds.Size();
    for (int i = 1; i <= count; ++i) {
      KyrGMLiveChamferRibbonPiece* piece = seeds[i] ? seeds[i]->GetAsChamferRibbonPiece() : nullptr;
      if (piece == nullptr) continue;
      for (int k = i + 1; k <= count; ++k) {
        if (seeds[k] == nullptr) continue;
        bool same = false;
        // A true result marks a repeated pair, and the flag `same` then chooses the survivor. If
        // it is false, the later piece is deactivated. If it is true, the later piece moves into
        // slot i: with A in slot 1 and B in slot 3, slot 1 ends up holding B, slot 3 is null and A
        // is inactive. The remaining entries are then compared with the survivor.
        if (!piece->HasSameTypenGeometryAs(seeds[k], tolerance, same)) continue;
        if (!same) {
          if (KyrGMLiveChamferRibbonPiece* other = seeds[k]->GetAsChamferRibbonPiece())
            other->DeActivate();
        } else {
          piece->DeActivate();
          seeds[i] = seeds[k];
          piece = seeds[i]->GetAsChamferRibbonPiece();
        }
        seeds[k] = nullptr;
        if (piece == nullptr) break;
      }
    }
    KyrListPtrKyrDRepSeed ordered;
    // Logical pieces go first, so they are already in groups when the others are compared. A later
    // piece can then switch to its other solution to fit them.
    if (planes) {
      for (KyrDRepSeed* seed : seeds)
        if (seed && seed->GetAsChamferRibbonPiece() && seed->GetAsChamferRibbonPiece()->IsLogical())
          ordered.Append(seed);
      for (KyrDRepSeed* seed : seeds)
        if (seed &&
            !(seed->GetAsChamferRibbonPiece() && seed->GetAsChamferRibbonPiece()->IsLogical()))
          ordered.Append(seed);
    } else {
      for (KyrDRepSeed* seed : seeds)
        if (seed != nullptr) ordered.Append(seed);
    }
    for (KyrDRepSeed* seed : ordered) {
      KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece();
      if (piece == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      KyrListPtrKyrDRepSeed* joined = nullptr;
      for (KyrListPtrKyrDRepSeed* group : groups) {
        // A match with one member is enough, so two pieces of a group need not match each other
        // directly. The first group that matches wins, which makes the result depend on the order
        // of the seeds.
        for (KyrDRepSeed* member : *group) {
          if (piece->HasSameParamsAs(member, tolerance)) {
            joined = group;
          } else if (planes && piece->HasSameOtherParamsAs(member, tolerance)) {
            // The joining piece changes its solution, not the member already in the group, so
            // earlier matches within the group still hold.
            piece->ActivateOtherSolutionData();
            joined = group;
          }
          if (joined != nullptr) break;
        }
        if (joined != nullptr) break;
      }
      if (joined == nullptr) {
        joined = new KyrListPtrKyrDRepSeed;
        groups.Append(joined);
      }
      joined->Append(seed);
    }
    return 0;
  }

  // Chains along the smooth skins of the chamfer faces.
  KyrListPtrKyrFace faces;
  KyrDRepSeed::GetAllReps(seeds, faces);
  // The skin lists are freed by this method. Each return inside the loop over the skins deletes
  // them first, and a new early exit there must do the same.
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, body ? body->GetFactory() : nullptr, faces, body,
                                   skins);
  // Holds the result of the latest DriveChamferPiece call made along a chain. Drives made later,
  // while joining groups, do not change it.
  long status = 0;
  // Pieces that were refused or replaced are collected here and dropped after the last skin. The
  // joining step uses the same list again for the pieces of one attempt.
  KyrListPtrKyrDRepSeed dropped;
  auto valid = [&](KyrGMLiveChamferRibbonPiece* piece) {
    KyrListPtrKyrFace own;
    piece->GetRep(own);
    if (own.Size() == 0) return false;
    // A piece whose first face lies on a chamfer surface is accepted at once; the others must pass
    // a trial recognition.
    return OnChamferSurface(piece) || ValidateChamferPiece(configuration, body, piece, context);
  };
  for (KyrListPtrKyrFace* skin : skins) {
    if (skin == nullptr || skin->Size() == 0) continue;
    const int before = skin->Size();
    int closed = 0;
    const long sorted = KyrGMTessformUtilities::SortFaces(*skin, closed, configuration);
    if (KyrFailed(sorted)) {
      for (KyrListPtrKyrFace* list : skins) delete list;
      return static_cast<int>(sorted);
    }
    // SortFaces works on the skin in place. If the number of faces has changed, the skin no longer
    // describes one full chain and adds no group.
    if (skin->Size() != before) continue;
    KyrListPtrKyrDRepSeed chain;
    for (KyrFace* face : *skin) {
      KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
      // A piece that owns several faces enters the chain once, at the place of its first face:
      // faces belonging to A, A, B give the chain A, B.
      if (seed != nullptr && !chain.Locate(seed)) chain.Append(seed);
    }
    if (chain.Size() == 0) continue;
    if (chain.Size() == 1) {
      KyrGMLiveChamferRibbonPiece* piece = chain[1]->GetAsChamferRibbonPiece();
      if (piece != nullptr && (piece->IsLogical() || valid(piece))) {
        groups.Append(new KyrListPtrKyrDRepSeed(chain));
      } else {
        dropped.Append(chain[1]);
      }
      continue;
    }
    // Reference: a logical piece of twisted geometry, else the first of the highest signature.
    int k = 0;
    for (int p = 1; p <= chain.Size(); ++p) {
      KyrGMLiveChamferRibbonPiece* piece = chain[p]->GetAsChamferRibbonPiece();
      if (piece == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        for (KyrListPtrKyrFace* list : skins) delete list;
        return 0;
      }
      if (piece->IsLogical() && !piece->IsUnTwistGeom()) {
        k = p;
        break;
      }
      // The strict comparison keeps the earlier piece on a tie: signatures 2, 5, 5 give k = 2. The
      // test for k == 0 must come first, because chain[0] is not an entry.
      if (k == 0 || static_cast<int>(piece->GetSignature()) >
                        static_cast<int>(chain[k]->GetAsChamferRibbonPiece()->GetSignature()))
        k = p;
    }
    KyrListPtrKyrDRepSeed grown;
    grown.Append(chain[k]);
    KyrGMLiveChamferRibbonPiece* reference = chain[k]->GetAsChamferRibbonPiece();
    bool stopped = false, driven = false;
    // The walk leaves the reference forwards and then backwards: with k = 2 in a chain of four, it
    // visits 3, 4 and then 1. A stop in the forward pass also prevents the backward one, since
    // both share `stopped`.
    for (int direction : {1, -1}) {
      const bool forward = direction == 1;
      for (int j = k + direction; !stopped && j >= 1 && j <= chain.Size(); j += direction) {
        KyrGMLiveChamferRibbonPiece* piece = chain[j]->GetAsChamferRibbonPiece();
        if (piece == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          for (KyrListPtrKyrFace* list : skins) delete list;
          return 0;
        }
        KyrListPtrKyrFace r[2], q[2];
        reference->GetSupports(r[0], r[1]);
        piece->GetSupports(q[0], q[1]);
        // Supports are compared side by side, first with first and second with second. A shared
        // face across the sides does not count here; CompareChamferSupportSides detects that case
        // as crossed.
        bool touch = KyrGMTessformUtilities::HaveCommonElements(q[0], r[0]) ||
                     KyrGMTessformUtilities::HaveCommonElements(q[1], r[1]);
        bool found = false;
        const bool crossed = CompareChamferSupportSides(configuration, reference, piece, found);
        if (found && !crossed) touch = true;
        auto admit = [&](KyrDRepSeed* seed, bool atEnd) {
          // Inserting at the front while walking backwards keeps the order of the chain: starting
          // from piece 3 of four, the visits 4, 2, 1 build 3 4, then 2 3 4, then 1 2 3 4.
          if (forward || atEnd)
            grown.Append(seed);
          else
            grown.InsertAt(1, seed);
        };
        if (touch && reference->HasSameParamsAs(chain[j], tolerance)) {
          admit(chain[j], false);
          reference = piece;
        } else if (piece->IsUnTwistGeom() && reference->HasSameParamsAs(chain[j], tolerance)) {
          // The supports are swapped before the piece becomes the reference, so that the next
          // neighbour is compared against sides in the same order as before.
          if (crossed) piece->SwapSupports();
          admit(chain[j], true);
          reference = piece;
        } else {
          // The neighbour disagrees, so its faces are recognised again with the parameters of the
          // reference. Exactly one resulting piece is accepted, and it must then match the
          // reference as well.
          driven = true;
          KyrListPtrKyrDRepSeed created;
          const long drive =
              DriveChamferPiece(configuration, body, reference, piece, created, context, crossed);
          status = drive;
          if (drive == 0 && created.Size() == 1) {
            KyrGMLiveChamferRibbonPiece* replacement =
                created[1] ? created[1]->GetAsChamferRibbonPiece() : nullptr;
            if (replacement == nullptr) {
              KyrOrxnull(__FILE__, __LINE__);
              for (KyrListPtrKyrFace* list : skins) delete list;
              return 0;
            }
            if (reference->HasSameParamsAs(created[1], tolerance)) {
              admit(created[1], false);
              dropped.Append(chain[j]);
              // The replacement, not the piece it stands in for, is what the next neighbour is
              // measured against.
              reference = replacement;
            } else {
              delete created[1];
            }
          } else {
            // The created pieces are in no list yet, so they are freed here. Stopping makes the
            // whole grown chain be refused below.
            for (KyrDRepSeed* seed : created) delete seed;
            stopped = true;
          }
        }
      }
    }
    bool keep = !stopped;
    // A chain in which no neighbour had to be driven has had no new recognition, so at least one
    // of its pieces must prove itself: a logical one of twisted geometry, or one accepted by
    // `valid`. A chain that was driven without a stop is kept as it is.
    if (keep && !driven) {
      keep = false;
      for (KyrDRepSeed* seed : grown) {
        KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece();
        if (piece == nullptr) continue;
        if ((piece->IsLogical() && !piece->IsUnTwistGeom()) || valid(piece)) {
          keep = true;
          break;
        }
      }
    }
    if (keep) {
      groups.Append(new KyrListPtrKyrDRepSeed(grown));
    } else {
      for (KyrDRepSeed* seed : grown) {
        // Pieces from the input list are only deactivated and taken off it, while pieces created
        // during the walk belong to this method and are deleted. They leave `dropped` first,
        // because that list is dereferenced after the loop.
        if (seeds.Locate(seed)) {
          Drop(seed, seeds);
        } else {
          while (dropped.RemoveValue(seed) != 0) {
          }
          delete seed;
        }
      }
    }
  }
  for (KyrDRepSeed* seed : dropped) Drop(seed, seeds);
  for (KyrListPtrKyrFace* list : skins) delete list;

  // Joining of the groups whose end pieces meet across a transversal edge.
  auto sideEdges = [&](KyrGMLiveChamferRibbonPiece* piece, KyrListPtrKyrEdge& a,
                       KyrListPtrKyrEdge& b) {
    a.RemoveAll();
    b.RemoveAll();
    // The edges reported by the piece are used when both ends have some and the ends do not touch.
    // Otherwise they are computed from the face, which may still leave a list empty, and the loops
    // below then skip the group.
    if (!piece->GetTransversalEdges(a, b) || a.Size() == 0 || b.Size() == 0 ||
        HaveConnectedEdges(a, b))
      ComputeChamferSideEdges(configuration, piece, a, b);
  };
  auto ends = [](KyrListPtrKyrDRepSeed* group, KyrGMLiveChamferRibbonPiece*& first,
                 KyrGMLiveChamferRibbonPiece*& last) {
    first = last = nullptr;
    // This also filters out groups that an earlier join has emptied.
    if (group == nullptr || group->Size() == 0) return false;
    first = (*group)[1] ? (*group)[1]->GetAsChamferRibbonPiece() : nullptr;
    last = (*group)[group->Size()] ? (*group)[group->Size()]->GetAsChamferRibbonPiece() : nullptr;
    if (first == nullptr || last == nullptr) return false;
    KyrListPtrKyrFace f1, f2;
    first->GetRep(f1);
    last->GetRep(f2);
    return f1.Size() > 0 && f2.Size() > 0;
  };
  // A group is joined into a later one, and the result is visited again when i reaches it. If 1
  // meets 2 and 2 meets 3, then 1 moves into 2 and 2 into 3, leaving 1 and 2 empty.
  for (int i = 1; i <= groups.Size(); ++i) {
    KyrGMLiveChamferRibbonPiece *fi = nullptr, *li = nullptr;
    if (!ends(groups[i], fi, li)) continue;
    KyrListPtrKyrEdge fa, fb, la, lb;
    sideEdges(fi, fa, fb);
    sideEdges(li, la, lb);
    if (fa.Size() == 0 || fb.Size() == 0 || la.Size() == 0 || lb.Size() == 0) continue;
    for (int j = i + 1; j <= groups.Size(); ++j) {
      KyrGMLiveChamferRibbonPiece *fj = nullptr, *lj = nullptr;
      if (!ends(groups[j], fj, lj)) continue;
      KyrListPtrKyrEdge ga, gb, ha, hb;
      sideEdges(fj, ga, gb);
      sideEdges(lj, ha, hb);
      if (ga.Size() == 0 || gb.Size() == 0 || ha.Size() == 0 || hb.Size() == 0) continue;
      // Which ends meet: 1 is the last piece of i with the first of j, 2 the first of i with the
      // last of j, 3 last with last, 4 first with first. The first match wins; for two groups of
      // one piece, the four tests compare the same edges and a match gives 1.
      int pairing = 0;
      if (ShareEdgeList(la, lb, ga, gb))
        pairing = 1;
      else if (ShareEdgeList(fa, fb, ha, hb))
        pairing = 2;
      else if (ShareEdgeList(la, lb, ha, hb))
        pairing = 3;
      else if (ShareEdgeList(fa, fb, ga, gb))
        pairing = 4;
      if (pairing == 0) continue;
      KyrGMLiveChamferRibbonPiece* x = (pairing == 1 || pairing == 3) ? li : fi;
      KyrGMLiveChamferRibbonPiece* y = (pairing == 1 || pairing == 4) ? fj : lj;
      auto join = [&]() {
        // The lists are copied when join() runs, so it sees replacements already stored in a
        // group. With i = A B and j = C D, the pairings 1 to 4 give A B C D, C D A B, C D B A and
        // B A C D, which puts the meeting pieces next to each other.
        KyrListPtrKyrDRepSeed gi(*groups[i]), gj(*groups[j]), reversed, joined;
        for (int p = gi.Size(); p >= 1; --p) reversed.Append(gi[p]);
        if (pairing == 1) {
          joined = gi;
          joined.Append(gj);
        } else if (pairing == 2) {
          joined = gj;
          joined.Append(gi);
        } else if (pairing == 3) {
          joined = gj;
          joined.Append(reversed);
        } else {
          joined = reversed;
          joined.Append(gj);
        }
        *groups[j] = joined;
        groups[i]->RemoveAll();
      };
      if (x->HasSameParamsAs(y, tolerance)) {
        join();
        break;
      }
      bool found = false;
      const bool crossed = CompareChamferSupportSides(configuration, x, y, found);
      // Driving needs to know which supports correspond, so without an answer the pair is left
      // alone and the next group is tried.
      if (!found) continue;
      // The end piece with the higher signature imposes its parameters on the whole group of the
      // other. On a tie y is the reference, and group i is the one recognised again.
      const bool xReference =
          static_cast<int>(y->GetSignature()) < static_cast<int>(x->GetSignature());
      KyrGMLiveChamferRibbonPiece* reference = xReference ? x : y;
      KyrListPtrKyrDRepSeed* target = xReference ? groups[j] : groups[i];
      // An attempt that failed may have left entries here. Their group still uses those pieces, so
      // they must not be deactivated after a later attempt that succeeds.
      dropped.RemoveAll();
      KyrListPtrKyrDRepSeed replacements;
      for (KyrDRepSeed* seed : *target) {
        KyrGMLiveChamferRibbonPiece* t = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
        KyrListPtrKyrDRepSeed created;
        const long drive =
            t ? DriveChamferPiece(configuration, body, reference, t, created, context, crossed)
              : kFail;
        if (drive != 0 || created.Size() != 1) {
          for (KyrDRepSeed* extra : created) delete extra;
          break;
        }
        KyrGMLiveChamferRibbonPiece* n =
            created[1] ? created[1]->GetAsChamferRibbonPiece() : nullptr;
        if (n == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          for (KyrDRepSeed* extra : replacements) delete extra;
          delete created[1];
          return 0;
        }
        if (reference->HasSameParamsAs(created[1], tolerance)) {
          replacements.Append(created[1]);
          dropped.Append(seed);
          reference = n;
        } else {
          delete created[1];
        }
      }
      // The replacement is all or nothing: if two of three pieces could be replaced, both new ones
      // are freed and the group keeps its old pieces. Both a failed drive and a mismatch end up
      // here, as each leaves the list short.
      if (replacements.Size() != target->Size()) {
        for (KyrDRepSeed* extra : replacements) delete extra;
        continue;
      }
      *target = replacements;
      createdPieces.Append(replacements);
      join();
      for (KyrDRepSeed* seed : dropped) {
        if (KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece())
          piece->DeActivate();
        // The replaced piece has one of three origins. An input seed is taken off the list, a
        // piece from an earlier join stays alive because `createdPieces` still points to it, and a
        // piece made while a chain grew is held nowhere else and is deleted.
        if (seeds.Locate(seed))
          Drop(seed, seeds);
        else if (!createdPieces.Locate(seed))
          delete seed;
      }
      break;
    }
  }
  return static_cast<int>(status);
}

// Returns true when the first supports of one piece correspond to the second supports of the
// other. False means aligned only if `found` is true; with `found` false, no relation was seen.
// The first face that gives an answer decides.
bool KyrGMLiveRibbonSorter::CompareChamferSupportSides(KyrSoftwareConfiguration* configuration,
                                                       KyrGMLiveChamferRibbonPiece* reference,
                                                       KyrGMLiveChamferRibbonPiece* piece,
                                                       bool& found) {
  found = false;
  if (reference == nullptr || piece == nullptr) return false;
  KyrListPtrKyrFace r[2], q[2];
  reference->GetSupports(r[0], r[1]);
  piece->GetSupports(q[0], q[1]);
  int result = 0;  // 1 aligned, 2 crossed
  for (int side = 0; side < 2 && result == 0; ++side)
    for (KyrFace* f : q[side]) {
      if (result != 0) break;
      const bool inR1 = r[0].Locate(f) != 0, inR2 = r[1].Locate(f) != 0;
      // A face of the piece that is itself a support of the reference decides without looking at
      // edges. If it is in both lists of the reference, the result is crossed on either side.
      if (side == 0) {
        if (inR1) result = 1;
        if (inR2) result = 2;
      } else {
        if (inR1)
          result = 2;
        else if (inR2)
          result = 1;
      }
      if (result != 0) break;
      for (int rs = 0; rs < 2 && result == 0; ++rs)
        for (KyrFace* g : r[rs]) {
          KyrListPtrKyrEdge common;
          int32_t connected = 0;
          bool smooth = false;
          if (!KyrFailed(KyrGMTessformUtilities::AnalyseConnexity(g, f, common, connected, smooth,
                                                                  configuration)) &&
              connected == 1) {
            // Adjacent faces are taken as the same support side, whether or not the connection is
            // smooth. A first-side face of the piece that adjoins a second-side face of the
            // reference gives 2, crossed.
            result = (side == rs) ? 1 : 2;
            break;
          }
        }
    }
  found = result != 0;
  return result == 2;
}

// Recognises the faces of `piece` again using the parameters and supports of `reference`. Unusable
// arguments or an unhandled kind give kFail. A result of 0 does not mean that a piece was made, so
// callers also check the size of `newPieces`, whose contents they must keep or delete.
long KyrGMLiveRibbonSorter::DriveChamferPiece(KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, KyrGMLiveChamferRibbonPiece* reference,
                                              KyrGMLiveChamferRibbonPiece* piece,
                                              KyrListPtrKyrDRepSeed& newPieces,
                                              KyrRecognizerContext* context, bool crossed) {
  if (configuration == nullptr || reference == nullptr || piece == nullptr) return kFail;
  short kind = 0;
  double first = 0.0, second = 0.0;
  reference->GetParameters(kind, first, second);
  KyrListPtrKyrFace supports1, supports2;
  reference->GetSupports(supports1, supports2);
  int toolType = 0;
  switch (kind) {
    case KyrLiveTypeChamferd1d2:
      toolType = 3;
      break;
    case KyrLiveTypeChamferd1a1:
      toolType = 4;
      second = second * kPi / 180.0;
      break;
    case KyrLiveTypeChamferda1:
      toolType = 7;
      second = second * kPi / 180.0;
      break;
    case KyrLiveTypeChamferApproxd1d2:
      toolType = 31;
      break;
    default:
      return kFail;
  }
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  if (faces.Size() > 0) {
    const KyrTolerance& tolerance = ToleranceOf(body);
    KyrChamferTool tool(configuration, first, second, toolType);
    KyrGMLiveChamferUtilities::GetDrivenChamferPieces(
        body, configuration, body ? body->GetFactory() : nullptr, &tool, faces,
        10.0 * tolerance.GetResolution(), tolerance.GetAngleTolerance(), newPieces, supports1,
        supports2, context, piece, crossed);
  }
  return 0;
}

// Three kinds are accepted without a trial. A piece of kind KyrLiveTypeChamferd1d2 passes if its
// faces can also be recognised with tool type 4 or 7, the types DriveChamferPiece uses for the two
// kinds with an angle.
bool KyrGMLiveRibbonSorter::ValidateChamferPiece(KyrSoftwareConfiguration* configuration,
                                                 KyrBody* body, KyrGMLiveChamferRibbonPiece* piece,
                                                 KyrRecognizerContext* context) {
  if (configuration == nullptr || piece == nullptr) return false;
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  if (faces.Size() == 0) return false;
  short kind = 0;
  double first = 0.0, second = 0.0;
  piece->GetParameters(kind, first, second);
  if (kind == KyrLiveTypeChamferd1a1 || kind == KyrLiveTypeChamferda1 ||
      kind == KyrLiveTypeChamferApproxd1d2)
    return true;
  if (kind != KyrLiveTypeChamferd1d2) return false;
  const KyrTolerance& tolerance = ToleranceOf(body);
  for (int toolType : {4, 7}) {
    KyrListPtrKyrDRepSeed found;
    long status = KyrGMLiveChamferUtilities::GetChamferPieces(
        body, configuration, body ? body->GetFactory() : nullptr, context, toolType, faces,
        10.0 * tolerance.GetResolution(), tolerance.GetAngleTolerance(), piece, found, false);
    // A failed call is repeated with the last argument set to true. A call that succeeds but finds
    // nothing is not repeated; the next tool type is tried instead.
    if (KyrFailed(status)) {
      for (KyrDRepSeed* seed : found) delete seed;
      // The list is emptied after its pieces are freed, so the second call does not start with
      // dangling pointers.
      found.RemoveAll();
      status = KyrGMLiveChamferUtilities::GetChamferPieces(
          body, configuration, body ? body->GetFactory() : nullptr, context, toolType, faces,
          10.0 * tolerance.GetResolution(), tolerance.GetAngleTolerance(), piece, found, true);
    }
    // The outcome is recorded before the trial pieces are freed. They serve the test alone and do
    // not reach the caller.
    const bool success = status == 0 && found.Size() > 0;
    for (KyrDRepSeed* seed : found) delete seed;
    if (success) return true;
  }
  return false;
}

// Finds the edges at the two ends of a piece with a single face: those left once the edges shared
// with its supports are removed. Both lists stay empty for a piece with no face or several, and
// when the edges cannot be split.
void KyrGMLiveRibbonSorter::ComputeChamferSideEdges(KyrSoftwareConfiguration* configuration,
                                                    KyrGMLiveChamferRibbonPiece* piece,
                                                    KyrListPtrKyrEdge& edges1,
                                                    KyrListPtrKyrEdge& edges2) {
  edges1.RemoveAll();
  edges2.RemoveAll();
  if (piece == nullptr) return;
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  if (faces.Size() != 1 || faces[1] == nullptr) return;
  KyrListPtrKyrCell cells;
  KyrTopTools::GetAllEdges(faces[1], cells);
  KyrListPtrKyrEdge free;
  KyrGMTessformUtilities::GetEdges(cells, free);
  // Counted before the support edges are removed, so that an unchanged count later shows that no
  // edge was shared with a support.
  const int total = free.Size();
  KyrListPtrKyrFace supports[2];
  piece->GetSupports(supports[0], supports[1]);
  for (int s = 0; s < 2; ++s)
    for (KyrFace* support : supports[s]) {
      KyrListPtrKyrEdge common;
      int32_t connected = 0;
      bool smooth = false;
      if (support == nullptr) continue;
      KyrGMTessformUtilities::AnalyseConnexity(faces[1], support, common, connected, smooth,
                                               configuration);
      for (KyrEdge* edge : common)
        while (free.RemoveValue(edge) != 0) {
        }
    }
  const int n = free.Size();
  // Two remaining edges are taken as one per end, without asking whether they touch or whether a
  // support edge was removed.
  if (piece->IsUnTwistGeom() && n == 2) {
    edges1.Append(free[1]);
    edges2.Append(free[2]);
    return;
  }
  if (n < 1 || n >= total) return;
  edges1.Append(free[1]);
  for (int k = 2; k <= n; ++k) {
    // An edge is compared with the latest edge of the first list, so that list grows as a
    // connected run from free[1]. If e2 touches e1 and e3 touches neither, the result is e1 e2 and
    // e3. If all of them connect in turn, the second list stays empty.
    if (EdgesConnected(edges1[edges1.Size()], free[k], ConnexityToleranceOf(free[k])))
      edges1.Append(free[k]);
    else
      edges2.Append(free[k]);
  }
}

bool KyrGMLiveRibbonSorter::HaveConnectedEdges(KyrListPtrKyrEdge first, KyrListPtrKyrEdge second) {
  // Empty lists count as not connected. The first edge must exist because it supplies the
  // tolerance; null edges further on are handled by EdgesConnected.
  if (first.Size() == 0 || second.Size() == 0 || first[1] == nullptr) return false;
  // One tolerance for every pair: that of the first list's first edge.
  const double tolerance = ConnexityToleranceOf(first[1]);
  for (KyrEdge* a : first)
    for (KyrEdge* b : second)
      if (EdgesConnected(a, b, tolerance)) return true;
  return false;
}

bool KyrGMLiveRibbonSorter::ShareEdgeList(KyrListPtrKyrEdge a, KyrListPtrKyrEdge b,
                                          KyrListPtrKyrEdge c, KyrListPtrKyrEdge d) {
  // All four combinations are tried because the two edge lists of a piece have no fixed order
  // along the chain: either end of one piece may meet either end of the other.
  return KyrGMTessformUtilities::AreSameLists(a, c) || KyrGMTessformUtilities::AreSameLists(a, d) ||
         KyrGMTessformUtilities::AreSameLists(b, c) || KyrGMTessformUtilities::AreSameLists(b, d);
}

// KyrGMLiveRibbonSorter: chamfer bone skins.
//
// The chamfer pieces are split by convexity and each convexity grouped by chamfer parameters;
// each group is then cut into connected components whose pieces, sided and labelled by pairs of
// support skins, make the chamfer bones. From the plane-management level on a bone must also
// pass a test of its smooth neighbourhood.

#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneManifold.h"
#include "KyrChamferBoneData.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr unsigned kChamferSurfaceType = 0x6010004u;
constexpr unsigned kFilletSurfaceType = 0x6060004u;

// The admission of a chamfer bone by its smooth neighbourhood: a smooth neighbour that is no
// chamfer face refuses the bone unless it is exempt (at newer levels, for a logical bone, a
// ribbon or fillet face leaning on the bone); a lone smooth neighbour meeting a support along a
// sharp edge is absorbed into the bone.
bool AdmitChamferBone(KyrChamferBoneData& bone, bool logical, int level, KyrLiveBody* liveBody,
                      KyrSoftwareConfiguration* configuration, KyrBody* body,
                      KyrListPtrKyrFace& chamferInputFaces) {
  KyrListPtrKyrFace around;
  // Without a live body the list stays empty, so the bone is admitted by the next line with no
  // further test.
  if (liveBody != nullptr) bone.GetSmoothNeighbourFaces(*liveBody, configuration, around);
  if (around.Size() == 0) return true;
  const bool onChamfer = level >= KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer;
  KyrListPtrKyrFace boneFaces, s1, s2;
  bone.GetFaces(boneFaces);
  bone.GetSupportFaces(s1, s2);
  bool keep = true;
  for (KyrFace* f : around) {
    if (f == nullptr || boneFaces.Locate(f)) continue;
    KyrSurface* surface = f->GetSurface();
    if (surface == nullptr) continue;
    bool exempt = false;
    // An exemption needs three things together: a recent enough level, a logical bone, and a
    // neighbour that is not itself one of the bone's support faces.
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_InvalidFaceBoundaries && logical &&
        !s1.Locate(f) && !s2.Locate(f)) {
      KyrDeclarativeManifold* declarative =
          liveBody ? liveBody->GetDeclarativeManifoldFromCell(f) : nullptr;
      // The surface type is looked at only when the face has no declarative manifold. A face whose
      // declarative manifold is not a bone manifold therefore gets no exemption, even if its
      // surface is a fillet.
      if (declarative != nullptr) {
        KyrBoneManifold* boneManifold = declarative->GetAsBoneManifold();
        if (boneManifold != nullptr) {
          KyrListPtrKyrCellManifold contexts[2];
          boneManifold->GetContexts(contexts);
          // One side is enough: the loop stops as soon as the support faces of either context
          // share a face with this bone, which means the neighbouring ribbon leans on the bone.
          for (int side = 0; side < 2 && !exempt; ++side) {
            KyrListPtrKyrFace supportFaces;
            KyrGMTessformUtilities::GetFaces(contexts[side], supportFaces);
            exempt = KyrGMTessformUtilities::HaveCommonElements(supportFaces, boneFaces);
          }
        }
      } else if (surface->IsATypeOf(kFilletSurfaceType)) {
        auto* fillet = dynamic_cast<KyrFilletSurface*>(surface);
        // If the cast gives null, both supports stay null and the block below leaves the neighbour
        // without exemption.
        KyrSurface* supports[2] = {fillet ? fillet->GetSupport(0) : nullptr,
                                   fillet ? fillet->GetSupport(1) : nullptr};
        KyrListPtrKyrFace adjacent;
        if ((supports[0] != nullptr || supports[1] != nullptr) &&
            KyrGMTessformUtilities::AreConnected(*f, boneFaces, adjacent))
          for (KyrFace* face : adjacent) {
            KyrSurface* on = face ? face->GetSurface() : nullptr;
            // Surfaces are compared by pointer: the fillet leans on the bone only when a face
            // reported as adjacent carries the very surface object the fillet names as support.
            if (on != nullptr && (on == supports[0] || on == supports[1])) exempt = true;
          }
      }
    }
    if (exempt) {
      keep = true;
      continue;
    }
    // A chamfer neighbour leaves the answer as it stands; a neighbour on another surface type
    // turns it to refusal.
    if (!surface->IsATypeOf(kChamferSurfaceType)) keep = false;
    // From the chamfer-on-chamfer level on, the neighbour must still be in the input face list.
    // Absorption takes the face out of that list below, so a later bone cannot absorb the same
    // face again.
    const bool eligible =
        !onChamfer || (chamferInputFaces.Size() > 0 && chamferInputFaces.Locate(f));
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces && around.Size() == 1 &&
        eligible && body != nullptr) {
      KyrListPtrKyrFace single, next;
      single.Append(f);
      KyrGMTessformUtilities::GetAdjacentFaces(single, *body, next);
      for (KyrFace* g : next) {
        if (g == nullptr || boneFaces.Locate(g)) continue;
        KyrListPtrKyrFace other;
        other.Append(g);
        // Only the value 1, the sharp case, goes on; the edge must also lead to a support face of
        // the bone, which the next test checks.
        if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, single, other, false,
                                                          nullptr) != 1)
          continue;
        if (!s1.Locate(g) && !s2.Locate(g)) continue;
        boneFaces.Append(f);
        // The bone is rebuilt with the enlarged face list and unchanged supports, so the caller's
        // object already includes the absorbed face on return.
        bone.Reset(boneFaces, s1, s2);
        // The list may hold the face more than once, so removal repeats until nothing is left to
        // remove.
        if (onChamfer)
          while (chamferInputFaces.RemoveValue(f) != 0) {
          }
        break;
      }
    }
  }
  return keep;
}

}  // namespace

// Works from coarse to fine: convexity, parameter group, connected component, then label, with one
// candidate bone per label. Siding must come before the skins, because the skins are computed from
// the two accumulated support sides, and labelling reads each piece's supports in the order that
// siding left them. Bones appended to the output belong to the caller; those refused are deleted
// here. With no body there are no components, hence no bones.
void KyrGMLiveRibbonSorter::GetChamferBoneSkins(KyrListPtrKyrDRepSeed& seeds,
                                                KyrListPtrKyrChamferBoneData& bones) {
  // A missing configuration gives level 0, which selects the oldest behaviour in the level tests
  // below.
  const int level = _Config ? _Config->GetOrxLevel("GetChamferBoneSkins") : 0;
  const bool planes = level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  const bool onChamfer = level >= KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer;
  KyrListPtrKyrDRepSeed lists[2];
  SortChamferPiecesByConvexity(seeds, _Body, lists, _Config);
  for (int c = 0; c < 2; ++c) {
    if (lists[c].Size() == 0) continue;
    // The first list holds the convex pieces, tagged 1, the second the concave ones, tagged -1;
    // the tag ends up on each bone.
    const short convexity = c == 0 ? 1 : -1;
    KyrListPtrListPOfKyrDRepSeed groups;
    GroupChamferPiecesByParameters(lists[c], _LengthTolerance, groups, _Config, _Body,
                                   _RecognizerContext, _CreatedChamferPieces);
    // Set when a seed turns out to be no chamfer piece. A flag is used rather than an immediate
    // return so that the component and group lists are still freed; the method then returns
    // without treating the next convexity, and bones already appended stay in the output.
    bool abandoned = false;
    for (KyrListPtrKyrDRepSeed* group : groups) {
      if (abandoned || group == nullptr || group->Size() == 0) continue;
      KyrGMLiveChamferRibbonPiece* head =
          (*group)[1] ? (*group)[1]->GetAsChamferRibbonPiece() : nullptr;
      if (head == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        abandoned = true;
        continue;
      }
      // The first piece speaks for the group, as grouping was done by these parameters. The values
      // are the defaults of each bone and may be replaced below by what a chamfer surface reports.
      short kind = 0;
      double v1 = 0.0, v2 = 0.0;
      head->GetParameters(kind, v1, v2);
      KyrListPtrKyrFace faces;
      KyrDRepSeed::GetAllReps(*group, faces);
      KyrListPtrListPOfKyrFace components;
      if (_Body != nullptr) {
        if (!onChamfer)
          KyrGMTessformUtilities::GetGroupsOfConnexFaces(faces, *_Body, components);
        else
          KyrGMTessformUtilities::GetSortedGroupsOfConnexFaces(faces, *_Body, components, _Config);
      }
      for (KyrListPtrKyrFace* component : components) {
        if (abandoned) break;
        // Pieces and siding.
        KyrListPtrKyrDRepSeed pieces;
        for (KyrFace* face : *component) {
          // Maps each face back to its seed; a piece with several faces in the component is taken
          // once. The resulting order matters, because the first piece fixes which support side is
          // which.
          KyrDRepSeed* seed = KyrDRepSeed::Locate(face, *group);
          if (seed != nullptr && !pieces.Locate(seed)) pieces.Append(seed);
        }
        // The two sides gather the supports of the pieces treated so far. Each further piece is
        // compared with them to find out whether its own two supports are in the opposite order.
        KyrListPtrKyrFace s1, s2;
        for (int p = 1; p <= pieces.Size() && !abandoned; ++p) {
          KyrGMLiveChamferRibbonPiece* piece = pieces[p]->GetAsChamferRibbonPiece();
          if (piece == nullptr) {
            KyrOrxnull(__FILE__, __LINE__);
            abandoned = true;
            break;
          }
          KyrListPtrKyrFace a, b;
          piece->GetSupports(a, b);
          if (!planes) {
            s1.Append(a);
            s2.Append(b);
            continue;
          }
          bool crossed = false;
          if (!onChamfer) {
            // Below the chamfer-on-chamfer level only the first face of each support is tested.
            // With sides {A} and {B}, a piece with supports {B} and {A} is crossed, since B is
            // found in the second side.
            crossed = (a.Size() > 0 && s2.Locate(a[1])) || (b.Size() > 0 && s1.Locate(b[1]));
          } else if (s1.Size() > 0 && s2.Size() > 0) {
            // A match on the same side wins over a match on the opposite one. The first piece
            // never gets here, as both sides are still empty, and so it is taken as not crossed.
            if (KyrGMTessformUtilities::HaveCommonElements(a, s1) ||
                KyrGMTessformUtilities::HaveCommonElements(b, s2)) {
              crossed = false;
            } else if (KyrGMTessformUtilities::HaveCommonElements(a, s2) ||
                       KyrGMTessformUtilities::HaveCommonElements(b, s1)) {
              crossed = true;
            } else {
              // Connexity search from the accumulated sides, last faces first.
              int decided = 0;  // 1 not crossed, 2 crossed
              // Walks the given side from its last face back to its first. Each face is tried
              // against the supports expected on that side, then against the opposite ones, and
              // the first connected pair decides.
              auto search = [&](const KyrListPtrKyrFace& side, const KyrListPtrKyrFace& same,
                                const KyrListPtrKyrFace& other) {
                for (int k = side.Size(); k >= 1 && decided == 0; --k)
                  for (int pass = 0; pass < 2 && decided == 0; ++pass)
                    for (KyrFace* y : pass == 0 ? same : other) {
                      KyrListPtrKyrEdge common;
                      int32_t connected = 0;
                      bool smooth = false;
                      if (side[k] != nullptr && y != nullptr &&
                          !KyrFailed(KyrGMTessformUtilities::AnalyseConnexity(
                              side[k], y, common, connected, smooth, _Config)) &&
                          connected != 0) {
                        decided = pass == 0 ? 1 : 2;
                        break;
                      }
                    }
              };
              search(s1, a, b);
              // The second side is asked only if the first gave no answer, with the roles of the
              // supports exchanged. If this decides nothing either, the piece counts as not
              // crossed.
              if (decided == 0) search(s2, b, a);
              crossed = decided == 2;
            }
          }
          if (!crossed) {
            s1.Append(a);
            s2.Append(b);
            continue;
          }
          // The cheapest correction is to turn the crossed piece itself. The local lists still
          // hold the old order after the swap, which is why they are appended the other way round.
          if (piece->GetReversible() ||
              (onChamfer && piece->IsUnTwistGeom() && piece->IsLogical())) {
            piece->SwapSupports();
            s1.Append(b);
            s2.Append(a);
            continue;
          }
          // When the piece cannot be turned, the earlier ones may be turned instead, but only if
          // they are all reversible; turning just some of them would mix the sides.
          bool earlierReversible = onChamfer;
          for (int e = 1; e < p && earlierReversible; ++e) {
            KyrGMLiveChamferRibbonPiece* earlier = pieces[e]->GetAsChamferRibbonPiece();
            if (earlier != nullptr && !earlier->GetReversible()) earlierReversible = false;
          }
          if (onChamfer && earlierReversible) {
            for (int e = 1; e < p; ++e)
              if (KyrGMLiveChamferRibbonPiece* earlier = pieces[e]->GetAsChamferRibbonPiece())
                earlier->SwapSupports();
            // The accumulated sides must follow the pieces just turned. With sides {A} and {B} and
            // a piece {B}, {A}, the exchange gives {B} and {A}, and the piece then joins in its
            // own order.
            KyrListPtrKyrFace swap(s1);
            s1 = s2;
            s2 = swap;
          }
          s1.Append(a);
          s2.Append(b);
        }
        if (abandoned) break;
        // Skins and labels.
        KyrListPtrListPOfKyrFace k1, k2, kc;
        if (!planes) {
          TopologicalBasic::GetSmoothSkins(_Config, _Factory, s1, _Body, k1);
          TopologicalBasic::GetSmoothSkins(_Config, _Factory, s2, _Body, k2);
        } else {
          GetChamferSupportSkins(s1, pieces, k1);
          GetChamferSupportSkins(s2, pieces, k2);
        }
        TopologicalBasic::GetSmoothSkins(_Config, _Factory, *component, _Body, kc);
        // Indexed from 1 like the piece list, so entry 0 is unused. A label of 0 means that the
        // piece belongs to no bone still to be built.
        std::vector<int> labels(pieces.Size() + 1, 0);
        // If the component is one smooth skin and at least one support side is too, its pieces go
        // into a single bone without looking at skin pairs.
        if (kc.Size() == 1 && (k1.Size() == 1 || k2.Size() == 1)) {
          for (int p = 1; p <= pieces.Size(); ++p) labels[p] = 1;
        } else {
          int n = 1;
          for (KyrListPtrKyrFace* skin1 : k1) {
            for (KyrListPtrKyrFace* skin2 : k2) {
              for (int p = 1; p <= pieces.Size(); ++p) {
                // The first skin pair that contains the whole of both supports keeps the piece;
                // later pairs do not relabel it.
                if (labels[p] != 0) continue;
                KyrGMLiveChamferRibbonPiece* piece = pieces[p]->GetAsChamferRibbonPiece();
                KyrListPtrKyrFace a, b;
                piece->GetSupports(a, b);
                bool in = true;
                for (KyrFace* face : a) in = in && skin1->Locate(face) != 0;
                for (KyrFace* face : b) in = in && skin2->Locate(face) != 0;
                if (in) labels[p] = n;
              }
              ++n;
            }
            // This extra step leaves gaps but keeps labels distinct: two skins on each side give
            // 1, 2, 4 and 5. Only equality of labels is used afterwards.
            ++n;
          }
        }
        for (KyrListPtrListPOfKyrFace* skinList : {&k1, &k2, &kc})
          for (KyrListPtrKyrFace* skin : *skinList) delete skin;

        // Bones.
        for (int p = 1; p <= pieces.Size(); ++p) {
          const int label = labels[p];
          // Skips pieces that fit no skin pair as well as those already merged into an earlier
          // bone.
          if (label == 0) continue;
          KyrGMLiveChamferRibbonPiece* piece = pieces[p]->GetAsChamferRibbonPiece();
          bool logical = piece->IsLogical();
          KyrListPtrKyrFace b1, b2, boneFaces;
          piece->GetSupports(b1, b2);
          piece->GetRep(boneFaces);
          // Becomes the smallest chord of the merged pieces: 2.0 followed by 1.5 gives 1.5.
          double minimal = 0.0;
          if (!piece->GetChord(minimal)) minimal = 0.0;
          for (int q = p + 1; q <= pieces.Size(); ++q) {
            if (labels[q] != label) continue;
            KyrGMLiveChamferRibbonPiece* other = pieces[q]->GetAsChamferRibbonPiece();
            // One logical piece makes the whole bone logical, which affects both its user edition
            // mark and the exemptions in the admission test.
            if (other->IsLogical()) logical = true;
            KyrListPtrKyrFace a, b, own;
            other->GetSupports(a, b);
            other->GetRep(own);
            b1.Append(a);
            b2.Append(b);
            boneFaces.Append(own);
            double chord = 0.0;
            if (other->GetChord(chord) && chord < minimal) minimal = chord;
            // Clearing the label keeps the outer loop from building a second bone from this piece.
            labels[q] = 0;
          }
          labels[p] = 0;
          int boneKind = kind;
          double x1 = v1, x2 = v2;
          // The first face with usable chamfer data replaces the group's values; if none has any,
          // the values of the group's first piece remain.
          if (planes)
            for (KyrFace* face : boneFaces) {
              KyrSurface* surface = face ? face->GetSurface() : nullptr;
              if (surface == nullptr || !surface->IsATypeOf(kChamferSurfaceType)) continue;
              // The chamfer data the surface reports: its tool type and two values.
              const auto* chamfer = dynamic_cast<const KyrProceduralFilletSurface*>(surface);
              int toolType = -1;
              double first = 0.0, second = 0.0;
              if (!chamfer || !chamfer->GetSection(toolType, first, second)) continue;
              // Written as a negated comparison so that a NaN value is rejected along with zero
              // and negative ones.
              if (toolType == -1 || !(first > 0.0) || !(second > 0.0)) continue;
              // Tool types below 3 are taken as reported. From the approximate-detection level on,
              // higher ones must first be converted, and a failed conversion moves on to the next
              // face.
              if (level < KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2ChamferDetection ||
                  toolType < 3) {
                boneKind = toolType;
                x1 = first;
                x2 = second;
                break;
              }
              short adaptedKind = 0;
              double adaptedFirst = 0.0, adaptedSecond = 0.0;
              if (KyrGMLiveChamferUtilities::GetAdaptedChamferValues(
                      toolType, first, second, adaptedKind, adaptedFirst, adaptedSecond) == 0) {
                boneKind = adaptedKind;
                x1 = adaptedFirst;
                x2 = adaptedSecond;
                break;
              }
            }
          auto* bone = new KyrChamferBoneData(boneFaces, b1, b2);
          bone->SetFirstValue(x1);
          bone->SetSecondValue(x2);
          bone->SetChamferType(boneKind);
          bone->SetShortTag(convexity);
          bone->SetUserEdition(logical ? 1 : 0);
          // Below the plane-management level the bone goes out directly, with neither chord nor
          // admission test.
          if (!planes) {
            bones.Append(bone);
            continue;
          }
          if (minimal > 0.0) bone->SetChord(minimal);
          // The test can enlarge the bone and shorten the shared input face list, so the order in
          // which bones are built can influence later ones.
          if (AdmitChamferBone(*bone, logical, level, _LiveBody, _Config, _Body,
                               _ChamferInputFaces))
            bones.Append(bone);
          else
            delete bone;
        }
      }
      for (KyrListPtrKyrFace* component : components) delete component;
    }
    // Remembers pieces that grouping brought in beyond the caller's seeds, each once. It has to
    // run before the groups are deleted, and it also runs after an abandoned group.
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation)
      for (KyrListPtrKyrDRepSeed* group : groups) {
        if (group == nullptr) continue;
        for (KyrDRepSeed* seed : *group)
          if (seed != nullptr && seed->GetAsChamferRibbonPiece() != nullptr &&
              !seeds.Locate(seed) && !_CreatedChamferPieces.Locate(seed))
            _CreatedChamferPieces.Append(seed);
      }
    // Frees only the group lists; the seeds they name are left alone.
    for (KyrListPtrKyrDRepSeed* group : groups) delete group;
    if (abandoned) return;
  }
}

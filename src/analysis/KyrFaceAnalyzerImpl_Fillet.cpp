// The fillet test of the face analyzer: from the declarative representation (bone and joint
// fillets, with the faces they rest on), from a fillet surface (possibly under offsets), or from
// surface recognition.

#include <cmath>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFaceAnalyzer_Owed.h"
#include "KyrFaceHashTable.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrJointFillet.h"
#include "KyrListTypes.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrVqCell.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// These codes are compared by equality, never by sign: kFail is negative where long has 32 bits
// and positive where it has 64. kFalse is a settled no, kFail means the question could not be
// worked out.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kFilletSurfaceType = 0x6060004;
constexpr unsigned kOffsetType = 0x6080004;
}  // namespace

// Up to three sources are tried in turn: the declarative manifold, the surface type, then
// recognition. A later one runs only while stillOpen finds the answer or its radius lacking. The
// return value carries just the verdict; radii and supports are left in the members.
long KyrFaceAnalyzerImpl::IsAFillet_Private() {
  if (!face_ && !manifold_) return kFail;
  // A stored 0 is a known no and ends the test here. Any other value, a stored yes included, lets
  // it run again from the start.
  if (results_[kFillet] == 0) return kFalse;
  const int l1 = Level("KyrFaceAnalyzerImpl::NewFilters");
  KyrSurface* surface = face_ ? face_->GetSurface() : nullptr;
  const bool onFilletSurface = surface && surface->IsATypeOf(kFilletSurfaceType);
  bool excluded = false;
  // Other kinds can rule a fillet out, and the list depends on the level. On a fillet surface from
  // the FilterFillet level on, conical and tabulated are no longer in it; in the last branch both
  // are.
  if (l1 >= KyrOrxVersionLevel_FaceAnalyzer_FilterFillet && onFilletSurface)
    excluded = AnyYes({kPlanar, kChamfer});
  else if (l1 >= KyrOrxVersionLevel_GMTessform_09)
    excluded = AnyYes({kPlanar, kConical, kChamfer});
  else
    excluded = AnyYes({kPlanar, kConical, kTabulated, kChamfer});
  // From here on the answer is no until a source sets it to 1. The stillOpen test relies on this 0
  // to know that no source has answered yet.
  results_[kFillet] = 0;
  if (excluded) return kFalse;

  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    const int l2 = Level("KyrFaceAnalyzerImpl::IsAFillet");
    // A null manifold, or one that is neither bone nor joint, is no error: the slot stays 0 and
    // the geometric sources get their turn.
    if (KyrBoneFillet* bone = manifold ? manifold->GetAsBoneFillet() : nullptr) {
      FilletFromBone(*bone, l2);
    } else if (KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr) {
      if (FilletFromJoint(*joint, l2) != kOk) return kFail;
    }
  }

  const double lengthTest = GetToleranceSet().GetEpsgForLengthTest();
  // From GMTessform_09 on, a yes whose radius is below the length tolerance counts as unfinished.
  // A joint whose bones have radii 5 and 6 hands on a radius of 0, for example, and the later
  // sources may then still be asked.
  const auto stillOpen = [&] {
    return results_[kFillet] == 0 ||
           (l1 >= KyrOrxVersionLevel_GMTessform_09 && filletRadius_ < lengthTest);
  };
  // A variable fillet whose radii the older levels do not store still answers yes.
  bool variableWithoutRadius = false;
  if (useGeometry_ && stillOpen() && surface &&
      (surface->IsATypeOf(kOffsetType) || onFilletSurface))
    variableWithoutRadius = FilletFromSurface(surface, l1);
  // This has to come after FilletFromSurface, which can switch useRecognition_ on and put the
  // answer back to 0, so that this very line takes over. Without a face_ the call returns at once
  // and changes nothing.
  if (useRecognition_ && stillOpen()) SetDataFromGeometry(face_, 1);
  return results_[kFillet] == 1 || variableWithoutRadius ? kOk : kFalse;
}

// The fillet surface under the face, through the chain of its offsets, gives the radius (the
// fillet's radius moved by the summed offsets towards or away from its centre) and, when asked,
// the faces around that lie on its two supports.
bool KyrFaceAnalyzerImpl::FilletFromSurface(KyrSurface* surface, int l1) {
  // The level decides what a variable fillet leaves behind: from it on, the extreme radii and a 1
  // in results_; below it, only the returned flag, which IsAFillet_Private turns into a yes.
  const bool newerRadius = l1 >= KyrOrxVersionLevel_FaceAnalyzer_OffsetRadius;
  bool variableWithoutRadius = false;
  KyrFilletSurface* found = nullptr;
  if (surface->IsATypeOf(kOffsetType)) {
    double summed = 0.0;
    KyrSurface* basis = surface;
    // Offsets may be stacked, so their values are added until a surface of another type is
    // reached: offsets of 2 and 1 give a sum of 3. A null reference surface also ends the loop,
    // and FilletSurfaceOf then answers null.
    while (basis && basis->IsATypeOf(kOffsetType)) {
      // A surface of the offset type that gives no offset queries ends the chain on nothing.
      auto* offset = dynamic_cast<KyrOffsetSurface*>(basis);
      if (!offset) {
        basis = nullptr;
        break;
      }
      summed += offset->GetOffsetValue();
      basis = offset->GetReferenceSurface();
    }
    auto* fillet = FilletSurfaceOf(basis);
    // Without the side of its centre the fillet cannot tell how the offsets move its radius.
    const int sign = fillet ? fillet->GetConvexity() : 0;
    // A convexity of 0 is accepted only with a sum of exactly 0, because the radius then needs no
    // move whichever side the centre is on.
    if (fillet && (sign != 0 || summed == 0.0)) {
      found = fillet;
      unsigned char variable = 0;
      const double radius = GetFilletRadius(fillet, variable);
      if (!variable) {
        // With a radius of 5 and a sum of 3, a convexity of 1 gives 5 - 3 = 2 and a convexity of
        // -1 gives 5 + 3 = 8.
        filletRadius_ = radius - sign * summed;
        results_[kFillet] = 1;
      } else if (newerRadius) {
        double minimum = 0.0, maximum = 0.0;
        GetFilletRadius(fillet, variable, minimum, maximum);
        // Both extremes move by the same amount, so the range keeps its width: 4 to 6 with a sign
        // of 1 and a sum of 3 becomes 1 to 3.
        filletMinimumRadius_ = minimum - sign * summed;
        filletMaximumRadius_ = maximum - sign * summed;
        results_[kFillet] = 1;
      } else {
        variableWithoutRadius = true;
      }
    }
  }
  // This serves a surface that is itself a fillet, and is also tried when an offset chain gave
  // nothing usable. The radius is then taken as it stands, without any shift.
  KyrFilletSurface* direct = found ? nullptr : FilletSurfaceOf(surface);
  if (direct) {
    found = direct;
    unsigned char variable = 0;
    const double radius = GetFilletRadius(found, variable);
    if (!variable) {
      filletRadius_ = radius;
      results_[kFillet] = 1;
    } else if (newerRadius) {
      double minimum = 0.0, maximum = 0.0;
      GetFilletRadius(found, variable, minimum, maximum);
      filletMinimumRadius_ = minimum;
      filletMaximumRadius_ = maximum;
      results_[kFillet] = 1;
    } else {
      variableWithoutRadius = true;
    }
  }
  // Under offsets, the supports are those of the fillet at the end of the chain, not of the offset
  // surface. A fillet with any other number of supports than two keeps its radius and gives no
  // support faces.
  if (found && l1 >= KyrOrxVersionLevel_FaceAnalyzer_FacesSupports_AllModes &&
      requests_[kFilletSupports] == 1 && found->GetNumberOfSupports() == 2) {
    KyrSurface* first = found->GetSupport(0);
    KyrSurface* second = found->GetSupport(1);
    if (first || second) {
      KyrListPtrKyrFace faces[2];
      GetFacesOn(first, second, faces);
      // One empty side is enough to withdraw the yes set above. The radius fields keep their
      // values unless recognition later writes new ones.
      if (faces[0].Size() == 0 || faces[1].Size() == 0) {
        // The supports carry no face around: recognition is asked instead.
        useRecognition_ = 1;
        results_[kFillet] = 0;
      } else {
        // Below GMTessform_02 a side with several faces is left empty rather than given in part;
        // from that level on its whole list is kept.
        const bool anyCount = l1 >= KyrOrxVersionLevel_GMTessform_02;
        MarkFilletSupportsDelivered();
        for (int side = 0; side < 2; ++side) {
          filletSupportFaces_[side].RemoveAll();
          if (faces[side].Size() == 1 || anyCount) filletSupportFaces_[side].Append(faces[side]);
        }
      }
    }
  }
  return variableWithoutRadius;
}

// The fillet surface of type 0x6060004 `surface`; null when there is none, or when the surface
// answers the type without giving the fillet queries (a broken geometry object).
KyrFilletSurface* KyrFaceAnalyzerImpl::FilletSurfaceOf(KyrSurface* surface) const {
  // Null goes in and comes out as null, so a caller can pass the end of an offset chain without
  // testing it first.
  if (!surface || !surface->IsATypeOf(kFilletSurfaceType)) return nullptr;
  return dynamic_cast<KyrFilletSurface*>(surface);
}

namespace {
// The faces among the neighbour cells of `face` in `body`; nothing without either.
void NeighbourFacesOf(KyrFace* face, KyrBody* body, KyrListPtrKyrFace& faces) {
  if (!face || !body) return;
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
  if (!cell) return;
  KyrListPtrKyrCell neighbours;
  cell->CellNeighbours(body, neighbours);
  KyrGMTessformUtilities::GetFaces(neighbours, faces);
}

// Whether `first` and `second` have a cell of their boundaries in common.
bool ShareBorder(KyrCell& first, KyrCell& second) {
  KyrListPtrKyrCell firstBorder, secondBorder;
  KyrGMTessformUtilities::GetBorders(first, firstBorder);
  KyrGMTessformUtilities::GetBorders(second, secondBorder);
  // These lists count from 1, and Locate gives a position, with 0 or less for an absent cell. Null
  // borders are skipped, otherwise two nulls would pass for a shared cell.
  for (int i = 1; i <= firstBorder.Size(); ++i)
    if (firstBorder[i] && secondBorder.Locate(firstBorder[i]) > 0) return true;
  return false;
}

// Whether the two face lists hold the same faces, whatever their order and repeats.
bool SameFaces(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  // Inclusion is tested both ways because sizes say nothing when repeats are allowed: A, A, B
  // matches B, A, while A alone does not match A, B. Two empty lists match.
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) <= 0) return false;
  for (int i = 1; i <= second.Size(); ++i)
    if (first.Locate(second[i]) <= 0) return false;
  return true;
}
}  // namespace

// The face given directly wins; otherwise the manifold must come down to exactly one face. With no
// face or several the answer is null, so callers have to test it.
KyrFace* KyrFaceAnalyzerImpl::AnalysedFace() const {
  if (face_) return face_;
  if (!manifold_) return nullptr;
  KyrListPtrKyrCell cells;
  KyrFaceAnalyzerOwed::GetCells(manifold_, cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  return faces.Size() == 1 ? faces[1] : nullptr;
}

// A live body given directly wins over the one looked up from body_. With neither the answer is
// null.
KyrLiveBody* KyrFaceAnalyzerImpl::AnalysedLiveBody() const {
  if (liveBody_) return liveBody_;
  return body_ ? KyrFaceAnalyzerOwed::GetLiveBody(body_) : nullptr;
}

// A bone fillet gives its radius (or its extreme radii) and, when asked, the faces of its
// support cell manifolds that touch the analysed face.
void KyrFaceAnalyzerImpl::FilletFromBone(KyrBoneFillet& bone, int l2) {
  // The flag tells how to read the two values: for a constant radius only r1 is used, for a
  // variable one r1 and r2 are handed on together as the extremes.
  double r1 = 0.0, r2 = 0.0;
  bool variable = false;
  if (bone.GetFilletType() == KyrFilletTypeTritangent &&
      l2 >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo) {
    // A tritangent bone keeps no radius of its own: it is measured on its faces.
    KyrGMLiveFilletUtilities utilities(configuration_);
    utilities.EvaluateRadius(bone, r1, r2, &variable);
  } else {
    variable = KyrGMLiveFilletUtilities::GetRadius(bone, r1, r2, filletRadiusType_,
                                                   filletSectionType_, filletSectionParameter_);
  }
  if (requests_[kFilletSupports] == 1) {
    KyrFace* analysed = AnalysedFace();
    KyrListPtrKyrFace held;
    // All faces of the analysed manifold are gathered here, even when there are several and
    // AnalysedFace gives null. Only the search by common edges reads them.
    if (manifold_) {
      KyrListPtrKyrCell cells;
      KyrFaceAnalyzerOwed::GetCells(manifold_, cells);
      KyrGMTessformUtilities::GetFaces(cells, held);
    }
    const unsigned short enhancement = GetEnhancementLevel();
    // Three cases compare borders with the single analysed face instead of looking for common
    // edges. Without a manifold this is the only workable way, since the held list is then empty
    // and has no edge to share.
    const bool byBorders =
        (l2 < KyrOrxVersionLevel_FaceAnalyzer_BoneFilleEnhancement && enhancement == 0) ||
        l2 < KyrOrxVersionLevel_FaceAnalyzer_SupportRibbons || !manifold_;
    const bool withFaces = l2 >= KyrOrxVersionLevel_FaceAnalyzer_FacesSupports_AllModes;
    KyrListPtrKyrCellManifold sides[2];
    bone.GetContexts(sides);
    KyrListPtrKyrFace faces[2];
    KyrListPtrKyrSurface surfaces[2];
    for (int side = 0; side < 2; ++side) {
      for (int m = 1; m <= sides[side].Size(); ++m) {
        KyrCellManifold* support = sides[side][m];
        if (!support) continue;
        KyrListPtrKyrFace found;
        if (byBorders) {
          KyrListPtrKyrCell cells;
          KyrFaceAnalyzerOwed::GetCells(support, cells);
          // The cast passes over null cells and cells that are not faces. Without a single
          // analysed face nothing is found on this path, and the sides stay empty.
          for (int c = 1; c <= cells.Size(); ++c) {
            auto* face = dynamic_cast<KyrFace*>(cells[c]);
            if (face && analysed && ShareBorder(*face, *analysed)) found.Append(face);
          }
        } else {
          KyrListPtrKyrFace candidates;
          KyrGMTessformUtilities::GetFaces(*support, candidates);
          // Each candidate goes into a list of its own, so that a common edge can be credited to
          // that face and not to the support as a whole.
          for (int c = 1; c <= candidates.Size(); ++c) {
            KyrListPtrKyrFace one;
            one.Append(candidates[c]);
            KyrListPtrKyrEdge common;
            KyrGMTessformUtilities::GetCommonBoundingEdges(one, held, common);
            if (common.Size() > 0) found.Append(candidates[c]);
          }
        }
        // Several faces may lie on one surface, so a surface is listed once per side while its
        // faces are all kept: two faces on one plane give two faces and one surface.
        for (int f = 1; f <= found.Size(); ++f) {
          if (withFaces) faces[side].Append(found[f]);
          KyrSurface* surface = found[f]->GetSurface();
          if (surface && surfaces[side].Locate(surface) <= 0) surfaces[side].Append(surface);
        }
      }
    }
    // Surfaces and faces are handed over under separate levels, so one does not imply the other.
    // When both apply, the surfaces go first.
    if (Level("Orx_Versionning_GMTessform_FD03") < KyrOrxVersionLevel_GMTessform_FD03)
      SetFilletSupports(surfaces);
    if (withFaces) SetFilletSupports(faces);
  }
  if (!variable)
    SetFilletDatum(r1);
  else
    SetFilletDatum(r1, r2);
}

// A joint fillet gives, when asked, the two faces it rests on, and the radius of its bones when
// they all have the same constant one (0 otherwise). E_FAIL when one of its bone contexts is
// no bone fillet.
long KyrFaceAnalyzerImpl::FilletFromJoint(KyrJointFillet& joint, int l2) {
  // The contexts serve twice: as the starting point of the support searches and, further down, as
  // the bones whose radii are compared.
  KyrListPtrKyrCellManifold supports;
  joint.GetContextManifolds(supports, nullptr);
  if (requests_[kFilletSupports] == 1) {
    if (l2 >= KyrOrxVersionLevel_FaceAnalyzer_SupportRibbons && GetEnhancementLevel() != 0) {
      // When the versioning test answers no, both searches run, but only the result of the newer
      // one is stored and the older one serves for comparison. When it answers yes, the older
      // search alone decides.
      if (!GetWeekVersioning("FaceAnalyzer_JointSupport", 49, true)) {
        KyrFace* analysed = AnalysedFace();
        KyrListPtrKyrFace newer[2];
        const long newerCode =
            FindSupportFromDeclarativeJointFillet_New(analysed, &joint, supports, newer);
        if (newerCode == kOk) SetFilletSupports(newer);
        KyrListPtrKyrFace older[2];
        const long olderCode = FindSupportFromDeclarativeJointFillet(&joint, supports, older);
        // The two sides are joined before they are compared, so the same faces with the sides
        // swapped raise no message. A different return code does, even with equal faces.
        KyrListPtrKyrFace newerAll, olderAll;
        newerAll.Append(newer[0]);
        newerAll.Append(newer[1]);
        olderAll.Append(older[0]);
        olderAll.Append(older[1]);
        if ((newerCode != olderCode || !SameFaces(newerAll, olderAll)) && analysed) {
          KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(analysed);
          KyrOrxOutput::GetOut() << "#FaceAnalyser_Convergence : Different Result on F_"
                                 << (cell ? cell->GetTag() : 0) << "\n";
        }
      } else {
        KyrListPtrKyrFace found[2];
        if (FindSupportFromDeclarativeJointFillet(&joint, supports, found) == kOk)
          SetFilletSupports(found);
      }
    } else {
      // Two empty surface lists are passed on purpose here: on this path a joint gives its
      // supports as faces only, and only from the JointSupports level on.
      if (Level("Orx_Versionning_GMTessform_FD03") < KyrOrxVersionLevel_GMTessform_FD03) {
        KyrListPtrKyrSurface none[2];
        SetFilletSupports(none);
      }
      if (l2 >= KyrOrxVersionLevel_FaceAnalyzer_JointSupports) {
        KyrListPtrKyrFace found[2];
        JointSupportsByNeighbours(supports, found);
        SetFilletSupports(found);
      }
    }
  }
  const double tolerance = GetToleranceSet().GetResolution();
  double jointRadius = 0.0;
  // Each bone is compared with the first one: 5, 5, 5 hands on 5, while 5, 5, 6 or a variable bone
  // ends the loop with 0. Without any context the radius stays 0 and the answer is still kOk.
  for (int i = 1; i <= supports.Size(); ++i) {
    KyrDeclarativeManifold* declarative =
        supports[i] ? KyrFaceAnalyzerOwed::GetDeclarativeManifold(supports[i]) : nullptr;
    KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr;
    if (!bone) return kFail;
    double minimum = 0.0, maximum = 0.0;
    const bool variable = KyrGMLiveFilletUtilities::GetRadius(
        *bone, minimum, maximum, filletRadiusType_, filletSectionType_, filletSectionParameter_);
    if (variable) {
      jointRadius = 0.0;
      break;
    }
    // The first radius remains the reference and is never averaged. With a resolution of 0.001,
    // radii of 5 and 5.0005 count as equal and 5 is kept.
    if (i == 1) {
      jointRadius = minimum;
    } else if (std::fabs(minimum - jointRadius) >= tolerance) {
      jointRadius = 0.0;
      break;
    }
  }
  SetFilletDatum(jointRadius);
  return kOk;
}

// The two faces a joint rests on, from the faces around the analysed face: those the supports
// of the bones meeting there also rest on come first; the sides stay empty unless exactly two
// faces are found.
void KyrFaceAnalyzerImpl::JointSupportsByNeighbours(const KyrListPtrKyrCellManifold& supports,
                                                    KyrListPtrKyrFace faces[2]) {
  KyrListPtrKyrFace bones;
  KyrGMTessformUtilities::GetFaces(supports, bones);
  KyrLiveBody* live = AnalysedLiveBody();
  // The body behind the live body is preferred, and body_ stands in without one. With neither, no
  // neighbours are gathered and both sides stay empty.
  KyrBody* body = live ? KyrFaceAnalyzerOwed::GetBody(live) : body_;
  KyrListPtrKyrFace around;
  NeighbourFacesOf(AnalysedFace(), body, around);
  KyrListPtrKyrFace bonesSupports;
  for (int i = 1; i <= bones.Size(); ++i) {
    KyrFace* face = bones[i];
    const int at = around.Locate(face);
    // A bone face that does not touch the analysed face is ignored, and so are its supports.
    if (at <= 0) continue;
    KyrCellManifold* holder = KyrTopGuardedWork(static_cast<KyrCellManifold*>(nullptr), [&] {
      return KyrFaceAnalyzerOwed::GetCellManifoldFromCell(live, face);
    });
    // The lookup can leave no holder. Such a bone adds no supports, but it is still taken off the
    // neighbours below.
    KyrDeclarativeManifold* declarative =
        holder ? KyrFaceAnalyzerOwed::GetDeclarativeManifold(holder) : nullptr;
    if (KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr) {
      KyrListPtrKyrCellManifold sides[2];
      bone->GetContexts(sides);
      for (int side = 0; side < 2; ++side) {
        KyrListPtrKyrFace sideFaces;
        KyrGMTessformUtilities::GetFaces(sides[side], sideFaces);
        bonesSupports.Append(sideFaces);
      }
    }
    // Bones touch the joint without carrying it, so they must not reach the final count: with A, B
    // and two bones around, only A and B remain.
    around.RemovePosition(at);
  }
  KyrGMTessformUtilities::RemoveFaceDuplicates(bonesSupports);
  KyrListPtrKyrFace gathered;
  // This step settles the order, not the membership, since the remaining neighbours are appended
  // afterwards anyway. With C and A around, and A also carrying a bone, side 0 gets A and side 1
  // gets C.
  for (int i = 1; i <= bonesSupports.Size(); ++i) {
    const int at = around.Locate(bonesSupports[i]);
    if (at <= 0) continue;
    gathered.Append(bonesSupports[i]);
    around.RemovePosition(at);
  }
  gathered.Append(around);
  KyrGMTessformUtilities::RemoveFaceDuplicates(gathered);
  if (gathered.Size() != 2) return;
  faces[0].Append(gathered[1]);
  faces[1].Append(gathered[2]);
}

// Neighbours that are neither bone nor joint count as supports straight away. A neighbouring bone
// face is added only when the vertices it shares with the joint lead to at least two other bone
// faces. Any total but two gives kFail and leaves the output lists untouched.
long KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet(
    KyrJointFillet* joint, const KyrListPtrKyrCellManifold& supports, KyrListPtrKyrFace faces[2]) {
  if (!joint) return kFalse;
  KyrFace* face = face_;
  if (!face && manifold_) {
    KyrListPtrKyrCell cells;
    KyrFaceAnalyzerOwed::GetCells(manifold_, cells);
    // Cells are counted here, not faces as in AnalysedFace: a manifold holding one face and other
    // cells besides gives no face.
    if (cells.Size() == 1) face = dynamic_cast<KyrFace*>(cells[1]);
  }
  if (!face) return kFail;
  KyrListPtrKyrFace jointFaces;
  KyrGMTessformUtilities::GetFaces(*static_cast<KyrDeclarativeManifold*>(joint), jointFaces);
  if (supports.Size() == 0) return kFail;
  KyrListPtrKyrFace supportFaces;
  KyrGMTessformUtilities::GetFaces(supports, supportFaces);
  // Here body_ does not stand in for a missing live body, since both the neighbour search and the
  // vertex search run in the body taken from it.
  if (!liveBody_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrBody* body = KyrFaceAnalyzerOwed::GetBody(liveBody_);
  KyrListPtrKyrFace around;
  NeighbourFacesOf(face, body, around);
  KyrListPtrKyrFace onSupports, result;
  // Bone faces are set aside for the vertex test and joint faces are dropped. The others enter the
  // result first, which gives them precedence over the bone faces.
  for (int i = 1; i <= around.Size(); ++i) {
    if (supportFaces.Locate(around[i]) > 0)
      onSupports.Append(around[i]);
    else if (jointFaces.Locate(around[i]) <= 0)
      result.Append(around[i]);
  }
  for (int i = 1; i <= onSupports.Size(); ++i) {
    KyrFace* support = onSupports[i];
    KyrListPtrKyrVertex vertices;
    for (int j = 1; j <= jointFaces.Size(); ++j) {
      if (!jointFaces[j]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      KyrListPtrKyrVertex common;
      KyrGMTessformUtilities::GetCommonVertices(*support, *jointFaces[j], common);
      for (int v = 1; v <= common.Size(); ++v)
        if (vertices.Locate(common[v]) <= 0) vertices.Append(common[v]);
    }
    KyrListPtrKyrFace gathered;
    for (int v = 1; v <= vertices.Size(); ++v) {
      KyrListPtrKyrFace incident;
      KyrGMTessformUtilities::GetAdjacentFaces(configuration_, vertices[v], body, incident);
      for (int k = 1; k <= incident.Size(); ++k)
        if (incident[k] != support && gathered.Locate(incident[k]) <= 0)
          gathered.Append(incident[k]);
    }
    // The face under test was left out of the gathered ones, so only other bone faces are counted.
    // Two of them at its shared vertices make it a support; with one it is passed over.
    int shared = 0;
    for (int k = 1; k <= gathered.Size(); ++k)
      if (supportFaces.Locate(gathered[k]) > 0) ++shared;
    if (shared < 2) continue;
    // With two faces held, no further bone face is added, so the earlier ones win. If three free
    // neighbours were found at the start, the total stays three and the search fails below.
    if (result.Size() >= 2) break;
    result.Append(support);
  }
  if (result.Size() != 2) return kFail;
  faces[0].Append(result[1]);
  faces[1].Append(result[2]);
  return kOk;
}

// The two faces a joint rests on, from the joint's own account: the faces around the analysed
// face that relimit the joint (or, when nothing relimits it, those that are neither bones nor
// joint), then those of its supports. The candidates are gathered as a set, so a face found both
// ways counts once.
long KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet_New(
    KyrFace* face, KyrJointFillet* joint, const KyrListPtrKyrCellManifold& supports,
    KyrListPtrKyrFace faces[2]) {
  if (!joint) return kFalse;
  if (!face) return kFail;
  KyrListPtrKyrFace jointFaces;
  KyrGMTessformUtilities::GetFaces(*static_cast<KyrDeclarativeManifold*>(joint), jointFaces);

  KyrListPtrKyrCellManifold entries;
  KyrRawCollint kinds;
  // The kinds run parallel to the entries, so unequal sizes would pair a manifold with the wrong
  // kind.
  if (KyrFaceAnalyzerOwed::GetJointSupportsByKind(joint, entries, kinds) != kOk ||
      kinds.Size() != entries.Size() || entries.Size() == 0)
    return kFail;
  KyrFaceHashTable restsOn;
  int restCount = 0, boneCount = 0;
  for (int i = 1; i <= entries.Size(); ++i) {
    // Kind 0 ends the reading, and entries after it are not looked at. Faces of kind 1 are kept
    // for the last test, those of kind 2 are only counted, and other kinds are passed over.
    if (kinds[i] == 0) break;
    KyrListPtrKyrFace entryFaces;
    if (entries[i]) KyrGMTessformUtilities::GetFaces(*entries[i], entryFaces);
    if (kinds[i] == 1) {
      restsOn.Insert(entryFaces);
      restCount += entryFaces.Size();
    } else if (kinds[i] == 2) {
      boneCount += entryFaces.Size();
    }
  }
  if (restCount < 1 || boneCount < 1) return kFail;

  KyrLiveBody* live = AnalysedLiveBody();
  KyrListPtrKyrCellManifold relimiting;
  // A failure is only noted here and answered once the candidates are gathered, so the body check
  // in between can still throw first.
  const bool failed = KyrFaceAnalyzerOwed::GetJointRelimitingCellManifolds(
                          configuration_, live, joint, relimiting) != kOk;
  KyrListPtrKyrFace relimitingFaces;
  KyrGMTessformUtilities::GetFaces(relimiting, relimitingFaces);
  const KyrFaceHashTable relimitingTable(relimitingFaces);
  KyrBody* body = liveBody_ ? KyrFaceAnalyzerOwed::GetBody(liveBody_) : body_;
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));

  KyrListPtrKyrFace analysed;
  analysed.Append(face);
  KyrFaceHashTable adjacent;
  KyrGMTopoUtilities::FindAdjacentFacesToFaces(configuration_, body, KyrFaceHashTable(analysed),
                                               adjacent, false, false);
  KyrListPtrKyrFace supportFaces;
  KyrGMTessformUtilities::GetFaces(supports, supportFaces);
  const KyrFaceHashTable excluded(supportFaces);
  const KyrFaceHashTable joints(jointFaces);
  KyrFaceHashTable candidates;
  // The hash tables count from 0, unlike the lists in this function, which count from 1.
  for (int i = 0; i < adjacent.Size(); ++i) {
    KyrCell* around = adjacent.Get(i);
    // As soon as one relimiting face is known, membership in that table is the sole test: a
    // neighbour outside it is refused even if it is neither bone nor joint.
    const bool taken = relimitingTable.Size() > 0
                           ? relimitingTable.Locate(around) != nullptr
                           : !excluded.Locate(around) && !joints.Locate(around);
    if (taken) candidates.Insert(around);
  }
  // These faces are added whatever the test above decided. If A relimits the joint and the joint
  // rests on A and B, both neighbours, the set holds A and B and the count is 2.
  for (int i = 0; i < adjacent.Size(); ++i)
    if (restsOn.Locate(adjacent.Get(i))) candidates.Insert(adjacent.Get(i));
  if (failed || candidates.Size() != 2) return kFail;
  KyrListPtrKyrFace found;
  candidates.ConvertTo(found);
  faces[0].Append(found[1]);
  faces[1].Append(found[2]);
  return kOk;
}

// A returned 0.0 has to be read with the flag: with 1 the fillet has no constant radius, with 0
// the surface is no fillet at all, or its constant radius is itself 0.
double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface* filletSurface,
                                            unsigned char& variable) const {
  variable = 0;
  KyrFilletSurface* fillet = FilletSurfaceOf(filletSurface);
  if (!fillet) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  if (fillet->IsConstantRadius()) return fillet->GetRadius();
  variable = 1;
  return 0.0;
}

// The extremes of the radius law; a fillet that gives no law knows no radius (0, as its other
// queries answer when they know nothing).
double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface* filletSurface, unsigned char& variable,
                                            double& minimum, double& maximum) const {
  // The shorter overload sets the flag as well as the radius. The extremes are read from the law
  // whatever the flag says, so a caller chooses between them and the radius by the flag.
  const double radius = GetFilletRadius(filletSurface, variable);
  KyrFilletSurface* fillet = FilletSurfaceOf(filletSurface);
  const KyrLaw* law = fillet ? fillet->GetRadiusLaw() : nullptr;
  minimum = maximum = 0.0;
  if (law) law->GetMinMax(minimum, maximum);
  return radius;
}

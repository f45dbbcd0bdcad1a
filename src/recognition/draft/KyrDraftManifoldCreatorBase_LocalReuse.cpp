// Local pulling directions of planar pieces (borrowed from complete neighbouring pieces), and
// the smooth skins bounded by fillets that the search walks.

#include <cmath>
#include <optional>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrWeekVersioning.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

using namespace KyrDraftCreatorTools;

namespace {

constexpr double kIsoDeviation = 45.0 * KyrPI / 180.0;
using Utils = KyrGMLiveDraftUtilities;

KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

struct Candidate {
  KyrMathDirection direction;
  double testAngle = 0.0;
  double sourceAngle = 0.0;
};

}  // namespace

void KyrDraftManifoldCreatorBase::GetSmoothSkinBoundedByFillets(const KyrListPtrKyrFace& faces,
                                                                KyrListPtrKyrFace& skin,
                                                                KyrListPtrKyrFace& fillets) {
  skin = faces;
  fillets.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!body || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGMTessformUtilities utilities(configuration);
  for (int pass = 1; pass <= 100; ++pass) {
    if (pass == 100) KyrOrxnull(__FILE__, __LINE__);
    KyrListPtrKyrFace listed;
    utilities.GetConnectedFacesProvidedSharpness(skin, *body, 2, listed);
    listed.RemoveDuplicates();
    bool added = false;
    for (KyrFace* face : listed) {
      if (!face || skin.Locate(face) != 0 || fillets.Locate(face) != 0) continue;
      if (IsAFillet(face))
        fillets.Append(face);
      else
        skin.Append(face);
      added = true;
    }
    if (!added) break;
  }
  if (!GetWeekVersioning("GetSmoothSkinBoundedByFillets", 99, false)) return;
  // Fillet surfaces and offsets of draft surfaces leave the skin; it keeps the first connected
  // group that holds a seed face.
  KyrListPtrKyrFace kept;
  for (KyrFace* face : skin) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrSurface* draft = nullptr;
    if (dynamic_cast<KyrFilletSurface*>(surface) ||
        (surface && Utils::GetReferenceDraftSurface(surface, draft) == 0))
      continue;
    kept.Append(face);
  }
  KyrListPtrListPOfKyrFace groups;
  KyrGMTessformUtilities::GetGroupsOfConnexFaces(kept, *body, groups);
  skin.RemoveAll();
  for (KyrListPtrKyrFace* group : groups) {
    if (group && skin.Size() == 0 && Meets(*group, faces)) skin = *group;
    delete group;
  }
}

void KyrDraftManifoldCreatorBase::GetAdjacentSmoothSkinFaces(const KyrListPtrKyrFace& faces,
                                                             KyrBody* body, KyrListPtrKyrFace& out,
                                                             KyrListPtrListPOfKyrFace& skins) {
  out.RemoveAll();
  if (!HaveCellManifoldManager() || !GetConfig()) KyrOrxnull(__FILE__, __LINE__);
  if (!body) return;
  KyrListPtrKyrFace around;
  KyrGMTessformUtilities::GetAdjacentFaces(faces, *body, around);
  around.RemoveDuplicates();
  RemoveAllOf(around, faces);
  if (around.Size() == 0) return;
  KyrListPtrKyrFace reached;
  for (KyrFace* face : around) {
    double radius = 0.0;
    KyrListPtrKyrFace supports[2];
    if (face && IsAFillet(face, radius, supports)) {
      if (Meets(supports[0], faces)) {
        reached.Append(supports[1]);
        continue;
      }
      if (Meets(supports[1], faces)) {
        reached.Append(supports[0]);
        continue;
      }
    }
    reached.Append(face);
  }
  reached.RemoveDuplicates();
  for (KyrFace* face : reached) {
    if (!face) continue;
    KyrListPtrKyrFace* known = nullptr;
    for (KyrListPtrKyrFace* skin : skins)
      if (skin && skin->Locate(face) != 0) {
        known = skin;
        break;
      }
    if (!known) {
      KyrListPtrKyrFace single, skin, fillets;
      single.Append(face);
      GetSmoothSkinBoundedByFillets(single, skin, fillets);
      known = new KyrListPtrKyrFace(skin);
      skins.Append(known);
    }
    for (KyrFace* member : *known)
      if (out.Locate(member) == 0) out.Append(member);
  }
  RemoveAllOf(out, faces);
}

long KyrDraftManifoldCreatorBase::ReuseLocalPullingDirectionsForPlanarPieces(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double margin, bool onlyLogical,
    KyrFace* trackedFace) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  double minimum = 0.0, maximum = 0.0;
  const bool hasMinimum = HasDraftMinAngle(minimum);
  const bool hasMaximum = HasDraftMaxAngle(maximum);
  auto passes = [&](double a) {
    return (!hasMinimum || std::fabs(a) > minimum - margin) &&
           (!hasMaximum || std::fabs(a) < maximum + tolerance + margin);
  };
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();

  struct Chosen {
    KyrGMLiveDraftPiece* piece;
    double angle;
    KyrMathDirection direction;
  };
  std::vector<Chosen> chosen;
  KyrListPtrListPOfKyrFace skins;  // the smooth skins met, shared by the searches
  auto release = [&] {
    for (int i = 1; i <= skins.Size(); ++i) delete skins[i];
  };

  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece || (onlyLogical && piece->GetDetectionType() != 1)) continue;
    double angle = 0.0;
    KyrMathDirection direction;
    if (piece->HasAngle(angle) || piece->HasPullingDirection(direction)) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() == 0 || !ArePlanar(faces)) continue;
    KyrFace* face = faces[1];
    KyrMathVector normal;
    if (IsAFillet(face) || !Utils::GetShellNormal(body, face, normal)) continue;
    const KyrMathVector n = -normal;
    KyrSurface* surface = face->GetSurface();
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      release();
      return kFailure;
    }
    std::optional<KyrMathVector> iso;
    const int isoType = piece->GetIsoParDir();
    if (isoType == 1 || isoType == 2) {
      const KyrSurLimits* box = face->Get2DBoundingBox();
      if (box) {
        KyrMathVector du, dv;
        surface->EvalFirstDerivatives(box->GetParamAt(0.5, 0.5), du, dv);
        iso = Utils::Normalised(isoType == 1 ? du : dv).GetVector();
      }
    }

    KyrListPtrKyrCell neutralCells;
    KyrListPtrKyrFace neutral;
    if (piece->HasNeutralCells(neutralCells))
      KyrGMTessformUtilities::GetFaces(neutralCells, neutral);
    KyrListPtrKyrFace skin, fillets;
    GetSmoothSkinBoundedByFillets(faces, skin, fillets);
    KyrListPtrKyrFace grown = faces;

    std::vector<Candidate> all, inSkin, propagated;
    for (int ringIndex = 0; ringIndex < 4; ++ringIndex) {
      KyrListPtrKyrFace ring;
      GetAdjacentSmoothSkinFaces(grown, body, ring, skins);
      if (ring.Size() == 0) break;
      ring.RemoveDuplicates();
      KyrListPtrKyrFace start, reached;
      start.Append(face);
      KyrListPtrKyrFace region = grown;
      region.Append(ring);
      region.RemoveDuplicates();
      KyrGMTessformUtilities::PropagateFacesAmongFaces(configuration, *factory, start, *body,
                                                       region, reached);
      bool source = false;
      for (KyrFace* g : ring) {
        KyrGMLiveDraftPiece* other = PieceOf(KyrDRepSeed::Locate(g, seeds));
        KyrMathDirection d;
        if (!other || !other->IsComplete() || !other->HasPullingDirection(d)) continue;
        source = true;
        const KyrMathVector dv = d.GetVector();
        if (iso && std::fabs(Utils::AngleBetween(*iso, dv) - KyrPI / 2.0) > kIsoDeviation) continue;
        bool neutralOk = true;
        if (neutral.Size() > 0) {
          piece->SetPullingDirection(d);
          for (KyrFace* candidate : neutral)
            if (!IsValidNeutralFace(piece, candidate, tolerance)) neutralOk = false;
          piece->DeletePullingDirection();
        }
        if (!neutralOk) continue;
        const double a = KyrPI / 2.0 - Utils::AngleBetween(n, dv);
        if (!passes(a)) continue;
        double sourceAngle = 0.0;
        if (!other->HasAngle(sourceAngle)) sourceAngle = 0.0;
        piece->AppendPullingDirectionSourceFace(g);
        const Candidate found{d, a, sourceAngle};
        all.push_back(found);
        if (skin.Locate(g) != 0)
          inSkin.push_back(found);
        else if (reached.Locate(g) != 0)
          propagated.push_back(found);
        if (face == trackedFace) {
          trace << "F_" << TagOf(face) << " found a local pulling direction from { F_" << TagOf(g)
                << ": pulling direction =(" << dv.GetX() << ", " << dv.GetY() << ", " << dv.GetZ()
                << ")"
                << ", draft angle = " << sourceAngle * 180.0 / KyrPI << " deg }"
                << ", Test Angle = " << a * 180.0 / KyrPI << " deg\n";
        }
      }
      if (source) break;
      grown.Append(ring);
      grown.RemoveDuplicates();
    }

    const std::vector<Candidate>& considered =
        !inSkin.empty() ? inSkin : (!propagated.empty() ? propagated : all);
    if (considered.empty()) continue;
    const Candidate* best = nullptr;
    double bestDifference = 0.0;
    for (const Candidate& candidate : considered) {
      const double difference = std::fabs(candidate.testAngle - candidate.sourceAngle);
      if (!best ||
          bestDifference - difference >
              (std::max(std::fabs(bestDifference), std::fabs(difference)) + 1.0) * relative) {
        best = &candidate;
        bestDifference = difference;
      }
    }
    if (best->testAngle > 0.0)
      chosen.push_back({piece, best->testAngle, best->direction});
    else
      chosen.push_back({piece, -best->testAngle, -best->direction});
  }
  release();
  for (const Chosen& c : chosen) {
    c.piece->SetAngle(c.angle);
    c.piece->SetPullingDirection(c.direction);
    c.piece->SetHasLocalData(true);
  }
  return 0;
}

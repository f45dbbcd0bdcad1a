// Draft data carried from drafted smooth skins across fillets to neighbouring skins.

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

using namespace KyrDraftCreatorTools;

namespace {

constexpr int kMaximumPasses = 10;
using Utils = KyrGMLiveDraftUtilities;

KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

void WriteFaces(KyrOrxOutput& out, const KyrListPtrKyrFace& faces) {
  out << "(";
  for (int i = 1; i <= faces.Size(); ++i) out << (i > 1 ? " " : "") << "F_" << TagOf(faces[i]);
  out << ")";
}

// The neutral faces of the pieces of a skin.
void NeutralFacesOf(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    KyrListPtrKyrCell own;
    if (piece && piece->HasNeutralCells(own)) cells.Append(own);
  }
  KyrGMTessformUtilities::GetFaces(cells, faces);
}

bool Holds(KyrDRepSeed* seed, KyrFace* face) { return face && seed && seed->HoldsFace(face); }

}  // namespace

long KyrDraftManifoldCreatorBase::PropagateToPlanarFacesViaFillets(
    KyrListPtrKyrDRepSeed& seeds, KyrListPtrListPOfKyrFace& skins,
    KyrListPtrListPOfKyrDRepSeed& skinSeeds, double tolerance, double epsilon,
    KyrRawCollint& noDirection, KyrListValKyrMathDirection& skinDirections,
    KyrRawColldouble& skinAngles, KyrRawCollint& noNeutral, KyrFace* trackedFace) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!configuration || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const int count = skins.Size();
  auto valid = [&](int g) {
    return g >= 1 && g <= count && g <= skinSeeds.Size() && skins[g] && skinSeeds[g];
  };

  // The skin of every seed, and the first sources.
  std::unordered_map<KyrDRepSeed*, int> skinOf;
  KyrRawCollint pending;
  for (int g = 1; g <= count; ++g) {
    if (g <= skinSeeds.Size() && skinSeeds[g])
      for (KyrDRepSeed* seed : *skinSeeds[g])
        if (seed) skinOf.emplace(seed, g);
    if (noDirection[g] == 0) pending.Append(g);
  }
  double neutralMax = 0.0;
  if (!HasNeutralMaxAngle(neutralMax)) neutralMax = 0.0;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  for (int pass = 0; pending.Size() > 0 && pass < kMaximumPasses; ++pass) {
    std::vector<KyrGMLiveDraftPiece*> changed;  // in the order met
    std::unordered_set<KyrGMLiveDraftPiece*> changedSet;
    KyrRawCollint next;
    for (int p = 1; p <= pending.Size(); ++p) {
      const int g = pending[p];
      if (!valid(g) || noDirection[g] != 0) continue;
      const KyrListPtrKyrFace& facesG = *skins[g];
      KyrListPtrKyrFace neutralG;
      NeutralFacesOf(*skinSeeds[g], neutralG);
      KyrListPtrKyrFace aroundG;
      KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration, facesG, *body, aroundG, nullptr,
                                                     nullptr);
      RemoveAllOf(aroundG, facesG);
      RemoveAllOf(aroundG, neutralG);
      const KyrMathDirection dG = skinDirections[g];
      const double aG = skinAngles[g];

      for (int h = 1; h <= count; ++h) {
        if (!valid(h) || (noDirection[h] == 0 && noNeutral[h] == 0)) continue;
        const KyrListPtrKyrFace& facesH = *skins[h];
        bool touchesNeutral = false;
        for (KyrFace* face : facesH)
          if (neutralG.Locate(face) != 0) touchesNeutral = true;
        if (touchesNeutral) continue;
        KyrListPtrKyrFace aroundH;
        KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration, facesH, *body, aroundH,
                                                       nullptr, nullptr);
        RemoveAllOf(aroundH, facesH);
        bool viaFillet = false;
        for (KyrFace* face : aroundH)
          if (face && aroundG.Locate(face) != 0 && IsAFillet(face)) {
            viaFillet = true;
            break;
          }
        if (!viaFillet) continue;

        // Every piece of h must take the source direction.
        double aH = -1.0;
        bool refused = false;
        for (KyrDRepSeed* seed : *skinSeeds[h]) {
          if (!PieceOf(seed)) continue;
          double angle = 0.0;
          if (ComputePlanarFaceAngleFromPullingDirection(seed, dG, tolerance, epsilon, angle) ==
              kFailure) {
            refused = true;
            break;
          }
          if (aH < 0.0) aH = angle;
        }
        if (refused) continue;

        if (noDirection[h] != 0) {
          skinDirections[h] = dG;
          skinAngles[h] = aH;
          for (KyrDRepSeed* seed : *skinSeeds[h]) {
            KyrGMLiveDraftPiece* piece = PieceOf(seed);
            if (!piece) continue;
            if (aG >= 0.0)
              piece->AppendProvisionalData(aH, dG);
            else
              piece->AppendProvisionalData(-aH, Utils::Normalised(-dG.GetVector()));
            if (changedSet.insert(piece).second) changed.push_back(piece);
            if (Holds(seed, trackedFace)) {
              const KyrMathVector d = dG.GetVector();
              out << "F_" << TagOf(trackedFace) << " propagated via fillets from ";
              WriteFaces(out, facesG);
              out << " { Draft angle = " << aG << ", Pulling dirction= (" << d.GetX() << ", "
                  << d.GetY() << ", " << d.GetZ() << ") }\n";
            }
            KyrListPtrKyrDRepSeed alone;
            alone.Append(seed);
            RecoverDraftPiecesIsoTypes(alone);
          }
          RecoverAdjacentNeutralFaces(*skinSeeds[h], seeds, tolerance, epsilon, false);
          KyrListPtrKyrFace neutralH;
          NeutralFacesOf(*skinSeeds[h], neutralH);
          noNeutral[h] = neutralH.Size() == 0 ? 1 : 0;
        }

        if (noNeutral[h] != 0) {
          KyrListPtrKyrFace lent;
          NeutralFacesOf(*skinSeeds[g], lent);
          lent.RemoveDuplicates();
          if (lent.Size() == 0) continue;
          for (KyrDRepSeed* seed : *skinSeeds[h]) {
            KyrGMLiveDraftPiece* piece = PieceOf(seed);
            if (!piece) continue;
            KyrMathDirection direction;
            KyrListPtrKyrCell cells;
            if (!piece->HasPullingDirection(direction)) {
              KyrGMTessformUtilities::GetCells(lent, cells);
              piece->AppendNeutralCells(cells);
              continue;
            }
            for (KyrFace* face : lent) {
              KyrMathPoint origin;
              KyrMathVector normal;
              if (!IsPlanar(face, origin, normal)) {
                cells.Append(face);
                if (Holds(seed, trackedFace)) {
                  out << "F_" << TagOf(trackedFace) << " propagated via fillets from ";
                  WriteFaces(out, facesG);
                  out << " and found a non-planar neutral face (non validated) : F_" << TagOf(face)
                      << " (non validated)\n";
                }
                continue;
              }
              double angle = Utils::AngleBetween(normal, direction.GetVector());
              if (angle > KyrPI / 2.0) angle = KyrPI - angle;
              if (!(angle < neutralMax)) continue;
              cells.Append(face);
              if (Holds(seed, trackedFace)) {
                out << "F_" << TagOf(trackedFace) << " propagated via fillets from ";
                WriteFaces(out, facesG);
                out << " and found a planar neutral face (validated via Nmax) : F_" << TagOf(face)
                    << "\n";
              }
            }
            if (cells.Size() > 0) piece->AppendNeutralCells(cells);
          }
        }
      }
    }

    for (KyrGMLiveDraftPiece* piece : changed) {
      if (!piece->ResolveProvisionalData(tolerance, epsilon)) continue;
      KyrListPtrKyrDRepSeed alone;
      alone.Append(piece);
      RecoverDraftPiecesIsoTypes(alone);
      KyrListPtrKyrCurve curves;
      KyrListPtrKyrCell curveCells;
      piece->GetNeutralCurves(curves, curveCells);
      if (curveCells.Size() == 0) {
        KyrListPtrKyrCell old;
        if (piece->HasNeutralCells(old)) {
          piece->SetNeutralCells(KyrListPtrKyrCell());
          RecoverAdjacentNeutralFaces(piece, seeds, tolerance, epsilon, false);
          KyrListPtrKyrCell now;
          if (!piece->HasNeutralCells(now)) piece->SetNeutralCells(old);
        } else {
          RecoverAdjacentNeutralFaces(piece, seeds, tolerance, epsilon, false);
        }
      }
      const auto found = skinOf.find(piece);
      if (found == skinOf.end()) continue;
      noDirection[found->second] = 0;
      next.Append(found->second);
    }
    pending = next;
  }
  return 0;
}

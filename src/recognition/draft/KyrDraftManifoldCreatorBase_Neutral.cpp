// Neutral faces of draft pieces: recovery around a piece, logical planar data from neutral
// faces, validity of a candidate, and the iso types of pieces.

#include <cmath>
#include <utility>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftRibbonBuilder.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
using Utils = KyrGMLiveDraftUtilities;

KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

double Folded(const KyrMathVector& a, const KyrMathVector& b) {
  const double angle = Utils::AngleBetween(a, b);
  return angle >= KyrPI / 2.0 ? KyrPI - angle : angle;
}

}  // namespace

long KyrDraftManifoldCreatorBase::RecoverAdjacentNeutralFaces(KyrDRepSeed* seed,
                                                              KyrListPtrKyrDRepSeed& seeds,
                                                              double tolerance, double,
                                                              bool append) {
  KyrGMLiveDraftPiece* piece = PieceOf(seed);
  if (!piece) return 0;
  KyrListPtrKyrCell neutral;
  if (piece->HasNeutralCells(neutral) && !append) return 0;
  double angle = 0.0;
  KyrMathDirection direction;
  if (!piece->HasAngle(angle) || !piece->HasPullingDirection(direction)) return 0;

  KyrListPtrKyrFace candidates, planar;
  GetBoundingNonFilletFaces(piece, 5, candidates);
  GetBoundingPlanarFaces(piece, nullptr, 5, planar);
  for (KyrFace* face : planar)
    if (candidates.Locate(face) == 0) candidates.Append(face);

  KyrListPtrKyrFace accepted;
  for (KyrFace* face : candidates) {
    if (!face || neutral.Locate(face) != 0) continue;
    double drafted = 0.0;
    KyrGMLiveDraftPiece* owner = PieceOf(KyrDRepSeed::Locate(face, seeds));
    if (owner && owner->HasAngle(drafted)) continue;
    if (IsValidNeutralFace(piece, face, tolerance))
      accepted.Append(face);
    else if (piece->GetIsoParDir() != 0)
      piece->AddInvalidNeutralCellCandidate(face);
  }
  if (piece->GetDetectionType() == 2) {
    for (int i = accepted.Size(); i >= 1; --i) {
      KyrGMLiveDraftPiece* owner = PieceOf(KyrDRepSeed::Locate(accepted[i], seeds));
      if (owner && owner->GetDetectionType() == 1) accepted.RemovePosition(i);
    }
  }
  if (accepted.Size() == 0) return 0;
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(accepted, cells);
  if (append)
    piece->AppendNeutralCells(cells);
  else
    piece->SetNeutralCells(cells);
  return 0;
}

long KyrDraftManifoldCreatorBase::RecoverAdjacentNeutralFaces(KyrListPtrKyrDRepSeed& treated,
                                                              KyrListPtrKyrDRepSeed& seeds,
                                                              double tolerance, double margin,
                                                              bool append) {
  long result = 0;
  // The list may be the seed list itself: index it as it stands.
  for (int i = 1; i <= treated.Size(); ++i)
    if (treated[i] &&
        RecoverAdjacentNeutralFaces(treated[i], seeds, tolerance, margin, append) != 0)
      result = kFailure;
  return result;
}

void KyrDraftManifoldCreatorBase::RecoverLogicalPlanarDraftDataFromNeutralFaces(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double margin) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  double minimum = 0.0, maximum = 0.0;
  const bool hasMinimum = HasDraftMinAngle(minimum);
  const bool hasMaximum = HasDraftMaxAngle(maximum);
  auto passes = [&](double a) {
    if (hasMinimum && !(std::fabs(a) > minimum - margin)) return false;
    if (hasMaximum && !(std::fabs(a) < maximum + tolerance + margin)) return false;
    return true;
  };

  std::vector<std::pair<KyrGMLiveDraftPiece*, KyrFace*>> logical;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() != 1 || !faces[1]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (!IsPlanar(faces[1])) return;  // one non-planar piece: the stage does nothing
    if (piece->GetDetectionType() == 1) logical.emplace_back(piece, faces[1]);
  }
  if (!body) return;
  for (auto& [piece, face] : logical) {
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListPtrKyrCell neutral;
    if (piece->HasAngle(angle) || piece->HasPullingDirection(direction) ||
        !piece->HasNeutralCells(neutral))
      continue;
    KyrFace* reference = nullptr;
    for (KyrCell* cell : neutral) {
      auto* candidate = dynamic_cast<KyrFace*>(cell);
      if (candidate && IsPlanar(candidate)) {
        reference = candidate;
        break;
      }
    }
    if (!reference) continue;
    KyrMathVector nN, nF;
    if (!Utils::GetShellNormal(body, reference, nN) || !Utils::GetShellNormal(body, face, nF)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const double a = KyrPI / 2.0 - Utils::AngleBetween(nN, nF);
    if (!passes(a)) continue;
    if (a > 0.0) {
      piece->SetAngle(a);
      piece->SetPullingDirection(Utils::Normalised(-nN));
    } else {
      piece->SetAngle(-a);
      piece->SetPullingDirection(Utils::Normalised(nN));
    }
  }
}

long KyrDraftManifoldCreatorBase::RecoverNeutralFacesFromNeutralCurves(KyrListPtrKyrDRepSeed& seeds,
                                                                       double tolerance) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrGMLiveDraftPiece pieces;
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed)) pieces.Append(piece);
  KyrListPtrListPOfKyrGMLiveDraftPiece groups;
  KyrRawColldouble angles;
  KyrListValKyrMathDirection directions;
  KyrListPtrListPOfKyrCell neutralLists;
  const long result = KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByDraftData(
      pieces, configuration, body, tolerance, tolerance, groups, angles, directions, neutralLists);
  auto release = [&] {
    for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
    for (int i = 1; i <= neutralLists.Size(); ++i) delete neutralLists[i];
  };
  if (KyrFailed(result)) {
    release();
    return result;
  }
  for (int g = 1; g <= groups.Size(); ++g) {
    if (g <= neutralLists.Size() && neutralLists[g] && neutralLists[g]->Size() > 0) continue;
    if (!groups[g]) continue;
    KyrListPtrKyrDRepSeed members;
    for (KyrGMLiveDraftPiece* piece : *groups[g]) members.Append(piece);
    KyrListPtrListPOfKyrGMLiveDraftPiece skins;
    Utils::GetSmoothSkins(configuration, factory, members, body, skins);
    KyrGMLiveDraftUtilities utilities(configuration);
    for (KyrListPtrKyrGMLiveDraftPiece* skin : skins) {
      if (!skin) continue;
      KyrListPtrKyrCurve curves;
      for (KyrGMLiveDraftPiece* piece : *skin) {
        KyrListPtrKyrCurve own;
        KyrListPtrKyrCell cells;
        piece->GetNeutralCurves(own, cells);
        for (KyrCurve* curve : own)
          if (curve && curves.Locate(curve) == 0) curves.Append(curve);
      }
      if (curves.Size() == 0) continue;
      KyrListPtrKyrFace faces;
      utilities.GetNeutralFacesFromNeutralCurvePlane(body, curves, tolerance, faces, &_PlanarFaces,
                                                     &_PlanarFaceNormals);
      if (faces.Size() == 0) continue;
      KyrListPtrKyrCell cells;
      KyrGMTessformUtilities::GetCells(faces, cells);
      for (KyrGMLiveDraftPiece* piece : *skin) piece->SetNeutralCells(cells);
    }
    for (int i = 1; i <= skins.Size(); ++i) delete skins[i];
    break;  // only the first group without neutral cells
  }
  release();
  return result;
}

bool KyrDraftManifoldCreatorBase::IsValidNeutralFace(KyrGMLiveDraftPiece* piece, KyrFace* face,
                                                     double tolerance) {
  KyrMathDirection direction;
  if (!piece || !face || !piece->HasPullingDirection(direction)) return false;
  if (!GetDeclarativeContext() && !GetRecognizerContext()) return true;
  double maximum = 0.0;
  if (!HasNeutralMaxAngle(maximum)) maximum = 0.0;
  const KyrMathVector d = direction.GetVector();

  const int index = GetPlanarFaceIndex(face);
  if (index != 0 && index <= _PlanarFaceNormals.Size())
    return Folded(d, _PlanarFaceNormals[index]) < maximum + tolerance;

  if (piece->GetIsoParDir() != 1 && piece->GetIsoParDir() != 2) return false;
  KyrListPtrKyrFace rep;
  piece->GetRep(rep);
  if (rep.Size() != 1 || !rep[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrFace* drafted = rep[1];
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }

  // The edges along which the candidate's normal is sampled.
  KyrListPtrKyrEdge samples;
  KyrGMTessformUtilities::GetCommonEdges(*face, *drafted, samples);
  if (samples.Size() == 0) {
    KyrListPtrKyrFace one, other, decorations;
    one.Append(drafted);
    other.Append(face);
    if (!AreConnectedByDecorations(one, other, decorations)) return false;
    KyrListPtrKyrFace bridges;
    for (KyrFace* decoration : decorations) {
      double radius = 0.0;
      KyrListPtrKyrFace supports[2];
      if (!IsAFillet(decoration, radius, supports)) continue;
      const bool onDrafted = supports[0].Locate(drafted) != 0 || supports[1].Locate(drafted) != 0;
      const bool onFace = supports[0].Locate(face) != 0 || supports[1].Locate(face) != 0;
      if (!onDrafted || !onFace) return false;
      bridges.Append(decoration);
    }
    KyrListPtrKyrFace candidate;
    candidate.Append(face);
    KyrGMTessformUtilities::GetCommonBoundingEdges(candidate, bridges, samples);
    if (samples.Size() == 0) return false;
  }

  // The candidate's normal at five points of each sample edge (its geometry on the drafted
  // face must exist too when the edge bounds it).
  static const double kFractions[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (KyrEdge* edge : samples) {
    if (!edge) continue;
    KyrMathVector check;
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    if (bounded.Locate(drafted) != 0 &&
        TopologicalBasic::Eval(0.5, edge, drafted, nullptr, nullptr, &check, nullptr, nullptr) != 0)
      return false;
    for (double t : kFractions) {
      KyrMathVector normal;
      if (TopologicalBasic::Eval(t, edge, face, nullptr, nullptr, &normal, nullptr, nullptr) != 0)
        return false;
      if (!(Folded(normal, d) < maximum + tolerance)) return false;
    }
  }
  return true;
}

long KyrDraftManifoldCreatorBase::RecoverDraftPiecesIsoTypes(KyrListPtrKyrDRepSeed& seeds) {
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    KyrMathDirection direction;
    if (!piece || piece->GetIsoParDir() != 0 || !piece->HasPullingDirection(direction)) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() != 1 || !faces[1]) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrSurface* surface = faces[1]->GetSurface();
    const KyrSurLimits* box = faces[1]->Get2DBoundingBox();
    if (!surface || !box) continue;
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(box->GetParamAt(0.5, 0.5), du, dv);
    if (du.Dot(du) == 0.0 || dv.Dot(dv) == 0.0) continue;
    const KyrMathVector d = direction.GetVector();
    if (Folded(du, d) > KyrPI / 3.0 && Folded(dv, d) > KyrPI / 3.0) continue;
    const KyrMathVector u = Utils::Normalised(du).GetVector();
    const KyrMathVector v = Utils::Normalised(dv).GetVector();
    piece->SetIsoParDir(std::fabs(v.Dot(d)) > std::fabs(u.Dot(d)) ? 1 : 2);
  }
  return 0;
}

// Geometric queries of drafted faces: normals along edges and around vertices, cone data,
// separations along a direction, reference surfaces, and the list conversions of draft pieces.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDraftSurface.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureRecognitionBridge.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

// The normal of `face` at fraction `t` of `edge` (TopologicalBasic::Eval); false when the edge
// has no geometry on the face.
// Whether `surface` is a draft surface (a surface inclined to a pulling direction).
bool IsDraftSurface(KyrSurface* surface) { return dynamic_cast<KyrDraftSurface*>(surface); }

bool NormalOnEdge(double t, KyrEdge* edge, KyrFace* face, KyrMathVector& normal) {
  return TopologicalBasic::Eval(t, edge, face, nullptr, nullptr, &normal, nullptr, nullptr) == 0;
}

// The factor that turns the face's normal (its surface's normal taken on the face's side) into an
// average sample: the surface's normal reversed when the product of the face's orientations in
// its shell and on its surface is positive, that is the face's normal against its orientation
// in the shell. 0 when either orientation is unknown.
int SampleFactorOf(KyrBody* body, KyrFace* face) {
  short inShell = 0, onSurface = 0;
  if (!KyrTopTools::GetShell(body, face, &inShell) || !face->GetSurface(&onSurface)) return 0;
  if ((inShell != 1 && inShell != -1) || (onSurface != 1 && onSurface != -1)) return 0;
  return -inShell;
}

long MeanOf(const std::vector<KyrMathVector>& samples, KyrMathDirection& normal,
            double& deviation) {
  if (samples.empty()) return kFailure;
  KyrMathVector sum;
  for (const KyrMathVector& v : samples)
    sum = sum + KyrGMLiveDraftUtilities::Normalised(v).GetVector();
  normal = KyrGMLiveDraftUtilities::Normalised(sum * (1.0 / samples.size()));
  deviation = 0.0;
  for (const KyrMathVector& v : samples)
    deviation = std::max(deviation, KyrGMLiveDraftUtilities::AngleBetween(v, normal.GetVector()));
  return 0;
}

}  // namespace

KyrMathVector KyrGMLiveDraftUtilities::EvalNormal(KyrEdge* edge, KyrFace* face, KyrBody* body,
                                                  short position, bool orientWithShell) {
  KyrMathVector normal;
  if (!edge || !face || !body) return normal;
  if (!edge->GetCurve())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveDraftUtilities", __LINE__));
  const double t = position == 0 ? 0.0 : (position == 1 ? 1.0 : 0.5);
  if (!NormalOnEdge(t, edge, face, normal))
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveDraftUtilities", __LINE__));
  if (orientWithShell) {
    short orientation = 0;
    if (!KyrTopTools::GetShell(body, face, &orientation))
      KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveDraftUtilities", __LINE__));
    if (orientation == 1) normal = -normal;
  }
  return normal;
}

long KyrGMLiveDraftUtilities::GetAverageEdgeNormal(KyrBody* body, KyrFace* face, KyrEdge* edge,
                                                   KyrMathDirection& normal, double& deviation) {
  if (!body || !face || !edge) return kFailure;
  const int factor = SampleFactorOf(body, face);
  if (factor == 0) return kFailure;
  std::vector<KyrMathVector> samples;
  for (int k = 0; k <= 2; ++k) {
    KyrMathVector n;
    if (!edge->GetCurve() || !NormalOnEdge(k / 2.0, edge, face, n)) return kFailure;
    samples.push_back(n * static_cast<double>(factor));
  }
  return MeanOf(samples, normal, deviation);
}

long KyrGMLiveDraftUtilities::GetAverageVertexNormal(KyrBody* body, KyrFace* face,
                                                     KyrMathDirection& normal, double& deviation) {
  if (!body || !face) return kFailure;
  const int factor = SampleFactorOf(body, face);
  if (factor == 0) return kFailure;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  std::vector<KyrMathVector> samples;
  for (KyrEdge* edge : borders)
    for (double t : {0.0, 1.0}) {
      KyrMathVector n;
      if (!edge || !edge->GetCurve() || !NormalOnEdge(t, edge, face, n)) return kFailure;
      samples.push_back(n * static_cast<double>(factor));
    }
  if (samples.size() % 2 != 0) return kFailure;
  return MeanOf(samples, normal, deviation);
}

long KyrGMLiveDraftUtilities::SampleFaceNormals(KyrBody*, KyrFace* face, double nU, double nV,
                                                KyrListValKyrMathVector& normals) {
  short orientation = 0;
  KyrSurface* surface = face ? face->GetSurface(&orientation) : nullptr;
  const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
  if (nU < 1.0 || nV < 1.0 || !surface || (orientation != 1 && orientation != -1) || !box) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const int cu = static_cast<int>(nU), cv = static_cast<int>(nV);
  for (int i = 0; i < cu; ++i)
    for (int j = 0; j < cv; ++j) {
      // The surface's unit normal, not du x dv, whose length follows the parametrisation.
      KyrMathVector n;
      surface->EvalNormal(box->GetParamAt((i + 0.5) / cu, (j + 0.5) / cv), n);
      if (orientation == -1) n = Normalised(-n).GetVector();
      normals.Append(n);
    }
  return 0;
}

bool KyrGMLiveDraftUtilities::GetAngleAtCommonVertex(KyrFace* first, KyrFace* second,
                                                     KyrVertex* vertex, double& angle) {
  if (!first || !second || !vertex || !first->GetSurface() || !second->GetSurface()) return false;
  KyrListPtrKyrVertex common;
  KyrGMTessformUtilities::GetCommonVertices(*first, *second, common);
  if (common.Locate(vertex) == 0) return false;
  // Each face's oriented normal at the middle of the vertex's box in the face's parameters: the
  // box of the ends at the vertex of the face's border edges, seen on their p-curves.
  // At the newest level: a closed edge's vertex stands at its start on it.
  std::unique_ptr<KyrSoftwareConfiguration, void (*)(KyrSoftwareConfiguration*)> configuration(
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel),
      [](KyrSoftwareConfiguration* c) { c->Release(); });
  KyrMathVector normals[2];
  KyrFace* faces[2] = {first, second};
  for (int k = 0; k < 2; ++k) {
    short orientation = 1;
    KyrSurface* surface = faces[k]->GetSurface(&orientation);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(faces[k], borders);
    bool found = false;
    double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    for (KyrEdge* edge : borders) {
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      edge->GetVertices(&start, &end);
      if (start != vertex && end != vertex) continue;
      KyrCrvParam param;
      KyrPCurve* pcurve = nullptr;
      if (!TopologicalBasic::GetGeometryOn(configuration.get(), vertex, edge, faces[k], param,
                                           pcurve) ||
          !pcurve)
        continue;
      const KyrSurParam uv = pcurve->EvalParam(param);
      if (!found) {
        uMin = uMax = uv.GetU();
        vMin = vMax = uv.GetV();
        found = true;
      } else {
        uMin = std::min(uMin, uv.GetU());
        uMax = std::max(uMax, uv.GetU());
        vMin = std::min(vMin, uv.GetV());
        vMax = std::max(vMax, uv.GetV());
      }
    }
    if (!found || !surface ||
        !surface->EvalNormal(KyrSurParam(0.5 * (uMin + uMax), 0.5 * (vMin + vMax)), normals[k]))
      return false;
    if (orientation == -1) normals[k] = normals[k] * -1.0;
  }
  angle = AngleBetween(normals[0], normals[1]);
  return true;
}

bool KyrGMLiveDraftUtilities::GetConeInfo(KyrSurface* surface, KyrMathDirection& direction,
                                          double& angle) {
  KyrSurface* basic = surface ? surface->GetCanonicalSurface() : nullptr;
  if (!basic) return false;
  // A cylinder is drafted along its axis at no angle; a cone opens against its axis, its wall
  // drafted by a right angle less its angle from the base plane (its half angle).
  if (auto* cylinder = dynamic_cast<KyrCylinderSurface*>(basic)) {
    direction = KyrMathDirection(cylinder->GetThirdDirection());
    angle = 0.0;
    return true;
  }
  if (auto* cone = dynamic_cast<KyrCone*>(basic)) {
    direction = KyrMathDirection(-cone->GetThirdDirection());
    angle = 0.5 * KyrPI - cone->GetBaseAngle();
    return true;
  }
  return false;
}

// The signed gap along `direction` between the edges of `first` and those of `second`: each edge
// is measured alone, as a wire body of its own, from a point behind them all.
double KyrGMLiveDraftUtilities::GetDirectedSeparation(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      const KyrMathDirection& direction,
                                                      const KyrListPtrKyrCell& first,
                                                      const KyrListPtrKyrCell& second) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  for (KyrCell* cell : first)
    if (cell && second.Locate(cell) != 0) return 0.0;
  std::vector<KyrEdge*> edges[2];
  const KyrListPtrKyrCell* sets[2] = {&first, &second};
  for (int s = 0; s < 2; ++s)
    for (KyrCell* cell : *sets[s])
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges[s].push_back(edge);
  if (edges[0].empty() || edges[1].empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  // The point behind the edges along the direction: the centre of their box, moved back by the
  // box's diagonal.
  KyrMathBox box;
  for (const auto& set : edges)
    for (KyrEdge* edge : set) {
      KyrEdgeCurve* curve = edge->GetCurve();
      if (!curve) continue;
      KyrCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      KyrMathBox own;
      if (curve->GetBoundingBox(KyrCrvLimits(start, end), own)) box.AddInside(own);
    }
  KyrMathPoint reference;
  if (!box.IsEmpty()) {
    const KyrMathPoint low = box.GetLow(), high = box.GetHigh();
    const KyrMathPoint centre((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2,
                              (low.GetZ() + high.GetZ()) / 2);
    reference = centre - direction.GetVector() * (high - low).Norm();
  }
  // The extremes of each set, edge by edge.
  double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
  bool measured[2] = {false, false};
  for (int s = 0; s < 2; ++s)
    for (KyrEdge* edge : edges[s]) {
      KyrListPtrKyrCell one;
      one.Append(edge);
      KyrRawCollint orientations;
      orientations.Append(1);
      KyrListPtrKyrDomain domains;
      KyrBody* wire =
          CallTopToolsCreateDomains(factory, configuration, one, orientations, 1, &domains);
      if (!wire) continue;
      constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
      double minimum = kUnset, maximum = kUnset;
      KyrFeatureRecognitionBridge::BodyExtrema(factory, configuration, wire, direction, reference,
                                               minimum, maximum);
      // The body goes, and with it the wire made for the edge.
      factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(wire));
      for (KyrDomain* domain : domains)
        if (KyrVqDomain* made = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr)
          factory->Remove(made);
      if (std::isnan(minimum) || std::isnan(maximum)) continue;
      lo[s] = measured[s] ? std::min(lo[s], minimum) : minimum;
      hi[s] = measured[s] ? std::max(hi[s], maximum) : maximum;
      measured[s] = true;
    }
  if (!measured[0] || !measured[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  if (lo[1] > lo[0]) return lo[1] - hi[0];
  if (lo[0] > hi[1]) return hi[1] - lo[0];
  return 0.0;
}

long KyrGMLiveDraftUtilities::GetReferenceDraftSurface(KyrSurface* surface, KyrSurface*& draft) {
  draft = nullptr;
  KyrSurface* current = surface;
  for (int step = 0; step < 4; ++step) {
    auto* offset = dynamic_cast<KyrOffsetSurface*>(current);
    if (!offset) break;
    current = offset->GetReferenceSurface();
    if (!current) break;
    if (IsDraftSurface(current)) {
      draft = current;
      return 0;
    }
  }
  return 1;
}

long KyrGMLiveDraftUtilities::GetReferenceFace(KyrBody* body, KyrSurface* surface, KyrFace*& face) {
  face = nullptr;
  if (!body) return kFailure;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells) {
    auto* candidate = dynamic_cast<KyrFace*>(cell);
    if (!candidate || !candidate->GetSurface()) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    if (candidate->GetSurface() == surface) {
      face = candidate;
      return 0;
    }
  }
  return kFailure;
}

long KyrGMLiveDraftUtilities::PropagateDraftFaceAmongDraftFaces(KyrBody* body, KyrFace* face,
                                                                KyrListPtrKyrFace& out) {
  if (!body || !body->GetFactory() || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // The propagation runs over draft faces, and offsets of them; every other face stops it.
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrListPtrKyrFace stops;
  for (KyrCell* cell : cells) {
    auto* candidate = dynamic_cast<KyrFace*>(cell);
    if (!candidate) continue;
    KyrSurface* surface = candidate->GetSurface();
    KyrSurface* draft = nullptr;
    if (!surface || (!IsDraftSurface(surface) && GetReferenceDraftSurface(surface, draft) != 0))
      stops.Append(candidate);
  }
  if (face)
    KyrGMTessformUtilities::PropagateFace(configuration_, *body->GetFactory(), *face, *body, stops,
                                          out);
  return 0;
}

void KyrGMLiveDraftUtilities::GetDraftPieces(const KyrListPtrKyrDRepSeed& seeds,
                                             KyrListPtrKyrGMLiveDraftPiece& pieces) {
  pieces.RemoveAll();
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr) pieces.Append(piece);
  pieces.RemoveDuplicates();
}

void KyrGMLiveDraftUtilities::GetSeeds(const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                       KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  for (KyrGMLiveDraftPiece* piece : pieces)
    if (piece) seeds.Append(piece);
  seeds.RemoveDuplicates();
}

void KyrGMLiveDraftUtilities::GetFaces(const KyrListPtrKyrDRepSeed& seeds,
                                       KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrDRepSeed* seed : seeds)
    if (seed) seed->GetRep(faces);
  faces.RemoveDuplicates();
}

void KyrGMLiveDraftUtilities::GetFaces(const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                       KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrGMLiveDraftPiece* piece : pieces)
    if (piece) piece->GetRep(faces);
  faces.RemoveDuplicates();
}

void KyrGMLiveDraftUtilities::GetMappingFromFacesToDraftPieces(
    const KyrListPtrKyrDRepSeed& seeds, std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& map) {
  map.clear();
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
    if (!piece) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    for (KyrFace* face : faces) {
      if (map.count(face) != 0) KyrOrxnull(__FILE__, __LINE__);
      map[face] = piece;
    }
  }
}

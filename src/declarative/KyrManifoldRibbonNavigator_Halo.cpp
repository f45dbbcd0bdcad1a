// The halos of a fillet ribbon: the entry checks of each form, the bone tracks and end borders of
// the ribbon, the closest point of the ribbon, the line across the tracks there and its position
// along the ribbon; the halos placed by ratio or distance from the ribbon's ends; the section of a
// variable fillet at a given radius.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCrvLimits.h"
#include "KyrCurveNearest.h"
#include "KyrDRepBehavior.h"
#include "KyrDistanceHVertex.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveBoneUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveGeometricUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrInclusionPtPCrv.h"
#include "KyrIntersectionHVertex.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMacroPoint.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrParametricPropagator.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrWire.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldValue.h"

namespace {
// The level of `name` in `configuration`, the newest level without configuration.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

void Trace(const char* prefix, const char* message) {
  KyrOrxOutput::GetOut() << prefix << message << "\n";
}

constexpr const char* kRatioPrefix = "KyrManifoldRibbonNavigator::EstimateRHalo => ";
constexpr const char* kDistancePrefix = "KyrManifoldRibbonNavigator::EstimateDHalo => ";

// The two bone tracks of `bone` and the end borders of the ribbon `faces`: their border edges on
// neither track.
void TracksAndEnds(KyrBoneFillet* bone, KyrSoftwareConfiguration* configuration,
                   const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge tracks[2],
                   KyrListPtrKyrEdge& ends) {
  KyrGMLiveBoneUtilities bones(configuration);
  bones.GetBoneTracks(bone, tracks);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  ends.RemoveAll();
  for (KyrEdge* edge : borders)
    if (edge && tracks[0].Locate(edge) == 0 && tracks[1].Locate(edge) == 0) ends.Append(edge);
}

// The halo found by crossing the bone tracks with a line of the parameter plane.
struct Section {
  KyrPLine* halo = nullptr;
  // Whether the halo is an iso-U line (constant first parameter).
  bool alongU = true;
  // The axis of the crossing: the normal at the crossing times the normal at the far end of the
  // line, negated on side 1.
  KyrMathVector axis{0.0, 0.0, 0.0};
};

// Rounds `ratio` to hundredths within 0.01 ... 0.99.
double RoundToHundredths(double ratio) {
  const int hundredths = std::clamp(static_cast<int>(ratio / 0.01 + 0.5), 1, 99);
  return hundredths * 0.01;
}

// The two vertices of `body` at `first` and `second`, the edge on `curve` between them and a
// new wire of the body holding it.
void AddHaloWire(KyrGeoFactory* factory, KyrBody* body, KyrEdgeCurve* curve,
                 KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second) {
  KyrVertex* vertices[2] = {body->CreateVertex(), body->CreateVertex()};
  KyrPointOnEdgeCurve* points[2] = {first, second};
  for (int k = 0; k < 2; ++k) {
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    if (!vertices[k] || !macro || !macro->AddPoint(points[k])) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    vertices[k]->SetPoint(macro);
  }
  KyrEdge* edge = body->CreateEdge();
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrWire* wire = vq ? body->CreateWire() : nullptr;
  KyrVqDomain* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqDomain(wire) : nullptr;
  if (!vqWire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  edge->SetCurve(curve, 1);
  vq->AddBoundingCellImpl(KyrOrxTopologyImpl::GetImplementVqVertex(vertices[0]), 1, nullptr, first);
  vq->AddBoundingCellImpl(KyrOrxTopologyImpl::GetImplementVqVertex(vertices[1]), -1, nullptr,
                          second);
  vqWire->AddCell(edge, 1);
  body->AddDomain(wire, 3);
}

// The radius of `bone` at the section of `surface` between the surface parameters `ends`, into
// `radius` (untouched for a constant bone whose two radii are not one within `epsilon`); the
// radius and section types of the bone into the last two.
void SectionRadius(KyrBoneFillet& bone, KyrSurface& surface, const KyrSurParam ends[2],
                   double epsilon, double& radius, KyrFilletRadiusType* radiusTypeOut = nullptr,
                   KyrFilletSectionType* sectionTypeOut = nullptr) {
  double minimum = 0.0, maximum = 0.0, shape = 0.0;
  KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
  KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
  if (!KyrGMLiveFilletUtilities::GetRadius(bone, minimum, maximum, radiusType, sectionType,
                                           shape)) {
    if (minimum >= epsilon && maximum >= epsilon && std::fabs(minimum - maximum) < epsilon)
      radius = maximum;
  } else {
    KyrMathPoint points[2];
    KyrMathVector normals[2];
    for (int k = 0; k < 2; ++k) {
      points[k] = surface.EvalPoint(ends[k]);
      surface.EvalNormal(ends[k], normals[k]);
    }
    KyrGMLiveFilletUtilities::ComputeConvexityAndRadius(points, normals, epsilon, maximum,
                                                        radiusType, radius, nullptr);
  }
  if (radiusTypeOut) *radiusTypeOut = radiusType;
  if (sectionTypeOut) *sectionTypeOut = sectionType;
}

// One line through `start` across the surface limits `box` of `face` (iso-U when `alongU`), the
// radius of `bone` at it, and its crossing with the bone tracks: the line becomes the halo of
// `section` on a transverse crossing; with a body, the halo segment between the two tracks is
// added to it as a wire. KYR_S_OK whether a halo was found or not.
long CrossTracks(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
                 const KyrSurLimits& box, const KyrSurParam& start, bool alongU,
                 KyrBoneFillet& bone, const KyrListPtrKyrEdge tracks[2], double epsilon,
                 KyrBody* body, Section& section, double& radius) {
  if (!factory) return KYR_E_FAIL;
  KyrSurface* surface = face->GetSurface();
  const KyrSurParam low = box.GetLow(), high = box.GetHigh();
  const KyrSurParam ends[2] = {
      alongU ? KyrSurParam(start.GetU(), low.GetV()) : KyrSurParam(low.GetU(), start.GetV()),
      alongU ? KyrSurParam(start.GetU(), high.GetV()) : KyrSurParam(high.GetU(), start.GetV())};
  KyrPLine* line = factory->CreatePLine(surface, ends[0], ends[1]);
  if (!line) return KYR_E_FAIL;
  // A p-line runs from 0 at its first end to 1 at its second.
  const KyrCrvLimits limits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  SectionRadius(bone, *surface, ends, epsilon, radius);
  bool found = false;
  bool wireBuilt = false;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  for (int side = 0; side < 2 && !wireBuilt; ++side) {
    // With a body, the second side crosses again to give the second end of the segment.
    if (body && found) found = false;
    for (KyrEdge* edge : tracks[side]) {
      if (found) break;
      KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      if (!vq || !vq->IsOnBorder(face)) continue;
      KyrCrvParam from, to;
      KyrPCurve* curve = vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &from, &to);
      if (!curve) continue;
      KyrCrvLimits edgeLimits(from, to, KyrCrvLimits::kVerifyOrder);
      // The limits reach the start point when it lies on the edge's curve.
      KyrTopGuardedWork(false, [&] {
        KyrInclusionPtPCrv* inclusion = KyrCreateInclusion(
            factory, configuration, surface->EvalPoint(start), curve, epsilon, 1);
        if (!inclusion) return false;
        inclusion->Run();
        const bool on = inclusion->GetNumberOfPoints() > 0;
        if (on) {
          inclusion->Beginning();
          inclusion->Next();
          const double at = inclusion->GetParam().GetParam();
          edgeLimits = KyrCrvLimits(KyrCrvParam(std::min(at, edgeLimits.GetLow().GetParam())),
                                    KyrCrvParam(std::max(at, edgeLimits.GetHigh().GetParam())));
        }
        inclusion->Remove();
        return on;
      });
      KyrTopGuardedWork(false, [&] {
        KyrIntersectionPCrvPCrv* crossing =
            KyrCreateIntersection(factory, configuration, line, limits, curve, edgeLimits, 1);
        if (!crossing) return false;
        crossing->Run();
        const bool single = crossing->GetNumberOfPoints() == 1 &&
                            crossing->GetNumberOfMixed() == 0 &&
                            crossing->GetNumberOfConfusions() == 0;
        double t = 0.0;
        KyrCrvParam onEdge;
        if (single) {
          crossing->BeginningPoint();
          crossing->NextPoint();
          t = crossing->GetCurveParam(line).GetParam();
          onEdge = crossing->GetCurveParam(curve);
        }
        crossing->Remove();
        if (!single) return false;
        double du = 0.0, dv = 0.0;
        curve->EvalParamFirstDerivative(onEdge, du, dv);
        const bool transverse =
            alongU ? std::fabs(du) > std::fabs(dv) : std::fabs(du) <= std::fabs(dv);
        if (!transverse) return false;
        found = true;
        section.halo = line;
        section.alongU = alongU;
        if (body && !edgeCurve) edgeCurve = factory->CreateEdgeCurve(line);
        KyrMathVector atCrossing(0.0, 0.0, 0.0), atFarEnd(0.0, 0.0, 0.0);
        surface->EvalNormal(line->EvalParam(KyrCrvParam(t)), atCrossing);
        surface->EvalNormal(ends[t >= 0.5 ? 0 : 1], atFarEnd);
        section.axis = atCrossing ^ atFarEnd;
        if (side == 1) section.axis = section.axis * -1.0;
        if (body && edgeCurve) {
          points[side] = factory->CreatePointOnEdgeCurve(line, KyrCrvParam(t), edgeCurve);
          if (points[0] && points[1]) {
            AddHaloWire(factory, body, edgeCurve, points[0], points[1]);
            wireBuilt = true;
          }
        }
        return true;
      });
    }
  }
  if (!found) {
    section.halo = nullptr;
    factory->Remove(line);
  }
  return KYR_S_OK;
}
}  // namespace

// ---- At a point, an H-vertex or a parameter.

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              const KyrMathPoint& point, KyrCurve*& halo,
                                              double& radius, double& ratio, double& length,
                                              KyrBody* body) const {
  halo = nullptr;
  radius = 0.0;
  ratio = 0.5;
  length = 0.0;
  (void)LevelOf(configuration, "OffVers");
  KyrListPtrKyrCell cells;
  if (GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrBoneFillet* bone = ribbon_ ? ribbon_->GetAsBoneFillet() : nullptr;
  if (!bone) {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::EstimateHalo: Ribbon type not supported yet."
        << "\n";
    return KYR_E_FAIL;
  }
  KyrListPtrKyrEdge tracks[2], ends;
  TracksAndEnds(bone, configuration, faces, tracks, ends);
  if (tracks[0].Size() == 0 && tracks[1].Size() == 0) return KYR_E_FAIL;
  // The start of the halo: the closest point of the ribbon.
  double distance = 0.0;
  KyrListPtrKyrSurParam parameters;
  KyrRawCollint ranks;
  const long found = KyrGMLiveGeometricUtilities::GetMinDistance(
      factory, configuration, point, faces, ends, distance, parameters, ranks);
  const auto forget = [&parameters] {
    for (KyrSurParam* parameter : parameters) delete parameter;
    parameters.RemoveAll();
  };
  bool usable = found == 0 && parameters.Size() > 0 && ranks.Size() > 0 && parameters[1];
  if (usable && (parameters.Size() != 1 || ranks.Size() != 1))
    usable = LevelOf(configuration, "OffVers") >= KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks;
  const int rank = usable ? ranks[1] : 0;
  KyrFace* face = usable && rank >= 1 && rank <= faces.Size() ? faces[rank] : nullptr;
  const KyrSurParam start = usable ? *parameters[1] : KyrSurParam();
  forget();
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* box = surface ? face->Get2DBoundingBox() : nullptr;
  if (!box) return KYR_E_FAIL;
  const double epsilon = ToleranceOf(factory).GetResolution();
  // The line directions tried: iso-U first.
  const int circular = KyrGMLiveFilletUtilities::GetCircularIsopar(face, nullptr);
  Section section;
  for (const bool alongU : {true, false}) {
    if (section.halo || (alongU && circular == 2) || (!alongU && circular == 1)) continue;
    if (CrossTracks(factory, configuration, face, *box, start, alongU, *bone, tracks, epsilon, body,
                    section, radius) != KYR_S_OK)
      return KYR_E_FAIL;
  }
  if (!section.halo) return KYR_E_FAIL;
  // The position along the ribbon: the lengths propagated from the start both ways across the
  // line; the kept one is on the side the axis of the crossing points to.
  const double forward[2] = {section.alongU ? 1.0 : 0.0, section.alongU ? 0.0 : 1.0};
  double lengths[2] = {0.0, 0.0};
  bool placed = true;
  {
    KyrParametricPropagator propagator(factory, configuration, faces);
    for (int way = 0; way < 2 && placed; ++way) {
      const double sign = way == 0 ? 1.0 : -1.0;
      propagator.Reset();
      placed = propagator.Run(rank, start, sign * forward[0], sign * forward[1], false) == KYR_S_OK;
      lengths[way] = placed ? propagator.GetLength() : 0.0;
    }
  }
  if (placed) {
    KyrMathVector su(0.0, 0.0, 0.0), sv(0.0, 0.0, 0.0);
    surface->EvalFirstDerivatives(start, su, sv);
    const KyrMathVector tangent = su * -forward[0] + sv * -forward[1];
    const double kept = tangent.Dot(section.axis) >= 0.0 ? lengths[1] : lengths[0];
    const double total = lengths[0] + lengths[1];
    const double quotient = total != 0.0 ? kept / total : 0.0;
    placed = total != 0.0 && std::isfinite(quotient);
    if (placed) {
      ratio = quotient;
      length = kept;
    }
  }
  if (!placed) {
    if (factory) factory->Remove(section.halo);
    return KYR_E_FAIL;
  }
  halo = section.halo;
  ratio = RoundToHundredths(ratio);
  auto* liveBodyOrx = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  if (KyrDRepBehavior::RoundRadius(configuration, liveBodyOrx, &radius, 1) != KYR_S_OK ||
      KyrDRepBehavior::RoundRadius(configuration, liveBodyOrx, &length, 1) != KYR_S_OK)
    return KYR_E_FAIL;
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              const KyrMathPoint& point, KyrCurve*& halo,
                                              double& ratio, double& length, KyrBody* body) const {
  double radius = 0.0;
  return EstimateHalo(factory, configuration, point, halo, radius, ratio, length, body);
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrHVertex* vertex, KyrCurve*& halo,
                                              KyrBody* body) const {
  halo = nullptr;
  KyrMathPoint position(0.0, 0.0, 0.0);
  if (!vertex || vertex->GetPosition(position) != KYR_S_OK) {
    KyrOrxOutput::GetOut() << "KyrManifoldRibbonNavigator::EstimateHalo. HVertex location unknown."
                           << "\n";
    return KYR_E_FAIL;
  }
  double ratio = 0.0;
  double length = 0.0;
  return EstimateHalo(factory, configuration, position, halo, ratio, length, body);
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrManifoldParameter* parameter, KyrCurve*& halo,
                                              KyrBody* body) const {
  halo = nullptr;
  const auto refuse = [] {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter."
        << "\n";
    return KYR_E_FAIL;
  };
  const int key = parameter ? parameter->GetKey() : -1;
  KyrManifoldParameter* manifoldParameter =
      parameter ? parameter->GetAsManifoldParameter() : nullptr;
  if (!manifoldParameter || !manifoldParameter->GetActive() || (key != 0 && key != 22))
    return refuse();
  // A value at an H-vertex: the section of the requested radius on a variable fillet, else the
  // section through the H-vertex.
  auto* hValue = dynamic_cast<KyrManifoldHValue*>(manifoldParameter);
  KyrHVertex* vertex = hValue ? hValue->GetHVertex() : nullptr;
  KyrMathPoint position(0.0, 0.0, 0.0);
  if (vertex && vertex->GetPosition(position) == KYR_S_OK) {
    unsigned char variable = 0;
    double radius = hValue->GetValue();
    if (IsBoneFilletVariable(variable) == KYR_S_OK && variable && radius > 0.0 &&
        ReconvergeHaloOnRadius(factory, configuration, radius, position, halo) == KYR_S_OK)
      return KYR_S_OK;
    return EstimateHalo(factory, configuration, vertex, halo, body);
  }
  auto* value = dynamic_cast<KyrManifoldValue*>(manifoldParameter);
  if (!value || key != 0) return refuse();
  // The ribbon's radius: the section through the centre of its first face.
  KyrListPtrKyrCell cells;
  GetCells(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  KyrSurface* surface = first ? first->GetSurface() : nullptr;
  if (!surface || !first->Get2DBoundingBox()) return KYR_E_FAIL;
  KyrSurParam centre;
  first->EstimateCenterParam(centre);
  double ratio = 0.0;
  double length = 0.0;
  return EstimateHalo(factory, configuration, surface->EvalPoint(centre), halo, ratio, length,
                      body);
}

namespace {
// The fillet rounding tolerance of the declarative behaviour of `liveBody`'s application; false
// when no behaviour can be made.
bool FilletRoundingTolerance(KyrLiveBodyOrx* liveBody, KyrGeoFactory* factory,
                             KyrSoftwareConfiguration* configuration, double& tolerance) {
  if (!liveBody) return false;
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(
      liveBody->GetDeclarativeContextIndustry(), configuration, factory);
  KyrPGMDRepBehavior* behaviour =
      KyrCreateDRepBehavior(context, liveBody->GetDeclarativeApplication(),
                            liveBody->GetDeclarativeOriginModeler());
  if (behaviour) tolerance = behaviour->GetFilletRoundingTolerance();
  if (behaviour) behaviour->Release();
  if (context) context->Release();
  return behaviour != nullptr;
}

// The distance from `point` to `line` within `limits`: one distance, or false.
bool DistanceToLine(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    const KyrMathPoint& point, KyrPLine* line, const KyrCrvLimits& limits,
                    double& distance) {
  if (LevelOf(configuration, "OffVers") < KyrOrxVersionLevel_GMTessform_HaloDistanceOperator) {
    // The older measure: the nearest point of the line's stretch.
    double at = 0.0;
    distance = KyrNearestOnCurve(*line, limits.GetLow().GetParam(), limits.GetHigh().GetParam(),
                                 point, at);
    return distance >= 0.0;
  }
  return KyrTopGuardedWork(false, [&] {
    KyrDistanceMinPtCrv* measure = KyrCreateDistanceMin(factory, configuration, point, line, 1);
    if (!measure) return false;
    measure->SetLimits(limits);
    measure->Run();
    distance = measure->GetDistance();
    measure->Remove();
    return true;
  });
}
}  // namespace

// The section of a variable fillet where its radius is `radius`: the recogniser of the first
// ribbon face gives the parameters of its support borders where the fillet has that radius; the
// section there is a candidate when it lies at that radius from `point`, and the nearest one is
// the halo.
long KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        double& radius, const KyrMathPoint& point,
                                                        KyrCurve*& halo) const {
  // 1. The first face, its surface and limits, and the curves of the ribbon's borders on it.
  KyrListPtrKyrCell cells;
  if (GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  KyrSurface* surface = first ? first->GetSurface() : nullptr;
  const KyrSurLimits* box = surface ? first->Get2DBoundingBox() : nullptr;
  if (!box) return KYR_E_FAIL;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  std::vector<KyrEdge*> edges;
  std::vector<KyrPCurve*> curves;
  std::vector<KyrCrvLimits> limits;
  for (KyrEdge* edge : borders) {
    KyrCrvParam from, to;
    KyrPCurve* curve = edge ? edge->GetGeometryOnFace(first, 2, nullptr, &from, &to) : nullptr;
    if (!curve) continue;
    edges.push_back(edge);
    curves.push_back(curve);
    limits.emplace_back(from, to, KyrCrvLimits::kVerifyOrder);
  }
  (void)LevelOf(configuration, "EstimateHalo_FixS51");
  // 2. The rounding tolerance of the live body's declarative behaviour.
  if (!liveBody_) return KYR_E_FAIL;
  double rounding = 0.0;
  if (!FilletRoundingTolerance(dynamic_cast<KyrLiveBodyOrx*>(liveBody_), factory, configuration,
                               rounding))
    return KYR_E_FAIL;
  // 3. The fillet of the first face.
  const KyrTolerance& tolerance = ToleranceOf(factory);
  const double epsilon = tolerance.GetResolution();
  KyrPLine* best = nullptr;
  double bestDistance = 0.0;
  // Without a factory no section can be drawn: no halo.
  KyrSurfaceRecognizer* recognizer = !factory ? nullptr : CreateSurfaceRecognizer(
      factory, configuration, surface, static_cast<int>(curves.size()), curves.data(),
      limits.data(), *box, epsilon, tolerance.GetEpsgForLengthTest());
  if (recognizer) {
    recognizer->SetFilletDetection();
    recognizer->SetAcceptG2FilletDetection();
    recognizer->Run();
    int direction = 0, type = KyrSurfaceRecognizer::kNoFillet;
    std::vector<int> borderTypes;
    if (recognizer->GetSurfaceType() == KyrSurfaceRecognizer::kFillet) {
      // 4. The direction of the fillet and its data.
      direction = recognizer->GetFilletIsoparDir();
      int surfaceType = 0;
      double low = 0.0, high = 0.0, opening = 0.0;
      recognizer->GetFilletData(direction == 3 ? 1 : direction, surfaceType, type, low, high,
                                opening, borderTypes);
      if (direction == 3) direction = 1;
      if (direction == 1 && type == KyrSurfaceRecognizer::kConstantFillet &&
          recognizer->GetFilletIsoparDir() == 3) {
        direction = 2;
        recognizer->GetFilletData(2, surfaceType, type, low, high, opening, borderTypes);
      }
    }
    // 5. The sections at the radius on the support borders, the nearest at that radius kept.
    const bool variable =
        type == KyrSurfaceRecognizer::kVariableFillet || type == KyrSurfaceRecognizer::kLawFillet;
    for (size_t k = 0; variable && k < edges.size() && !best; ++k) {
      const int kind = k < borderTypes.size() ? borderTypes[k] : 0;
      if (kind != KyrSurfaceRecognizer::kBorderFirstSupport &&
          kind != KyrSurfaceRecognizer::kBorderSecondSupport)
        continue;
      std::vector<double> parameters;
      recognizer->ExtractIsoparFromRadius(static_cast<int>(k), direction, radius, rounding,
                                          parameters);
      KyrEdgeCurve* edgeCurve = edges[k]->GetCurve(nullptr);
      for (double parameter : parameters) {
        KyrCrvParam onEdgeCurve;
        if (!edgeCurve ||
            !edgeCurve->ConvertParam(curves[k], KyrCrvParam(parameter), edgeCurve, onEdgeCurve))
          continue;
        KyrSurParam ends[2];
        if (KyrGMLiveFilletUtilities::GetCircularIsopar(first, onEdgeCurve, edgeCurve, ends,
                                                        configuration) != 0)
          continue;
        KyrPLine* line = factory->CreatePLine(surface, ends[0], ends[1]);
        if (!line) continue;
        const KyrCrvLimits lineLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
        double distance = 0.0;
        const bool measured =
            DistanceToLine(factory, configuration, point, line, lineLimits, distance);
        if (measured && std::fabs(distance - radius) < epsilon &&
            (!best || distance < bestDistance)) {
          if (best) factory->Remove(best);
          best = line;
          bestDistance = distance;
        } else {
          factory->Remove(line);
        }
      }
    }
    recognizer->Remove();
  }
  // 6. The halo.
  if (!best) {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius -> Halo reconvergence failed for "
           "this radius."
        << "\n";
    return KYR_E_FAIL;
  }
  if (halo && factory) factory->Remove(halo);
  halo = best;
  return KYR_S_OK;
}

// ---- At a ratio or a distance along the ribbon: the shared checks of steps 1 to 5.

namespace {
// 0 when the ribbon may carry a halo at a ratio or distance, else the refusal (after its
// message behind `prefix`).
long CheckRibbonForPlacement(const KyrManifoldRibbonNavigator& navigator,
                             KyrSoftwareConfiguration* configuration, const char* prefix) {
  KyrLiveBody* liveBody = navigator.GetLiveBody();
  if (!liveBody || !liveBody->GetBody()) return KYR_E_FAIL;
  KyrListPtrKyrCell cells;
  if (navigator.GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  if (faces.Size() == 0) return KYR_E_FAIL;
  if (faces.Size() > 1 &&
      LevelOf(configuration, "OffVers") < KyrOrxVersionLevel_GMTessform_MultiFaceHalo) {
    Trace(prefix, "Ribbon has more than 1 face - Limitation for this Drop.");
    return KYR_E_FAIL;
  }
  KyrDeclarativeManifold* ribbon = navigator.GetDeclarativeManifoldRibbon();
  if (!ribbon || !ribbon->GetAsBoneFillet()) {
    Trace(prefix, "Ribbon is not a BoneFillet.");
    return KYR_E_FAIL;
  }
  return KYR_S_OK;
}

// The shape of the ribbon from its end borders, the circular isoparameter and the local radii
// of the bone: 0 when the ribbon may carry a halo placed along it, else the refusal (after its
// message behind `prefix`).
long CheckRibbonShapeForPlacement(const KyrManifoldRibbonNavigator& navigator,
                                  KyrSoftwareConfiguration* configuration, const char* prefix) {
  KyrListPtrKyrCell cells;
  navigator.GetCells(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrBoneFillet* bone = navigator.GetDeclarativeManifoldRibbon()->GetAsBoneFillet();
  KyrListPtrKyrEdge tracks[2], ends;
  TracksAndEnds(bone, configuration, faces, tracks, ends);
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(ends, *navigator.GetLiveBody()->GetBody(), groups);
  const int count = groups.Size();
  for (KyrListPtrKyrEdge* group : groups) delete group;
  const bool relaxed =
      LevelOf(configuration, "OffVers") >= KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks;
  if ((count != 2 && !relaxed) || count > 2) {
    Trace(prefix, "Ribbon has extra Limiting edges.");
    return KYR_E_FAIL;
  }
  static const char* const kShapes[] = {"Ribbon is CLOSED.", "Ribbon is OPEN and has Free border.",
                                        "Ribbon is OPEN."};
  Trace(prefix, kShapes[count]);
  (void)KyrGMLiveFilletUtilities::GetCircularIsopar(faces[1], nullptr);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  if (radii.Size() < 2) {
    Trace(prefix, "Ribbon has less than 2 Specs.");
    return KYR_E_FAIL;
  }
  return KYR_S_OK;
}

// The placement of a halo at the ratio `*ratio` (when given) or at the distance `*distance` of
// the ribbon of `navigator`, once the ribbon passed the checks: the starts at the ribbon's ends,
// the length propagated from them, the section point there and the line across the tracks.
// KYR_S_OK in every case but a null end edge (KYR_E_FAIL); a halo not placed stays null.
long PlaceHalo(const KyrManifoldRibbonNavigator& navigator, KyrGeoFactory* factory,
               KyrSoftwareConfiguration* configuration, const double* ratio, const double* distance,
               double& other, KyrCurve*& halo, double& radius, KyrMathPoint* point) {
  const char* prefix = ratio ? kRatioPrefix : kDistancePrefix;
  const auto stop = [prefix](const char* message) {
    Trace(prefix, message);
    KyrOrxnull(__FILE__, __LINE__);
    return KYR_S_OK;
  };
  const KyrTolerance& tolerance = ToleranceOf(factory);
  const double small = tolerance.GetResolution();
  const double large = tolerance.GetInfiniteLength();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const auto within = [small, relative](double x, double y) {
    return std::max(std::fabs(x), std::fabs(y)) * relative + small;
  };
  const int level = LevelOf(configuration, "OffVers");
  KyrBody& body = *navigator.GetLiveBody()->GetBody();
  KyrListPtrKyrCell cells;
  navigator.GetCells(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrBoneFillet* bone = navigator.GetDeclarativeManifoldRibbon()->GetAsBoneFillet();
  KyrListPtrKyrEdge tracks[2], ends;
  TracksAndEnds(bone, configuration, faces, tracks, ends);
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(ends, body, groups);
  struct Groups {
    KyrListPtrListPOfKyrEdge& list;
    ~Groups() {
      for (KyrListPtrKyrEdge* group : list) delete group;
    }
  } owned{groups};
  const bool closed = groups.Size() == 0;
  const int circular = KyrGMLiveFilletUtilities::GetCircularIsopar(faces[1], nullptr);
  // The H-vertices of the local radii, by kind: 1 intersection, 2 ratio, 3 distance.
  struct Located {
    KyrHVertex* vertex;
    unsigned int id;
    int kind;
  };
  std::vector<Located> located;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  for (KyrManifoldLocalRadius* local : radii) {
    KyrHVertex* vertex = local ? local->GetLocation() : nullptr;
    if (!vertex) continue;
    const int kind = vertex->GetAsIntersectionHVertex() ? 1
                     : vertex->GetAsRatioHVertex()      ? 2
                     : vertex->GetAsDistanceHVertex()   ? 3
                                                        : 0;
    located.push_back({vertex, local->GetSpecId(), kind});
  }
  const auto count = [&located](int kind) {
    int n = 0;
    for (const Located& entry : located) n += entry.kind == kind ? 1 : 0;
    return n;
  };
  if (count(1) < 2 && level < KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks) {
    Trace(prefix, "Ribbon has less than 2 IHVs.");
    return KYR_E_FAIL;
  }
  // The starts: a surface parameter on a face, from an edge on that face's border.
  struct Start {
    KyrSurParam parameter;
    int face;
  };
  std::vector<Start> starts;
  const auto startFrom = [&](KyrEdge* edge, int index) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    short side = 2;
    if (!vq || !vq->IsOnBorder(faces[index], &side)) return false;
    KyrCrvParam a, b;
    KyrPCurve* curve = vq->GetGeometryOnFace(faces[index], side, nullptr, &a, &b);
    if (!curve) return false;
    starts.push_back({curve->EvalParam(b.GetParam() > a.GetParam() ? b : a), index});
    return true;
  };
  const auto bounds = [&](KyrEdge* edge, int index) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    return vq && faces[index] && vq->IsOnBorder(faces[index]);
  };
  if (closed) {
    KyrGMTessformUtilities utilities(configuration);
    KyrListPtrKyrEdge sharp;
    utilities.GetInternalSharpEdges(faces, sharp);
    if (sharp.Size() > 0 && sharp[1])
      for (int i = 1; i <= faces.Size(); ++i)
        if (bounds(sharp[1], i)) {
          startFrom(sharp[1], i);
          break;
        }
    KyrListPtrKyrEdge smooth;
    KyrGMTessformUtilities::GetInternalSmoothEdges(faces, smooth, configuration);
    KyrListPtrListPOfKyrEdge smoothGroups;
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(smooth, body, smoothGroups);
    Groups ownedSmooth{smoothGroups};
    std::vector<bool> used(static_cast<size_t>(faces.Size()) + 1, false);
    for (KyrListPtrKyrEdge* group : smoothGroups)
      for (KyrEdge* edge : *group)
        for (int i = 1; edge && i <= faces.Size(); ++i)
          if (!used[static_cast<size_t>(i)] && bounds(edge, i)) {
            used[static_cast<size_t>(i)] = true;
            startFrom(edge, i);
            break;
          }
  } else {
    for (KyrListPtrKyrEdge* group : groups) {
      std::vector<bool> used(static_cast<size_t>(faces.Size()) + 1, false);
      for (KyrEdge* edge : *group) {
        if (!edge) return KYR_E_FAIL;
        for (int i = 1; i <= faces.Size() && starts.size() < 2; ++i)
          if (!used[static_cast<size_t>(i)] && bounds(edge, i)) {
            used[static_cast<size_t>(i)] = true;
            startFrom(edge, i);
          }
        if (starts.size() >= 2) break;
      }
      if (starts.size() >= 2) break;
    }
  }
  // The direction of the propagation, turned by the order of the limiting H-vertices.
  double direction[2] = {circular == 2 ? 0.0 : 1.0, circular == 2 ? 1.0 : 0.0};
  const auto reversedByIds = [](unsigned int first, unsigned int second) {
    return first != 0 && second != 0 && second < first;
  };
  bool reverse = false;
  bool oneKind = true;
  for (const Located& entry : located) oneKind = oneKind && entry.kind == located[0].kind;
  if (oneKind) {
    if (distance) Trace(prefix, "Only IHVs!");
    reverse = located.size() >= 2 && reversedByIds(located[0].id, located[1].id);
  } else {
    bool referenced = false;
    for (const Located& entry : located)
      if (entry.kind == 2) {
        referenced = entry.vertex->GetAsRatioHVertex()->GetReferenceHVertex() != nullptr;
        if (!referenced) Trace(prefix, "RHV has NO Reference");
        break;
      }
    for (const Located& entry : located)
      if (entry.kind == 3) {
        const bool has = entry.vertex->GetAsDistanceHVertex()->GetReferenceHVertex() != nullptr;
        if (!has) Trace(prefix, "DHV has NO Reference");
        referenced = referenced || has;
        break;
      }
    if (!referenced) {
      std::vector<unsigned int> ids;
      for (const Located& entry : located)
        if (entry.kind == 1) ids.push_back(entry.id);
      reverse = ids.size() >= 2 && reversedByIds(ids[0], ids[1]);
    }
  }
  if (reverse) {
    direction[0] = -direction[0];
    direction[1] = -direction[1];
  }
  // The counts of starts and of their faces (one face recorded with each start).
  const int startCount = static_cast<int>(starts.size());
  if (closed && startCount != faces.Size()) return stop("Closed Rib limitation");
  // The lengths from the starts; the propagated curves kept are removed before returning.
  KyrListPtrKyrPCurve curves;
  KyrRawCollint curveFaces;
  std::vector<KyrCrvLimits> curveLimits;
  struct Curves {
    KyrGeoFactory* factory;
    KyrListPtrKyrPCurve& list;
    ~Curves() {
      if (factory)
        for (KyrPCurve* curve : list)
          if (curve) factory->Remove(curve);
    }
  } ownedCurves{factory, curves};
  KyrParametricPropagator propagator(factory, configuration, faces);
  const auto propagate = [&](const Start& start, const std::function<bool(double)>& keep) {
    propagator.Reset();
    double length = 0.0;
    if (propagator.Run(start.face, start.parameter, direction[0], direction[1], false) ==
        KYR_S_OK) {
      length = propagator.GetLength();
      if (length > large) length = 0.0;
    }
    if (keep(length)) {
      KyrListPtrKyrPCurve pieces;
      KyrRawCollint orientations, indices;
      std::vector<KyrCrvLimits> limits;
      propagator.GetResult(pieces, orientations, indices, &limits);
      curves.Append(pieces);
      for (int k = 1; k <= indices.Size(); ++k) curveFaces.Append(indices[k]);
      curveLimits.insert(curveLimits.end(), limits.begin(), limits.end());
    }
    propagator.Reset();
    return length;
  };
  double lengthOut = 0.0, ratioOut = 0.0;
  double first = 0.0, second = 0.0;
  bool known = false;
  for (size_t i = 0; i < starts.size() && !known; ++i) {
    first = propagate(starts[i], [small](double l) { return l >= small; });
    second = 0.0;
    if (i + 1 < starts.size())
      second = propagate(starts[i + 1],
                         [small, first](double l) { return l >= small && first < small; });
    if (!closed && first < small && second < small) return stop("No extremity found");
    if (curves.Size() == faces.Size()) {
      if (ratio) {
        const double m = second >= small ? second : first;
        if (m * *ratio >= small) {
          lengthOut += m * *ratio;
          other += m * *ratio;
          known = true;
        }
      } else {
        const double m = second < small ? first : second;
        const double quotient = m != 0.0 ? *distance / m : 0.0;
        if (m == 0.0 || !std::isfinite(quotient)) return stop("Special config for propagator");
        ratioOut = quotient;
        other = ratioOut;
        known = true;
      }
    }
  }
  if (ratio) {
    if (!(lengthOut < small || curves.Size() == faces.Size()))
      return stop("Special config for propagator");
  } else {
    const double m = std::max(first, second);
    if (!(*distance < m - within(*distance, m))) return stop("Distance value is invalid");
    if (ratioOut >= small && curves.Size() != faces.Size())
      return stop("Special config for propagator");
  }
  // The section point at the target length along the propagated curves.
  const double target = ratio ? lengthOut : *distance;
  double sum = 0.0;
  bool located2 = false;
  KyrSurParam at;
  int atFace = 0;
  for (int k = 1; k <= curves.Size() && !located2; ++k) {
    const KyrCrvLimits& limits = curveLimits[static_cast<size_t>(k - 1)];
    KyrMassProperties1D properties(configuration, curves[k]);
    const double piece = properties.GetLengthFromParams(limits.GetLow(), limits.GetHigh());
    if (piece < small || sum + piece > target + within(sum + piece, target)) {
      const KyrCrvParam parameter = properties.GetParamFromLength(limits.GetLow(), target - sum);
      at = curves[k]->EvalParam(parameter);
      atFace = curveFaces[k];
      located2 = true;
    }
    sum += piece;
  }
  KyrFace* face = located2 && atFace >= 1 && atFace <= faces.Size() ? faces[atFace] : nullptr;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* box = surface ? face->Get2DBoundingBox() : nullptr;
  if (!box) return stop("Special config for propagator");
  // The line across the tracks at the section point.
  Section section;
  const bool alongU = circular == 1;
  KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
  KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
  {
    const KyrSurParam low = box->GetLow(), high = box->GetHigh();
    const KyrSurParam lineEnds[2] = {
        alongU ? KyrSurParam(at.GetU(), low.GetV()) : KyrSurParam(low.GetU(), at.GetV()),
        alongU ? KyrSurParam(at.GetU(), high.GetV()) : KyrSurParam(high.GetU(), at.GetV())};
    SectionRadius(*bone, *surface, lineEnds, small, radius, &radiusType, &sectionType);
  }
  if (!(radius >= small || (radiusType == 0 && sectionType == 0)))
    return stop("Fillet Type not supported");
  double scratch = radius;
  if (CrossTracks(factory, configuration, face, *box, at, alongU, *bone, tracks, small, nullptr,
                  section, scratch) != KYR_S_OK ||
      !section.halo)
    return KYR_S_OK;
  halo = section.halo;
  if (point) *point = section.halo->EvalPoint(KyrCrvParam(0.5));
  auto* liveBodyOrx = dynamic_cast<KyrLiveBodyOrx*>(navigator.GetLiveBody());
  if (ratio) {
    if (lengthOut > 0.0 && radius > 0.0) {
      KyrDRepBehavior::RoundRadius(configuration, liveBodyOrx, &radius, 1);
      KyrDRepBehavior::RoundRadius(configuration, liveBodyOrx, &other, 1);
    }
  } else {
    if (ratioOut > 0.0 && radius > 0.0) {
      other = RoundToHundredths(other);
      KyrDRepBehavior::RoundRadius(configuration, liveBodyOrx, &radius, 1);
    }
  }
  return KYR_S_OK;
}

// Runs the checks of the ribbon and the placement in the guard of their platform errors: such an
// error is flushed, told, and fails the call.
long GuardedPlacement(const KyrManifoldRibbonNavigator& navigator, KyrGeoFactory* factory,
                      KyrSoftwareConfiguration* configuration, const double* ratio,
                      const double* distance, double& other, KyrCurve*& halo, double& radius,
                      KyrMathPoint* point) {
  const char* prefix = ratio ? kRatioPrefix : kDistancePrefix;
  try {
    if (CheckRibbonForPlacement(navigator, configuration, prefix) != KYR_S_OK) return KYR_E_FAIL;
    if (CheckRibbonShapeForPlacement(navigator, configuration, prefix) != KYR_S_OK)
      return KYR_E_FAIL;
    return PlaceHalo(navigator, factory, configuration, ratio, distance, other, halo, radius,
                     point);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    Trace(prefix, "Throw was catched");
    return KYR_E_FAIL;
  }
}
}  // namespace

long KyrManifoldRibbonNavigator::EstimateRHalo(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const double* ratio, double& length, KyrCurve*& halo,
                                               double& radius, KyrMathPoint* point,
                                               KyrBody*) const {
  halo = nullptr;
  const double small = ToleranceOf(factory).GetResolution();
  if (!ratio) return KYR_E_FAIL;
  if (*ratio < small || 1.0 - *ratio < small) {
    Trace(kRatioPrefix, "Ratio value is invalid");
    return KYR_E_FAIL;
  }
  return GuardedPlacement(*this, factory, configuration, ratio, nullptr, length, halo, radius,
                          point);
}

long KyrManifoldRibbonNavigator::EstimateDHalo(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const double* distance, double& ratio,
                                               KyrCurve*& halo, double& radius, KyrMathPoint* point,
                                               KyrBody*) const {
  halo = nullptr;
  const double small = ToleranceOf(factory).GetResolution();
  if (!distance) return KYR_E_FAIL;
  if (*distance < small) {
    Trace(kDistancePrefix, "Distance value is invalid");
    return KYR_E_FAIL;
  }
  return GuardedPlacement(*this, factory, configuration, nullptr, distance, ratio, halo, radius,
                          point);
}

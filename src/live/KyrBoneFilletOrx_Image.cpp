// The image of a bone fillet in the output live body of a live operation, and the analysis that
// decides whether the image still touches its supports smoothly.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveInputDataFilletManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilDebug.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"

namespace {
// A quotient that stays finite: beyond the largest double it is that value with the quotient's
// sign; an underflow or a zero numerator gives 0.
double GuardedDivide(double numerator, double denominator) {
  if (numerator == 0.0) return 0.0;
  const double quotient = numerator / denominator;
  if (std::isinf(quotient) || std::isnan(quotient)) {
    const bool negative = (numerator < 0.0) != (denominator < 0.0);
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  return std::fabs(quotient) < std::numeric_limits<double>::min() ? 0.0 : quotient;
}

// The configuration of the operation the agent runs; none without agent (reported).
KyrSoftwareConfiguration* ConfigurationOf(KyrDeclarativeManifoldAgent* agent) {
  if (agent) return agent->GetConfig();
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

// The first face of `faces` that `edge` bounds, or null.
KyrFace* FaceBoundedBy(const KyrListPtrKyrFace& faces, KyrEdge* edge) {
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    if (face && borders.Locate(edge)) return face;
  }
  return nullptr;
}

// Whether the contact line of the fillet faces with the context faces turns concave at one of
// its inner vertices: the oriented angle there, from the incoming to the outgoing border edge
// of the fillet face, strictly between pi and 2 pi beyond the tolerances; from the level of the
// single context face on, only when both border edges lie on one context face.
bool HasConcaveKink(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& fillet,
                    const KyrListPtrKyrFace& context, int level, double sharpAngle) {
  const KyrGMTessformUtilities utilities(configuration);
  constexpr double kPi = 3.14159265358979323846;
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const bool single = level >= KyrOrxVersionLevel_GMTessform_G2SingleContextFace;
  KyrListPtrKyrEdge contact, borders;
  KyrGMTessformUtilities::GetCommonBoundingEdges(fillet, context, contact);
  KyrListPtrKyrVertex ends, inner;
  KyrGMTessformUtilities::GetExtremities(contact, ends, &inner);
  KyrGMTessformUtilities::GetBorders(fillet, borders, nullptr, 0, nullptr);
  for (KyrVertex* vertex : inner) {
    KyrListPtrKyrEdge at;
    for (KyrEdge* edge : borders) {
      KyrVertex *start = nullptr, *end = nullptr;
      if (edge) edge->GetVertices(&start, &end);
      if (vertex && (start == vertex || end == vertex)) at.Append(edge);
    }
    if (at.Size() == 0) continue;
    KyrEdge* edge = at[1];
    KyrFace* face = FaceBoundedBy(fillet, edge);
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!face || !vq) continue;
    KyrListPtrKyrFace onContext;
    if (single) onContext.Append(FaceBoundedBy(context, edge));
    const short side = vq->GetSideOnFace(face);
    KyrEdge *after = nullptr, *before = nullptr;
    vq->GetNextInLoop(side, face, after);
    vq->GetPreviousInLoop(side, face, before);
    double angle = 0.0;
    if (after && at.Locate(after)) {
      if (single) onContext.Append(FaceBoundedBy(context, after));
      utilities.GetVertexOrientedAngle(vertex, edge, after, face, &angle);
    } else if (before && at.Locate(before)) {
      if (single) onContext.Append(FaceBoundedBy(context, before));
      utilities.GetVertexOrientedAngle(vertex, before, edge, face, &angle);
    }
    const double tolerance1 = sharpAngle + std::max(kPi, std::fabs(angle)) * relative;
    if (!(angle - kPi > tolerance1)) continue;
    const double tolerance2 = sharpAngle + std::max(2 * kPi, std::fabs(angle)) * relative;
    if (!(angle - 2 * kPi < -tolerance2)) continue;
    if (single) {
      onContext.RemoveDuplicates();
      if (onContext.Size() != 1) continue;
    }
    return true;
  }
  return false;
}

using SurfaceRecord = std::vector<std::pair<KyrSurface*, short>>;

// Reads the surface and orientation of every cell of `contexts`: each must be a face. With
// `record`, new surfaces are recorded and a known one met with another orientation answers
// true; without it, a surface not recorded or met with another orientation answers true.
bool ReadContextSurfaces(const KyrListPtrKyrCellManifold& contexts, SurfaceRecord& surfaces,
                         bool record, int nullContextLine, int notFaceLine, int nullCellLine) {
  for (int i = 1; i <= contexts.Size(); ++i) {
    if (!contexts[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, nullContextLine));
    KyrListPtrKyrCell cells;
    contexts[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      if (!cells[j]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, nullCellLine));
      auto* face = dynamic_cast<KyrFace*>(cells[j]);
      if (!face) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, notFaceLine));
      short orientation = 0;
      KyrSurface* surface = face->GetSurface(&orientation);
      auto known = std::find_if(surfaces.begin(), surfaces.end(),
                                [surface](const auto& entry) { return entry.first == surface; });
      if (known == surfaces.end()) {
        if (!record) return true;
        surfaces.emplace_back(surface, orientation);
      } else if (known->second != orientation) {
        return true;
      }
    }
  }
  return false;
}
}  // namespace

KyrDeclarativeManifold* KyrBoneFilletOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint& sides,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrFace&) {
  // The fillet's input data is read through the agent's manager.
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!agent) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrGMLiveInputDataFilletManager inputData(manager, GetAsBoneFillet(), images);
  KyrBoneFillet* created = liveBody ? liveBody->CreateBoneFillet() : nullptr;
  if (!created) return nullptr;
  auto* image = dynamic_cast<KyrBoneFilletOrx*>(created->CastToImplementation(0x1613106u));
  if (!image) return nullptr;
  image->SetCellManifolds(images);
  image->SetContextManifolds(sides, contexts);
  image->SetFilletType(GetFilletType());
  image->SetRadiusType(GetRadiusType());
  image->SetSectionType(GetSectionType());
  image->SetShapeParameter(GetShapeParameter());
  // The image is dropped from the output body when no radius can be given to it.
  auto drop = [&]() -> KyrDeclarativeManifold* {
    liveBody->Remove(static_cast<KyrDeclarativeManifold*>(created));
    return nullptr;
  };
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  if (radii.Size() > 0) {
    // A variable fillet: its local radii follow onto the image.
    if (!TransferLocalRadii(liveBody, created, radii, images,
                            dynamic_cast<KyrDeclarativeManifoldAgent*>(agent)))
      return nullptr;
  } else if (inputData.HasTransformation()) {
    image->SetRadius(inputData.GetNewRadius(radius_));
  } else if (inputData.GetIsOffset()) {
    const double radius = image->GetSectionType() != 2 ? inputData.GetNewRadius(radius_) : 0.0;
    double value = radius;
    if (GetRadiusType() == 1 &&
        !KyrFailed(ConvertChordLength(configuration, radius - radius_, &value)))
      image->SetRadius(value);
    else if (image->GetRadiusType() == 1 || image->GetSectionType() == 2)
      return drop();
    else
      image->SetRadius(radius);
  } else if (SharesSupportWith(images)) {
    image->SetRadius(radius_);
  } else {
    double value = 0.0;
    const long measured = MeasureFilletRadius(
        images, &value, dynamic_cast<KyrDeclarativeManifoldAgent*>(agent), true);
    KyrOrxOutput::GetOut() << "#FaceAnalyzerGeo : tag" << GetTag() << "\n";
    if (measured == KYR_E_FAIL) return drop();
    image->SetRadius(value);
  }
  if (NeedsValidityCheck(created) && CheckValidity(image, configuration, false) != 0)
    image->SetNotUpToDate();
  if (!IsUpToDate()) image->SetUpdateStatus(GetUpdateStatus());
  image->SetDebugColorOnCells();
  return created;
}

bool KyrBoneFilletOrx::TransferLocalRadii(KyrLiveBody* liveBody, KyrBoneFillet* image,
                                          KyrListPtrOf<KyrManifoldLocalRadius>& radii,
                                          KyrListPtrKyrCellManifold& images,
                                          KyrDeclarativeManifoldAgent* agent) {
  if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1448));
  auto* carrier = dynamic_cast<KyrDeclarativeManifoldCarrierBase*>(agent);
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrGMLiveInputDataFilletManager inputData(manager, GetAsBoneFillet(), images);
  // On the same faces the locations are taken as they are; on new faces each must lie inside
  // the new ribbon.
  bool sameFaces = inputData.HasTransformation();
  if (!sameFaces) {
    KyrListPtrKyrCellManifold own;
    GetCellManifolds(own);
    KyrListPtrKyrFace ownFaces, imageFaces;
    KyrGMTessformUtilities::GetFaces(own, ownFaces);
    KyrGMTessformUtilities::GetFaces(images, imageFaces);
    sameFaces = KyrGMTessformUtilities::AreSameLists(ownFaces, imageFaces);
  }
  KyrGMLiveFilletUtilities fillet(configuration);
  KyrListPtrKyrCellManifold contexts[2], cells, relimiting;
  image->GetContexts(contexts);
  image->GetCellManifolds(cells);
  const KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  if (!sameFaces)
    fillet.GetRibbonRelimitingCellManifolds(liveBody, cells, contexts, 2, groups, relimiting);
  for (KyrManifoldLocalRadius* radius : radii) {
    if (!radius) continue;
    KyrHGeometry* imageLocation =
        carrier ? carrier->GetHGeometryImage(radius->GetLocation(), liveBody, images) : nullptr;
    KyrHVertex* location = imageLocation ? imageLocation->GetAsHVertex() : nullptr;
    if (!location) continue;
    if (!sameFaces && !fillet.IsInside(liveBody, location, images, contexts, 2, &relimiting, 1))
      continue;
    KyrManifoldLocalRadius::Create(image, location, inputData.GetNewRadius(radius->GetRadius()),
                                   radius->GetAngle(), radius->GetSpecId());
  }
  if (KyrFailed(fillet.CompleteLocalSpecs(liveBody, image, images, contexts))) {
    if (liveBody) liveBody->Remove(static_cast<KyrDeclarativeManifold*>(image));
    return false;
  }
  return true;
}

long KyrBoneFilletOrx::MeasureFilletRadius(const KyrListPtrKyrCellManifold& cells, double* radius,
                                           KyrDeclarativeManifoldAgent* agent, bool alone) {
  long result = KYR_E_FAIL;
  double measured = 0.0;
  for (int i = 1; i <= cells.Size() && result == KYR_E_FAIL; ++i) {
    if (!cells[i]) continue;
    KyrListPtrKyrCell faces;
    cells[i]->GetCells(faces);
    for (int j = 1; j <= faces.Size() && result == KYR_E_FAIL; ++j) {
      auto* face = dynamic_cast<KyrFace*>(faces[j]);
      if (!face) continue;
      KyrSoftwareConfiguration* configuration = ConfigurationOf(agent);
      KyrFaceAnalyzerImpl analyzer(configuration, face, alone ? 1 : 0, nullptr);
      KyrOrxObject* impl = face->GetImpl();
      if (!impl || !impl->GetContainer()) {
        result = analyzer.IsAFillet();
        continue;
      }
      double minimum = 0.0, maximum = 0.0;
      KyrSurfaceRecognizer** noRecognizer = nullptr;
      result = analyzer.IsAFillet(measured, minimum, maximum, noRecognizer);
      // A fillet whose radius varies between close bounds is taken as constant.
      if (result == KYR_S_OK && measured <= 0.0) {
        double constant = -1.0;
        if (KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(
                configuration, impl->GetFactory(), nullptr, minimum, maximum, constant) &&
            constant > 0.0)
          measured = constant;
      }
    }
  }
  if (!(measured > 0.0)) return KYR_E_FAIL;
  *radius = measured;
  return result;
}

long KyrBoneFilletOrx::ConvertChordLength(KyrSoftwareConfiguration* configuration, double delta,
                                          double* value) {
  KyrListPtrKyrCellManifold representation;
  GetCellManifolds(representation);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(representation, faces);
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  const double resolution = tolerance.GetResolution();
  double minimum = std::numeric_limits<double>::max(), maximum = 0.0, measured = 0.0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFaceAnalyzerImpl analyzer(configuration, faces[i], 1, nullptr);
    if (KyrFailed(analyzer.IsAFillet(measured))) continue;
    minimum = std::min(minimum, measured);
    maximum = std::max(maximum, measured);
  }
  const double average = (maximum + minimum) / 2.0;
  if (!(std::fabs(maximum - minimum) < resolution) || !(average > resolution)) return KYR_E_FAIL;
  *value = GuardedDivide((average + delta) * GetRadius(), average);
  return KYR_S_OK;
}

bool KyrBoneFilletOrx::NeedsValidityCheck(KyrBoneFillet* image) {
  KyrBoneFilletOrx* other = image ? dynamic_cast<KyrBoneFilletOrx*>(image->GetImpl()) : nullptr;
  if (!other) return true;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  if (radii.Size() > 0) return true;
  KyrListPtrKyrCell oldCells, newCells;
  GetCells(oldCells);
  other->GetCells(newCells);
  int common = 0;
  for (int i = 1; i <= oldCells.Size(); ++i)
    if (newCells.Locate(oldCells[i]) > 0) ++common;
  if (common != oldCells.Size() || common != newCells.Size()) return true;
  SurfaceRecord surfaces;
  KyrListPtrKyrCellManifold contexts;
  GetAllContextManifolds(contexts, false, nullptr);
  if (ReadContextSurfaces(contexts, surfaces, true, 572, 579, 581)) return true;
  KyrListPtrKyrCellManifold imageContexts;
  other->GetAllContextManifolds(imageContexts, false, nullptr);
  return ReadContextSurfaces(imageContexts, surfaces, false, 605, 612, 614);
}

long KyrBoneFilletOrx::CheckValidity(KyrBoneFilletOrx* image,
                                     KyrSoftwareConfiguration* configuration, bool) {
  if (!image) return KYR_E_FAIL;
  KyrListPtrKyrCellManifold imageCells, ownCells;
  image->GetCellManifolds(imageCells);
  GetCellManifolds(ownCells);
  KyrListPtrKyrFace filletFaces, ownFaces;
  KyrGMTessformUtilities::GetFaces(imageCells, filletFaces);
  KyrGMTessformUtilities::GetFaces(ownCells, ownFaces);
  long result = KYR_S_OK;
  KyrGeoFactory* factory = GetFactory();
  const double sharpAngle =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetAngleTolerance();
  for (int side = 0; side < 2; ++side) {
    KyrListPtrKyrCellManifold contexts;
    image->GetContextManifoldsOfSide(side, contexts);
    if (contexts.Size() == 0) continue;
    KyrListPtrKyrFace contextFaces;
    KyrGMTessformUtilities::GetFaces(contexts, contextFaces);
    if (!KyrGMTessformUtilities::HaveSmoothFrontier(filletFaces, contextFaces, configuration)) {
      // A contact that was already sharp on the antecedent stays accepted.
      KyrListPtrKyrCellManifold ownContexts;
      GetContextManifoldsOfSide(side, ownContexts);
      KyrListPtrKyrFace ownContextFaces;
      KyrGMTessformUtilities::GetFaces(ownContexts, ownContextFaces);
      if (KyrGMTessformUtilities::HaveSmoothFrontier(ownFaces, ownContextFaces, configuration))
        result = KYR_E_FAIL;
      if (result == KYR_E_FAIL) {
        if (KyrOrxOutput* trace = GetTFOTraceOuput(4, 1)) {
          // The contact edges that are sharp on the image and were not on the antecedent.
          KyrListPtrKyrEdge now, before, newSharp;
          KyrGMTessformUtilities::GetCommonBoundingEdges(filletFaces, contextFaces, now);
          KyrGMTessformUtilities::GetCommonBoundingEdges(ownFaces, ownContextFaces, before);
          for (KyrEdge* edge : now)
            if (!before.Locate(edge)) newSharp.Append(edge);
          TFOTraceLevelN(4, static_cast<KyrtfoUtilTrace_OperatorName>(1),
                         "BoneFillet NotUpToDate : No smooth contact with its context.", nullptr,
                         true);
          TFOTraceRestoreOrxoutForNoSpam();
          KyrtfoUtilDebug::DumpList(*trace, filletFaces, "FilletFaces");
          KyrtfoUtilDebug::DumpList(*trace, contextFaces, "OneSideContextFaces");
          KyrtfoUtilDebug::DumpList(*trace, newSharp, "NewSharpEdges");
          TFOTraceDisableOrxoutForNoSpam();
        }
      }
    } else {
      const int level = ConfigurationLevel(configuration, "NotUpToDateG2Fillet");
      if (level >= KyrOrxVersionLevel_GMTessform_G2Analysis &&
          HasConcaveKink(configuration, filletFaces, contextFaces, level, sharpAngle))
        result = KYR_E_FAIL;
    }
  }
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  image->GetLocalRadii(radii);
  for (int i = 1; i <= radii.Size() && result == KYR_S_OK; ++i) {
    KyrHVertex* location = radii[i] ? radii[i]->GetLocation() : nullptr;
    if (!location || !location->GetAsIntersectionHVertex()) continue;
    for (int c = location->GetNbContexts(); c >= 1; --c) {
      KyrListPtrKyrCellManifold context;
      location->GetContext(c, context);
      if (context.Size() == 0) {
        result = 1;
        break;
      }
    }
  }
  return result;
}

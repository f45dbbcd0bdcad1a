// The live-body checker's rules over declarative data and geometry: datums against canonical
// faces, declarative data against the geometry, H-geometries and groups, patterns and
// published parameters; the removal of a live body's manifold groups and black-box attributes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrDraftManifold.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrTolerance.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDoubleManifoldParam.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldParamId.h"
#include "live/KyrVectorManifoldParam.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrLiveBodyChecker.h"
#include "KyrLiveBodyCheckerTrace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrManifoldGroups.h"

namespace {

void RaiseInvalidData() { KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__)); }

// The canonical kind of a face by the face analyzer: 1 planar, 2 cylindrical, 3 spherical,
// 4 conical, the later test winning; 0 for none or a cell that is not a face.
int CanonicalKind(KyrSoftwareConfiguration* configuration, KyrCell* cell, KyrBody* body) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  if (!face) return 0;
  KyrFaceAnalyzerImpl analyzer(configuration, face, 0, body);
  int kind = 0;
  if (analyzer.IsPlanar() == 0) kind = 1;
  if (analyzer.IsCylindrical() == 0) kind = 2;
  if (analyzer.IsSpherical() == 0) kind = 3;
  if (analyzer.IsConical() == 0) kind = 4;
  return kind;
}

// Whether a declarative manifold declares a shape of its own that the faces must follow: the
// canonical manifolds and the bone fillets. A datum or any other kind declares none.
bool DeclaresAShape(KyrDeclarativeManifold* manifold) {
  return manifold->GetAsPlaneManifold() || manifold->GetAsCylinderManifold() ||
         manifold->GetAsSphereManifold() || manifold->GetAsConeManifold() ||
         manifold->GetAsTorusManifold() || manifold->GetAsBoneFillet();
}

bool HasAFace(KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  for (KyrCellManifold* cm : manifolds) {
    if (!cm) continue;
    KyrListPtrKyrCell cells;
    cm->GetCells(cells);
    for (KyrCell* cell : cells)
      if (dynamic_cast<KyrFace*>(cell)) return true;
  }
  return false;
}

// The H-geometries linked to the live body, in link order.
std::vector<KyrHGeometry*> HGeometriesOf(KyrLiveBody* liveBody) {
  std::vector<KyrHGeometry*> geometries;
  if (auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody))
    for (KyrIOrxObject* link : orx->GetLinks())
      if (auto* geometry = dynamic_cast<KyrHGeometry*>(link)) geometries.push_back(geometry);
  return geometries;
}

// Two values equal within `t`: their difference at most the larger magnitude times the relative
// precision, plus `t`.
bool EqualWithin(double a, double b, double t) {
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * relative + t;
}

// The class name a published parameter is written with: the interface of its value kind.
const char* ParameterClassName(const KyrManifoldParamId* parameter) {
  if (parameter->GetAsDoubleManifoldParam()) return "KyrDoubleManifoldParam";
  if (parameter->GetAsVectorManifoldParam()) return "KyrVectorManifoldParam";
  if (parameter->GetAsIntManifoldParam()) return "KyrIntManifoldParam";
  if (parameter->GetAsTransfoManifoldParam()) return "KyrTransfoManifoldParam";
  if (parameter->GetAsNullManifoldParam()) return "KyrNullManifoldParam";
  return "KyrManifoldParamId";
}

}  // namespace

// ---- Rule 6: datums are not represented by canonical faces.

int KyrLiveBodyChecker::CheckRule6(KyrLiveBody* liveBody, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  using Trace = KyrLiveBodyCheckerTrace;
  KyrBody* body = liveBody->GetBody();
  int code = 0;
  auto canonical = [&](KyrCell* face, KyrDeclarativeManifold* declarative) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 6 KO, the ";
    Trace::Object(out, face);
    out << " belonging to the ";
    Trace::Object(out, declarative);
    out << " is canonical." << "\n";
    code = 32;
  };
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative || !declarative->GetAsDatumManifold()) continue;
    KyrListPtrKyrCellManifold manifolds;
    declarative->GetCellManifolds(manifolds);
    for (KyrCellManifold* manifold : manifolds) {
      if (!manifold) continue;
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      if (cells.Size() == 0) continue;
      KyrCell* first = cells[1];
      const int firstKind = CanonicalKind(configuration_, first, body);
      if (firstKind != 0) canonical(first, declarative);
      for (int i = 2; i <= cells.Size(); ++i) {
        if (!dynamic_cast<KyrFace*>(cells[i])) continue;
        const int kind = CanonicalKind(configuration_, cells[i], body);
        if (kind != 0) canonical(cells[i], declarative);
        if (kind != firstKind) {
          out << "KyrLiveBodyChecker::CheckLiveBody, Rule 6 KO, the ";
          Trace::Object(out, cells[i]);
          out << " belonging to the ";
          Trace::Object(out, declarative);
          out << " has not the same type as ";
          Trace::Object(out, first);
          out << "\n";
          code = 32;
        }
      }
    }
  }
  return code;
}

// ---- Rule 7: declarative data against the geometry.

int KyrLiveBodyChecker::CheckRule7(KyrLiveBody* liveBody, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) continue;
    if (declarative->GetAsBoneFillet())
      KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule7 (local radii and radius of a bone fillet)");
    if (DeclaresAShape(declarative) && HasAFace(declarative))
      KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule7 (declared shapes against the faces)");
  }
  return 0;
}

// ---- Rule 8: H-geometries inside the live body.

int KyrLiveBodyChecker::CheckRule8(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  if (!liveBody->GetBody()) return 64;
  if (!HGeometriesOf(liveBody).empty())
    KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule8 (H-geometry inside the body)");
  return 0;
}

// ---- Rule 9: cell-manifold groups against their geometry.

int KyrLiveBodyChecker::CheckRule9(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  KyrBody* body = liveBody->GetBody();
  if (!body) return 64;
  KyrGeoFactory* factory = body->GetFactory();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int code = 0;
  for (int index = 1; index <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++index) {
    KyrListPtrKyrCellManifoldGroup groups;
    liveBody->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetLayer(index), groups);
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      if (!attribute) continue;
      if (attribute->CheckConsistency(liveBody, group, out) != 0) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 9 KO, CellManifoldGroup#"
            << KyrLiveBodyCheckerTrace::Tag(group) << " is not consistent with its geometry."
            << "\n"
            << "\n";
        code = 64;
      }
      // A link into another factory is a fault of the group without a line of its own.
      KyrListPtrKyrIOrxObject links;
      attribute->GetLinksOrx(links, nullptr, nullptr);
      for (KyrIOrxObject* link : links) {
        KyrOrxObject* impl = link ? link->GetImpl() : nullptr;
        if (!impl || impl->GetFactory() != factory) code = 64;
      }
    }
  }
  return code;
}

// ---- Checks the driver does not run.

int KyrLiveBodyChecker::CheckRule12(const KyrLiveBody* liveBody) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(const_cast<KyrLiveBody*>(liveBody));
  KyrBody* body = live ? live->GetBody() : nullptr;
  if (!body) return 0;
  KyrGeoFactory* factory = body->GetFactory();
  const double t =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  using Trace = KyrLiveBodyCheckerTrace;
  int code = 0;
  auto line = [&](KyrIOrxObject* manifold, const char* text) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 12 KO, ";
    Trace::Object(out, manifold);
    out << text << "\n";
    code = 2048;
  };
  auto different = [&](KyrIOrxObject* manifold, const KyrManifoldParamId* parameter,
                       const char* key) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 12 KO,  the geometrical data of the ";
    Trace::Object(out, manifold);
    out << " is different from the " << ParameterClassName(parameter) << key << "\n";
    code = 2048;
  };
  KyrOrxObjectHashTable published;
  KyrGMDRepLabelUtilities::GetPublishedManifoldList(live, published, true);
  for (int i = 0; i < published.Size(); ++i) {
    KyrOrxObject* impl = published.Get(i);
    auto* manifold = impl ? dynamic_cast<KyrManifold*>(impl->GetInterface()) : nullptr;
    if (!manifold) continue;
    KyrListPtrKyrManifoldParamId parameters;
    if (!KyrGMDRepLabelUtilities::IsPublishedManifold(live, manifold, &parameters)) continue;
    KyrDeclarativeManifold* declarative = manifold->GetAsDeclarativeManifold();
    KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr;
    KyrDraftManifold* draft = declarative ? declarative->GetAsDraftManifold() : nullptr;
    if (parameters.Size() == 0) line(manifold, " is published into knowledge but has no Parameter(s) !");
    for (KyrManifoldParamId* parameter : parameters) {
      if (!parameter) {
        line(manifold, " is published into knowledge with NULL Parameter !");
        continue;
      }
      const KyrDoubleManifoldParam* real = parameter->GetAsDoubleManifoldParam();
      const KyrVectorManifoldParam* vector = parameter->GetAsVectorManifoldParam();
      switch (parameter->GetKey()) {
        case 0:
          if (!bone || !real) {
            line(manifold, " is published into knowledge with inconsistent parameter Key or type !");
          } else if (!EqualWithin(real->GetValue(), bone->GetRadius(), t)) {
            different(manifold, parameter, "#BoneFilletRadiusKey");
          }
          break;
        case 33: {
          double angle = 0.0;
          if (draft && real) {
            draft->GetDraftAngle(angle);
            if (!EqualWithin(real->GetValue(), angle, t))
              different(manifold, parameter, "#DraftAngleKey");
          }
          break;
        }
        case 34: {
          double direction[3] = {0.0, 0.0, 0.0};
          KyrMathVector value;
          if (draft && vector) {
            draft->GetPullingDirection(direction);
            vector->GetValue(value);
            if (!EqualWithin(value.GetX(), direction[0], t) ||
                !EqualWithin(value.GetY(), direction[1], t) ||
                !EqualWithin(value.GetZ(), direction[2], t))
              different(manifold, parameter, "#DraftPullingDirKey");
          }
          break;
        }
        default:
          line(manifold, " is published into knowledge with Unknown Parameter !");
      }
    }
  }
  return code;
}

int KyrLiveBodyChecker::CheckCellManifoldPattern(KyrLiveBody*, KyrCellManifoldPatternNavigator*,
                                                 bool) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckCellManifoldPattern");
}

int KyrLiveBodyChecker::CheckLocalFilletRadii(KyrLiveBody*, KyrBoneFillet*, KyrListPtrKyrFace&,
                                              KyrListPtrKyrFace&, double) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckLocalFilletRadii");
}

// ---- Removal of the manifold groups and the black-box attributes.

void KyrLiveBodyChecker::RemoveLiveSHMAttributes(KyrLiveBody* liveBody) {
  auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!orx) return;
  if (orx->GetNbCellManifoldGroups() > 0)
    KYR_NOT_YET_BUILT(
        "KyrLiveBodyChecker::RemoveLiveSHMAttributes (groups outside the catalogue layers)");
  std::vector<KyrManifoldGroup*> groups;
  for (KyrIOrxObject* link : orx->GetLinks())
    if (auto* group = dynamic_cast<KyrManifoldGroup*>(link)) groups.push_back(group);
  for (KyrManifoldGroup* group : groups) orx->Remove(group);

  KyrBody* body = orx->GetBody();
  if (!body) return;
  const KyrOrxAttributeDef* blackBox =
      KyrOrxAttrId::Find("KyrOrxAttributeBlackBox", "BlackBoxAttr");
  if (!blackBox) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    if (!cell) break;
    KyrOrxObject* impl = cell->GetImpl();
    if (!impl) continue;
    for (KyrOrxAttribute* attribute = impl->GetFirstAttribute(); attribute;
         attribute = attribute->GetNext()) {
      auto* known = dynamic_cast<KyrOrxStreamAttribute*>(attribute);
      if (!known || known->GetOrxAttrId().GetDefinition() != blackBox) continue;
      impl->RemoveAttribute(attribute);
      break;
    }
  }
}

// The live-body checker's rules over declarative data and geometry: datums against canonical
// faces, declarative data against the geometry, H-geometries and groups, patterns and
// published parameters; the removal of a live body's manifold groups and black-box attributes.

#include <vector>

#include "KyrBody.h"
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
  if (!liveBody->GetBody()) return 64;
  auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (orx && orx->GetNbCellManifoldGroups() > 0)
    KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule9 (groups of the catalogue layers)");
  return 0;
}

// ---- Checks the driver does not run.

int KyrLiveBodyChecker::CheckRule12(const KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule12");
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

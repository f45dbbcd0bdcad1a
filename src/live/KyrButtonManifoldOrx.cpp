#include "KyrButtonManifoldOrx.h"

#include <algorithm>
#include <cmath>

#include "KyrButtonManifold.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrContextualTie.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrError.h"
#include "KyrGMLiveInputDataButtonManager.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
/// Presents KyrButtonManifold on a KyrButtonManifoldOrx.
class TIEKyrButtonManifoldKyrButtonManifoldOrx
    : public KyrContextualTie<KyrButtonManifold, KyrButtonManifoldOrx> {
 public:
  explicit TIEKyrButtonManifoldKyrButtonManifoldOrx(KyrButtonManifoldOrx* impl)
      : KyrContextualTie(impl) {}
  void GetSphereCenter(KyrMathPoint& center) override { Self()->GetSphereCenter(center); }
  double GetSphereRadius() override { return Self()->GetSphereRadius(); }
  int GetButtonType() override { return Self()->GetButtonType(); }
  int GetButtonSide() override { return Self()->GetButtonSide(); }
  void GetEdgeCenter(KyrMathPoint& center) override { Self()->GetEdgeCenter(center); }
  double GetEdgeRadius() override { return Self()->GetEdgeRadius(); }
  void GetEdgePlane(KyrMathPlane& plane) override { Self()->GetEdgePlane(plane); }
  void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
            const KyrMathPoint& sphereCenter, double sphereRadius, int buttonType, int buttonSide,
            const KyrMathPoint& edgeCenter, double edgeRadius,
            const KyrMathPlane& edgePlane) override {
    Self()->Init(cells, contexts, sphereCenter, sphereRadius, buttonType, buttonSide, edgeCenter,
                 edgeRadius, edgePlane);
  }
  long CheckButton(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* agent) override {
    return Self()->CheckButton(liveBody, agent);
  }
};

void DumpPoint(KyrOrxOutput& out, const KyrMathPoint& p) {
  out << "(" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")";
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrButtonManifold, KyrButtonManifoldOrx)

KYR_VQ_DEFINE_META(KyrButtonManifoldOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrButtonManifoldOrx, 0x1613506u, 558)

KyrButtonManifoldOrx::KyrButtonManifoldOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrButtonManifoldOrx::~KyrButtonManifoldOrx() { Reset(); }

void KyrButtonManifoldOrx::Reset() {
  sphereRadius_ = 0.0;
  buttonType_ = 0;
  buttonSide_ = 0;
  edgeRadius_ = 0.0;
  SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
  SetCellManifolds(KyrListPtrKyrCellManifold());
}

void KyrButtonManifoldOrx::Init(KyrListPtrKyrCellManifold& cells,
                                KyrListPtrKyrCellManifold& contexts,
                                const KyrMathPoint& sphereCenter, double sphereRadius,
                                int buttonType, int buttonSide, const KyrMathPoint& edgeCenter,
                                double edgeRadius, const KyrMathPlane& edgePlane) {
  sphereRadius_ = 0.0;
  buttonType_ = 0;
  buttonSide_ = 0;
  edgeRadius_ = 0.0;
  SetCellManifolds(cells);
  KyrRawCollint sides;
  for (int i = 1; i <= contexts.Size(); ++i) sides.Append(0);
  SetContextManifolds(sides, contexts);
  sphereCenter_ = sphereCenter;
  sphereRadius_ = sphereRadius;
  buttonType_ = buttonType;
  buttonSide_ = buttonSide;
  edgeCenter_ = edgeCenter;
  edgeRadius_ = edgeRadius;
  edgePlane_ = edgePlane;
  SetDebugColorOnCells();
}

// The faces must lie on one sphere of the stored radius and centre, the contexts on one plane
// whose normal through its origin passes through the sphere centre.
long KyrButtonManifoldOrx::CheckButton(KyrLiveBody*, KyrDeclarativeManifoldCarrierBase* agent) {
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
  const double eps = factory ? factory->GetTolerance().GetEpsgForRelativeTest()
                             : KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  KyrListPtrKyrCellManifold representation;
  GetCellManifolds(representation);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(representation, faces);
  KyrSurface* sphere = KyrGMTessformUtilities::GetSurface(faces);
  auto* onSphere =
      sphere && sphere->IsATypeOf(0x6052005u) ? dynamic_cast<KyrSphere*>(sphere) : nullptr;
  if (!onSphere) return KYR_E_FAIL;
  const double radius = onSphere->GetRadius();
  const double allowed = std::max(std::fabs(sphereRadius_), std::fabs(radius)) *
                             KyrGetDefaultTolerance().GetEpsgForRelativeTest() +
                         eps;
  if (std::fabs(radius - sphereRadius_) > allowed ||
      !KyrGMTessformMathUtilities::AreSamePoint(onSphere->GetOrigin(), sphereCenter_, nullptr,
                                                &eps))
    return KYR_E_FAIL;
  // The support: one plane under the contexts, whose normal passes through the sphere centre.
  KyrListPtrKyrCellManifold contexts;
  GetContextManifolds(contexts, nullptr);
  if (contexts.Size() == 0) return KYR_E_FAIL;
  KyrListPtrKyrFace supports;
  KyrGMTessformUtilities::GetFaces(contexts, supports);
  KyrSurface* support = KyrGMTessformUtilities::GetSurface(supports);
  // A plane is of type 0x6090004 (0x6050004 is the family of the elementary surfaces, which a
  // plane does not belong to).
  auto* plane =
      support && support->IsATypeOf(0x6090004u) ? dynamic_cast<KyrPlane*>(support) : nullptr;
  if (!plane || !KyrMathIsParallel(plane->GetOrigin() - sphereCenter_, plane->GetNormal()))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

KyrButtonManifold* KyrButtonManifoldOrx::GetAsButtonManifold() {
  return dynamic_cast<KyrButtonManifold*>(GetInterface());
}

void KyrButtonManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 10;
  green = 1;
  blue = 1;
}

// The sphere radius (kind 35) and the height of the cap above its edge (kind 36), both negated
// for a button on the inner side.
long KyrButtonManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                 KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetAsButtonManifold();
  if (!owner) return KYR_E_FAIL;
  const double sign = GetButtonSide() == 1 ? -1.0 : 1.0;
  const double height = std::fabs(sphereRadius_ - (sphereCenter_ - edgeCenter_).Norm());
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 35, sign * sphereRadius_) ||
      !KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 36, sign * height) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 6) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

KyrDeclarativeManifold* KyrButtonManifoldOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint&,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrFace&) {
  KyrListPtrKyrCellManifold ownCells, ownContexts;
  GetCellManifolds(ownCells);
  GetContextManifolds(ownContexts, nullptr);
  // An unchanged button keeps its values; an edited one takes those of the operation's data.
  KyrMathPoint sphereCenter = sphereCenter_, edgeCenter = edgeCenter_;
  double sphereRadius = sphereRadius_, edgeRadius = edgeRadius_;
  int side = buttonSide_;
  KyrMathPlane edgePlane = edgePlane_;
  if (!KyrGMTessformUtilities::AreSameLists(images, ownCells) ||
      !KyrGMTessformUtilities::AreSameLists(contexts, ownContexts)) {
    KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
    KyrGMLiveInputDataButtonManager inputData(manager, GetAsButtonManifold(), images);
    if (!inputData.HasEditingData()) return nullptr;
    sphereCenter = KyrMathPoint();
    edgeCenter = KyrMathPoint();
    sphereRadius = edgeRadius = 0.0;
    edgePlane = KyrMathPlane();
    inputData.GetNewSphereData(sphereCenter, sphereRadius);
    side = static_cast<int>(inputData.GetNewButtonSide());
    inputData.GetNewEdgeData(edgeCenter, edgeRadius, edgePlane);
  }
  KyrButtonManifold* image = liveBody ? liveBody->CreateButtonManifold() : nullptr;
  auto* impl = image ? dynamic_cast<KyrButtonManifoldOrx*>(image->GetImpl()) : nullptr;
  if (!impl) return nullptr;
  KyrListPtrKyrCellManifold imageContexts;
  for (int i = 1; i <= contexts.Size(); ++i) imageContexts.Append(contexts[i]);
  impl->Init(images, imageContexts, sphereCenter, sphereRadius, buttonType_, side, edgeCenter,
             edgeRadius, edgePlane);
  if (impl->CheckButton(liveBody, agent) == KYR_E_FAIL) {
    liveBody->Remove(static_cast<KyrDeclarativeManifold*>(image));
    return nullptr;
  }
  return image;
}

bool KyrButtonManifoldOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsButtonManifold);
}

bool KyrButtonManifoldOrx::HasSameSpecification(KyrContextualManifold* other, double tolerance) {
  KyrButtonManifold* button = other ? other->GetAsButtonManifold() : nullptr;
  if (!button) return false;
  KyrMathPoint sphereCenter, edgeCenter;
  KyrMathPlane plane;
  button->GetSphereCenter(sphereCenter);
  button->GetEdgeCenter(edgeCenter);
  button->GetEdgePlane(plane);
  return (sphereCenter - sphereCenter_).Norm() <= tolerance &&
         std::fabs(button->GetSphereRadius() - sphereRadius_) <= tolerance &&
         (edgeCenter - edgeCenter_).Norm() <= tolerance &&
         std::fabs(button->GetEdgeRadius() - edgeRadius_) <= tolerance &&
         button->GetButtonType() == buttonType_ && button->GetButtonSide() == buttonSide_ &&
         KyrGMTessformMathUtilities::AreConfusedMathPlane(edgePlane_, plane, tolerance);
}

bool KyrButtonManifoldOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                               const KyrRawCollint& sides,
                                               KyrListPtrKyrCellManifold& chosenContexts,
                                               KyrRawCollint& chosenSides) {
  for (int i = 1; i <= contexts.Size(); ++i) chosenContexts.Append(contexts[i]);
  for (int i = 1; i <= sides.Size(); ++i) chosenSides.Append(sides[i]);
  return true;
}

void KyrButtonManifoldOrx::CopyFieldsTo(KyrButtonManifoldOrx& copy) const {
  copy.sphereCenter_ = sphereCenter_;
  copy.sphereRadius_ = sphereRadius_;
  copy.buttonType_ = buttonType_;
  copy.buttonSide_ = buttonSide_;
  copy.edgeCenter_ = edgeCenter_;
  copy.edgeRadius_ = edgeRadius_;
  copy.edgePlane_ = edgePlane_;
}

void KyrButtonManifoldOrx::Transform(const KyrMathTransformation& transformation, double ratio) {
  sphereCenter_ = transformation * sphereCenter_;
  edgeCenter_ = transformation * edgeCenter_;
  edgePlane_ = KyrMathPlane(transformation * edgePlane_.GetOrigin(),
                            KyrMathDirection(transformation * edgePlane_.GetNormal().GetVector()));
  sphereRadius_ *= ratio;
  edgeRadius_ *= ratio;
}

KyrIOrxObject* KyrButtonManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  auto* copy = static_cast<KyrButtonManifoldOrx*>(CreateContextualCopy(manager));
  if (!copy) return nullptr;
  CopyFieldsTo(*copy);
  return copy->GetInterface();
}

void KyrButtonManifoldOrx::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio)) KyrVqThrowModelError(0x20001);
  CopyContextsTo(manager, this);
  Transform(*manager.GetMathTransformation(), ratio);
}

KyrIOrxObject* KyrButtonManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio)) return CreateTransformedDatum(manager);
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = target ? dynamic_cast<KyrButtonManifoldOrx*>(CreateOfSameType(target)) : nullptr;
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  CopyFieldsTo(*copy);
  copy->Transform(*manager.GetMathTransformation(), ratio);
  return copy->GetInterface();
}

void KyrButtonManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << " Sphere center=";
  DumpPoint(out, sphereCenter_);
  out << " Sphere radius=" << sphereRadius_ << "\n";
  out << " ButtonType=";
  if (buttonType_ == 0) out << "CircularButton\n";
  out << " ButtonSide="
      << (buttonSide_ == 1   ? "InnerSide"
          : buttonSide_ == 2 ? "OuterSide"
                             : "UnknownSide")
      << "\n";
  out << " Edge center=";
  DumpPoint(out, edgeCenter_);
  out << " Edge radius=" << edgeRadius_ << "\n";
  out << " Edge plane=";
  DumpPoint(out, edgePlane_.GetOrigin());
  out << " ";
  const KyrMathDirection& normal = edgePlane_.GetNormal();
  DumpPoint(out, KyrMathPoint(normal.GetX(), normal.GetY(), normal.GetZ()));
  KyrContextualManifoldOrx::Dump(out);
}

void KyrButtonManifoldOrx::Clear() {
  sphereRadius_ = 0.0;
  buttonType_ = 0;
  buttonSide_ = 0;
  edgeRadius_ = 0.0;
  KyrContextualManifoldOrx::Clear();
}

#include "KyrSphereManifoldOrx.h"

#include <cmath>

#include "KyrGeometricTie.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrTransfoManager.h"
#include "live/KyrGMDeclarativeManifoldButton.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrSphereManifold.h"

namespace {
/// Presents KyrSphereManifold on a KyrSphereManifoldOrx.
class TIEKyrSphereManifoldKyrSphereManifoldOrx
    : public KyrGeometricTie<KyrSphereManifold, KyrSphereManifoldOrx> {
 public:
  explicit TIEKyrSphereManifoldKyrSphereManifoldOrx(KyrSphereManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
            double radius) override {
    Self()->Init(manifolds, center, radius);
  }
  void GetCenter(KyrMathPoint& center) override { Self()->GetCenter(center); }
  double GetRadius() override { return Self()->GetRadius(); }
};
}  // namespace

extern "C" KyrBaseUnknown* CreateTIEKyrSphereManifoldKyrSphereManifoldOrx(void* implementation,
                                                                          void*) {
  return Tie_Construct<TIEKyrSphereManifoldKyrSphereManifoldOrx, KyrSphereManifoldOrx>(
      implementation);
}

namespace {
const KyrFillDictionary sBinding(KyrSphereManifoldOrx::MetaObject(),
                                 KyrSphereManifold::MetaObject(),
                                 &CreateTIEKyrSphereManifoldKyrSphereManifoldOrx, nullptr, 1);
}  // namespace

KYR_VQ_DEFINE_META(KyrSphereManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrSphereManifoldOrx, 0x1612406u, 574)

KyrSphereManifoldOrx::KyrSphereManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrSphereManifoldOrx::~KyrSphereManifoldOrx() { Reset(); }

void KyrSphereManifoldOrx::Reset() {
  SetCellManifolds(KyrListPtrKyrCellManifold());
  center_ = KyrMathPoint(0.0, 0.0, 0.0);
  radius_ = 0.0;
}

void KyrSphereManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
                                double radius) {
  SetCellManifolds(manifolds);
  center_ = center;
  radius_ = radius;
  SetDebugColorOnCells();
}

KyrSphereManifold* KyrSphereManifoldOrx::GetAsSphereManifold() {
  return dynamic_cast<KyrSphereManifold*>(GetInterface());
}

void KyrSphereManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

long KyrSphereManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                 KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 3, GetRadius()))
    return KYR_E_FAIL;
  if (GetGMDeclarativeManifoldButton() != 0 &&
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 2))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

bool KyrSphereManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance, double,
                                      bool& flag, KyrSoftwareConfiguration*) {
  flag = true;
  if (!other) return false;
  KyrSphereManifold* sphere = other->GetAsSphereManifold();
  if (!sphere) return false;
  if (std::fabs(radius_ - sphere->GetRadius()) > tolerance) return false;
  KyrMathPoint center;
  sphere->GetCenter(center);
  return (center - center_).SquareNorm() <= tolerance * tolerance;
}

void KyrSphereManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                KyrListPtrKyrDeclarativeManifold&,
                                                KyrListPtrKyrCellManifold& images,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  KYR_NOT_YET_BUILT("KyrSphereManifoldOrx::CreateImageManifolds (the rules of each class)");
}

KyrIOrxObject* KyrSphereManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  auto* copy = static_cast<KyrSphereManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->center_ = center_;
  copy->radius_ = radius_;
  return copy->GetInterface();
}

void KyrSphereManifoldOrx::Transform(const KyrMathTransformation& transformation, double ratio) {
  center_ = transformation * center_;
  radius_ *= ratio;
}

void KyrSphereManifoldOrx::Move3D(KyrTransfoManager& manager) {
  const double ratio = RequireSimilitude(manager);
  CopyCellManifoldsTo(manager, this);
  Transform(*manager.GetMathTransformation(), ratio);
}

KyrIOrxObject* KyrSphereManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio)) return CreateTransformedDatum(manager);
  auto* copy = static_cast<KyrSphereManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->center_ = center_;
  copy->radius_ = radius_;
  copy->Transform(*manager.GetMathTransformation(), ratio);
  return copy->GetInterface();
}

void KyrSphereManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  out << "       Center: ";
  DumpCoordinates(out, center_.GetX(), center_.GetY(), center_.GetZ());
  out << "\n       Radius: " << radius_ << "\n";
}

void KyrSphereManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}



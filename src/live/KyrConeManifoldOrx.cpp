#include "KyrConeManifoldOrx.h"

#include "KyrGeometricTie.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrTransfoManager.h"
#include "live/KyrConeManifold.h"

namespace {
/// Presents KyrConeManifold on a KyrConeManifoldOrx.
class TIEKyrConeManifoldKyrConeManifoldOrx
    : public KyrGeometricTie<KyrConeManifold, KyrConeManifoldOrx> {
 public:
  explicit TIEKyrConeManifoldKyrConeManifoldOrx(KyrConeManifoldOrx* impl) : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis, double angle) override {
    Self()->Init(manifolds, axis, angle);
  }
  void GetSummit(KyrMathPoint& summit) override { Self()->GetSummit(summit); }
  void GetAxisDirection(KyrMathVector& direction) override { Self()->GetAxisDirection(direction); }
  double GetAngle() override { return Self()->GetAngle(); }
};
}  // namespace

extern "C" KyrBaseUnknown* CreateTIEKyrConeManifoldKyrConeManifoldOrx(void* implementation, void*) {
  return Tie_Construct<TIEKyrConeManifoldKyrConeManifoldOrx, KyrConeManifoldOrx>(implementation);
}

namespace {
const KyrFillDictionary sBinding(KyrConeManifoldOrx::MetaObject(), KyrConeManifold::MetaObject(),
                                 &CreateTIEKyrConeManifoldKyrConeManifoldOrx, nullptr, 1);
}  // namespace

KYR_VQ_DEFINE_META(KyrConeManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrConeManifoldOrx, 0x1612506u, 575)

KyrConeManifoldOrx::KyrConeManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrConeManifoldOrx::~KyrConeManifoldOrx() { Reset(); }

void KyrConeManifoldOrx::Reset() {
  SetCellManifolds(KyrListPtrKyrCellManifold());
  summit_ = KyrMathPoint(0.0, 0.0, 0.0);
  direction_ = KyrMathVector(0.0, 0.0, 1.0);
  angle_ = 0.0;
}

void KyrConeManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                              double angle) {
  SetCellManifolds(manifolds);
  summit_ = axis.GetOrigin();
  direction_ = axis.GetThirdDirection().GetVector();
  angle_ = angle;
  SetDebugColorOnCells();
}

KyrConeManifold* KyrConeManifoldOrx::GetAsConeManifold() {
  return dynamic_cast<KyrConeManifold*>(GetInterface());
}

void KyrConeManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

bool KyrConeManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance, double,
                                    bool& flag, KyrSoftwareConfiguration*) {
  flag = true;
  if (!other) return false;
  KyrConeManifold* cone = other->GetAsConeManifold();
  if (!cone) return false;
  KyrMathPoint summit(0.0, 0.0, 0.0);
  cone->GetSummit(summit);
  if ((summit - summit_).SquareNorm() > tolerance * tolerance) return false;
  KyrMathVector direction(1.0, 0.0, 0.0);
  cone->GetAxisDirection(direction);
  if (!KyrMathIsParallel(direction_, direction)) return false;
  if (direction.Dot(direction_) < 0.0) return false;
  const double difference = angle_ - cone->GetAngle();
  return difference * difference <= 2.0 * tolerance;
}

void KyrConeManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                              KyrListPtrKyrDeclarativeManifold&,
                                              KyrListPtrKyrCellManifold& images,
                                              KyrDeclarativeManifoldCarrierBase* agent,
                                              KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  KYR_NOT_YET_BUILT("KyrConeManifoldOrx::CreateImageManifolds (the rules of each class)");
}

KyrIOrxObject* KyrConeManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  auto* copy = static_cast<KyrConeManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->summit_ = summit_;
  copy->direction_ = direction_;
  copy->angle_ = angle_;
  return copy->GetInterface();
}

void KyrConeManifoldOrx::Transform(const KyrMathTransformation& transformation) {
  summit_ = transformation * summit_;
  direction_ = MakeUnit(transformation * direction_);
}

void KyrConeManifoldOrx::Move3D(KyrTransfoManager& manager) {
  RequireSimilitude(manager);
  CopyCellManifoldsTo(manager, this);
  Transform(*manager.GetMathTransformation());
}

KyrIOrxObject* KyrConeManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  if (!manager.IsSimilitude()) return CreateTransformedDatum(manager);
  auto* copy = static_cast<KyrConeManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->summit_ = summit_;
  copy->direction_ = direction_;
  copy->angle_ = angle_;
  copy->Transform(*manager.GetMathTransformation());
  return copy->GetInterface();
}

void KyrConeManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  out << "       Summit: ";
  DumpCoordinates(out, summit_.GetX(), summit_.GetY(), summit_.GetZ());
  out << "\n       Axis Direction: ";
  DumpCoordinates(out, direction_.GetX(), direction_.GetY(), direction_.GetZ());
  out << "\n       Angle " << angle_ * (180.0 / KyrPI) << " deg\n";
}

void KyrConeManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}

bool KyrConeManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  const bool streamable = level >= 1124;
  flag = streamable ? 1 : 0;
  return streamable;
}



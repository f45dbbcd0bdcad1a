#include "KyrThreadParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPlaneIntersection.h"
#include "KyrMathStreamValues.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrProjectionPtSur.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopGuardedWork.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrThreadSpecParams, kyrorxPoolTEMP, 3)

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
constexpr long kFail = static_cast<long>(0x80004005L);

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The relative factor of the length comparisons.
double RelativeFactor() {
  const KyrTolerance& tolerance = KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  return tolerance.GetEpsgForRelativeTest();
}

bool Agree(double a, double b, double t) {
  return std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * RelativeFactor() + t;
}

double LengthTolerance(const KyrGeoFactory& factory) {
  KyrToleranceError(factory.GetTolerance());
  return factory.GetTolerance().GetResolution();
}

KyrCylinderManifold* CylinderOf(KyrCellManifoldGroup* group) {
  KyrDeclarativeManifold* declarative = KyrGroupSpecParams::GetDeclarativeManifoldFromCMGroup(group);
  return declarative ? declarative->GetAsCylinderManifold() : nullptr;
}

void Mismatch(const char* what) {
  KyrOrxOutput::GetOut() << "Bodies Mapping Error : mismatch in ThreadSpecParam " << what << "\n";
}

void WritePoint(KyrOrxOutput& out, const KyrMathPoint& p) {
  out << p.GetX() << " " << p.GetY() << " " << p.GetZ();
}

// The axis as its origin and its three directions, each as three coordinates.
void WriteAxis(KyrOrxOutput& out, const KyrMathAxis& axis) {
  WritePoint(out, axis.GetOrigin());
  for (const KyrMathDirection* d :
       {&axis.GetFirstDirection(), &axis.GetSecondDirection(), &axis.GetThirdDirection()}) {
    out << " ";
    WritePoint(out, KyrMathPoint(d->GetX(), d->GetY(), d->GetZ()));
  }
}

KyrMathVector VectorOf(const KyrMathDirection& d) { return d.GetVector(); }
}  // namespace

KyrThreadSpecParams::KyrThreadSpecParams() : KyrGroupSpecParams("KyrThreadSpecParams") {
  SetCurrentStreamVersion();
}

KyrThreadSpecParams::KyrThreadSpecParams(const KyrMathAxis& axis, double depth, double diameter,
                                         double nominalDiameter, double pitch, int sense,
                                         double supportDiameter,
                                         const KyrString& threadDescription, int threadType,
                                         int displayInDrafting, const KyrString& keyOfThread)
    : KyrGroupSpecParams("KyrThreadSpecParams"),
      axis_(axis),
      depth_(depth),
      diameter_(diameter),
      nominalDiameter_(nominalDiameter),
      pitch_(pitch),
      sense_(sense),
      supportDiameter_(supportDiameter),
      threadDescription_(threadDescription),
      threadType_(threadType),
      displayInDrafting_(displayInDrafting),
      keyOfThread_(keyOfThread) {
  SetCurrentStreamVersion();
}

KyrThreadSpecParams::KyrThreadSpecParams(const KyrThreadSpecParams& other)
    : KyrThreadSpecParams(other.axis_, other.depth_, other.diameter_, other.nominalDiameter_,
                          other.pitch_, other.sense_, other.supportDiameter_,
                          other.threadDescription_, other.threadType_, other.displayInDrafting_,
                          other.keyOfThread_) {}

KyrThreadSpecParams::~KyrThreadSpecParams() {
  depth_ = diameter_ = nominalDiameter_ = pitch_ = supportDiameter_ = 0.0;
  sense_ = threadType_ = displayInDrafting_ = 0;
  threadDescription_ = KyrString();
  keyOfThread_ = KyrString();
}

short KyrThreadSpecParams::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrGroupSpecParams::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrThreadSpecParams", "Orx_DRep", &KyrGroupSpecParams::GetId(), 1,
                  &KyrThreadSpecParams::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrThreadSpecParams::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrThreadSpecParams::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrThreadSpecParams::CreateAttribute() { return new KyrThreadSpecParams; }

void KyrThreadSpecParams::GetNumericalParam(double& depth, double& diameter,
                                            double& nominalDiameter, double& pitch, int& sense,
                                            double& supportDiameter) const {
  depth = depth_;
  diameter = diameter_;
  nominalDiameter = nominalDiameter_;
  pitch = pitch_;
  sense = sense_;
  supportDiameter = supportDiameter_;
}

void KyrThreadSpecParams::GetDescriptionParam(KyrString& threadDescription, int& threadType,
                                              int& displayInDrafting,
                                              KyrString& keyOfThread) const {
  threadDescription = threadDescription_;
  threadType = threadType_;
  displayInDrafting = displayInDrafting_;
  keyOfThread = keyOfThread_;
}

void KyrThreadSpecParams::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(GetStreamVersion(), "StreamVersion");
  KyrWriteMathAxis(stream, axis_, "Axis");
  stream.WriteDouble(depth_, "Depth");
  stream.WriteDouble(diameter_, "Diameter");
  stream.WriteDouble(nominalDiameter_, "NominalDiameter");
  stream.WriteDouble(pitch_, "Pitch");
  stream.WriteLong(sense_, "_SensThread");
  stream.WriteDouble(supportDiameter_, "_SupportDiameter");
  stream.WriteString(threadDescription_.CastToCharPtr(), "ThreadDescription");
  stream.WriteLong(threadType_, "ThreadType");
  stream.WriteLong(displayInDrafting_, "DisplayInDrafting");
  stream.WriteString(keyOfThread_.CastToCharPtr(), "KeyOfThread");
  stream.CloseWriteStreamHeader();
}

void KyrThreadSpecParams::UnStream(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = static_cast<short>(65535);
  stream.ReadShort(version, "StreamVersion");
  if (static_cast<uint16_t>(version) > 1) KyrOrxnull(__FILE__, __LINE__);
  SetValue(version);
  KyrReadMathAxis(stream, axis_, "Axis");
  stream.ReadDouble(depth_, "Depth");
  stream.ReadDouble(diameter_, "Diameter");
  stream.ReadDouble(nominalDiameter_, "NominalDiameter");
  stream.ReadDouble(pitch_, "Pitch");
  int32_t value = 0;
  stream.ReadLong(value, "_SensThread");
  sense_ = value;
  stream.ReadDouble(supportDiameter_, "_SupportDiameter");
  std::string text;
  stream.ReadString(text, "ThreadDescription");
  threadDescription_ = KyrString(text.c_str());
  value = 0;
  stream.ReadLong(value, "ThreadType");
  threadType_ = value;
  value = 0;
  stream.ReadLong(value, "DisplayInDrafting");
  displayInDrafting_ = value;
  text.clear();
  stream.ReadString(text, "KeyOfThread");
  keyOfThread_ = KyrString(text.c_str());
  stream.CloseReadStreamHeader(mark);
}

void KyrThreadSpecParams::Dump(KyrOrxOutput& out) const {
  KyrGroupSpecParams::Dump(out);
  out << "\n" << "_Axis : ";
  WriteAxis(out, axis_);
  out << " _Depth : " << depth_ << "  _Diameter : " << diameter_
      << "  _NominalDiameter : " << nominalDiameter_ << "  _Pitch : " << pitch_
      << "  _SensThread : " << sense_ << "   _SupportDiameter : " << supportDiameter_
      << "   _ThreadDescription : " << threadDescription_.CastToCharPtr()
      << "   _ThreadType : " << threadType_ << " _DisplayInDrafting " << displayInDrafting_
      << "   _KeyOfThread " << keyOfThread_.CastToCharPtr() << "\n";
}

void KyrThreadSpecParams::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 8;
  blue = 15;
}

bool KyrThreadSpecParams::HaveSameType(KyrManifoldAttribute& other) {
  KyrGroupSpecParams* group = other.GetAsGroupSpecParams();
  return group && group->GetAsThreadSpecParams() != nullptr;
}

bool KyrThreadSpecParams::IsEquivalentTo(const KyrManifoldAttribute& other,
                                         KyrGeoFactory* factory) {
  KyrGroupSpecParams* group = const_cast<KyrManifoldAttribute&>(other).GetAsGroupSpecParams();
  const KyrThreadSpecParams* thread = group ? group->GetAsThreadSpecParams() : nullptr;
  if (!thread) {
    KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrThreadSpecParams"
                           << "\n";
    return false;
  }
  if (!factory) Invalid(__LINE__);
  if (!KyrGMTessformMathUtilities::AreExactlySameAxis(axis_, thread->axis_, factory)) {
    Mismatch("Axis");
    return false;
  }
  const double t = LengthTolerance(*factory);
  struct Length {
    double mine, theirs;
    const char* name;
  };
  const Length lengths[] = {{depth_, thread->depth_, "Depth"},
                            {diameter_, thread->diameter_, "Diameter"},
                            {nominalDiameter_, thread->nominalDiameter_, "NominalDiameter"},
                            {pitch_, thread->pitch_, "Pitch"}};
  for (const Length& length : lengths)
    if (!Agree(length.mine, length.theirs, t)) {
      Mismatch(length.name);
      return false;
    }
  if (sense_ != thread->sense_) {
    Mismatch("Sens");
    return false;
  }
  if (!Agree(supportDiameter_, thread->supportDiameter_, t)) {
    Mismatch("Support Diameter");
    return false;
  }
  if (threadDescription_ != thread->threadDescription_) {
    Mismatch("ThreadDescription");
    return false;
  }
  if (threadType_ != thread->threadType_) {
    Mismatch("ThreadType");
    return false;
  }
  if (displayInDrafting_ != thread->displayInDrafting_) {
    Mismatch("DisplayInDrafting");
    return false;
  }
  if (keyOfThread_ != thread->keyOfThread_) {
    Mismatch("KeyOfThread");
    return false;
  }
  return true;
}

long KyrThreadSpecParams::CheckConsistency(KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
                                           KyrOrxOutput& out) {
  if (!liveBody) return 1;
  KyrBody* body = liveBody->GetBody();
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) Invalid(__LINE__);
  const double t = LengthTolerance(*factory);
  KyrCylinderManifold* cylinder = CylinderOf(group);
  if (!cylinder) return 0;
  long status = 0;
  const double radius = cylinder->GetRadius();
  if (!Agree(2.0 * radius, supportDiameter_, t)) {
    out << "KyrThreadSpecParams::CheckConsistency, Mismatch Radius between KyrCylinderManifold #"
        << cylinder->GetPersistentTag() << " Diameter " << 2.0 * radius
        << " and ThreadSpec support diameter : " << supportDiameter_ << "\n";
    status = kFail;
  }
  const KyrMathLine mine(axis_.GetOrigin(), axis_.GetThirdDirection());
  KyrMathLine theirs;
  cylinder->GetAxis(theirs);
  double s1 = 0.0, s2 = 0.0;
  int diagnostic = 1;
  const double distance = mine.DistanceTo(theirs, s1, s2, diagnostic);
  if (diagnostic == 1 || distance > t) {
    status = kFail;
    KyrOrxObject* impl = cylinder->GetImplementationForType(0x1612306u);
    if (impl) {
      out << "KyrThreadSpecParams::CheckConsistency, Mismatch Axis with : " << "\n"
          << " KyrCylinderManifold#" << cylinder->GetPersistentTag() << "\t\t\t: ";
      impl->Dump(out);
      out << " ThreadSpecParam#" << GetName() << " :  Axis Origin: ";
      WritePoint(out, axis_.GetOrigin());
      out << " Axis Direction: ";
      const KyrMathDirection& d = axis_.GetThirdDirection();
      WritePoint(out, KyrMathPoint(d.GetX(), d.GetY(), d.GetZ()));
      out << "\n";
    }
  }
  return status;
}

KyrManifoldAttribute* KyrThreadSpecParams::Clone(KyrCloneManager&) {
  return new KyrThreadSpecParams(*this);
}

void KyrThreadSpecParams::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation* transformation = manager.GetMathTransformation();
  if (!transformation) return;
  axis_ = AxisUnder(axis_, *transformation, KyrMathTransformation());
}

long KyrThreadSpecParams::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& parents,
                                               KyrCellManifoldGroup* image,
                                               KyrCellManifoldsManager* manager,
                                               KyrManifoldAttribute*& result) {
  const long status = KyrGroupSpecParams::CreateImageAttribute(parents, image, manager, result);
  KyrGroupSpecParams* group = result ? result->GetAsGroupSpecParams() : nullptr;
  KyrThreadSpecParams* thread = group ? group->GetAsThreadSpecParams() : nullptr;
  if (thread)
    if (KyrCylinderManifold* cylinder = CylinderOf(image))
      thread->supportDiameter_ = 2.0 * cylinder->GetRadius();
  return status;
}

KyrManifoldAttribute* KyrThreadSpecParams::BuildImageAttribute(
    KyrCellManifoldsManager* manager, const KyrMathTransformation& transformation,
    const KyrListPtrKyrCellManifold& contexts, const KyrMathTransformation* second) {
  return CreateTransformedSpecParams(manager, transformation, contexts, second);
}

KyrMathAxis KyrThreadSpecParams::AxisUnder(const KyrMathAxis& axis,
                                           const KyrMathTransformation& line,
                                           const KyrMathTransformation& plane) {
  const KyrMathPoint lineOrigin = line * axis.GetOrigin();
  const KyrMathVector lineDirection = line * VectorOf(axis.GetThirdDirection());
  const KyrMathPoint planeOrigin = plane * axis.GetOrigin();
  const KyrMathVector first = plane * VectorOf(axis.GetFirstDirection());
  const KyrMathVector second = plane * VectorOf(axis.GetSecondDirection());
  const KyrMathLine movedLine(lineOrigin, KyrMathDirection(lineDirection));
  const KyrMathPlane movedPlane(planeOrigin, first, second);
  double s = 0.0;
  KyrMathPoint origin = lineOrigin;
  if (KyrMathIntersect(movedPlane, movedLine, s, RelativeFactor()) == 1)
    origin = movedLine.EvalPoint(s);
  KyrMathAxis moved;
  moved.Set(origin, first, second, lineDirection);
  return moved;
}

KyrThreadSpecParams* KyrThreadSpecParams::CreateTransformedSpecParams(
    KyrCellManifoldsManager* manager, const KyrMathTransformation& transformation,
    const KyrListPtrKyrCellManifold& manifolds, const KyrMathTransformation* second) {
  auto* copy = new KyrThreadSpecParams(*this);
  const KyrMathTransformation identity;
  const KyrMathTransformation& plane = second ? *second : identity;
  const bool moved = !transformation.IsIdentity();
  if (!moved && plane.IsIdentity()) return copy;
  if (moved && manifolds.Size() > 0) {
    KyrMathAxis axis;
    axis.Set(transformation * axis_.GetOrigin(),
             transformation * VectorOf(axis_.GetFirstDirection()),
             transformation * VectorOf(axis_.GetSecondDirection()),
             transformation * VectorOf(axis_.GetThirdDirection()));
    KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
    KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
    if (!factory || !configuration) {
      copy->Release();
      Invalid(__LINE__);
    }
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(manifolds, faces);
    KyrSurface* surface = faces.Size() > 0 && faces[1] ? faces[1]->GetSurface() : nullptr;
    if (surface) {
      // The moved origin is brought onto the support: the nearest projection, the first of
      // equally near ones; a geometry error ends the search.
      KyrTopGuardedWork(0, [&] {
        KyrProjectionPtSur* op =
            KyrCreateProjection(factory, configuration, axis.GetOrigin(), surface, nullptr, 1);
        struct Release {
          KyrProjectionPtSur* op;
          ~Release() {
            if (op) op->Remove();
          }
        } release{op};
        op->Run();
        double best = std::numeric_limits<double>::infinity();
        bool found = false;
        KyrMathPoint nearest;
        op->Beginning();
        while (op->Next()) {
          const double d = op->GetDistance();
          if (!found || d < best) {
            best = d;
            nearest = op->GetMathPoint();
            found = true;
          }
        }
        if (found)
          axis.Set(nearest, VectorOf(axis.GetFirstDirection()),
                   VectorOf(axis.GetSecondDirection()), VectorOf(axis.GetThirdDirection()));
        return 0;
      });
    }
    copy->axis_ = axis;
    return copy;
  }
  copy->axis_ = AxisUnder(axis_, transformation, plane);
  return copy;
}

long KyrThreadSpecParams::CheckImageValidity(KyrListPtrKyrCellManifoldGroup& parents,
                                             KyrCellManifoldGroup* image,
                                             KyrCellManifoldsManager* manager) {
  if (parents.Size() == 0) return kFail;
  long status = kFail;
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  if (KyrDeclarativeManifold* declarative = GetDeclarativeManifoldFromCMGroup(image)) {
    KyrCylinderManifold* cylinder = declarative->GetAsCylinderManifold();
    if (!cylinder) return kFail;
    KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
    if (!factory) Invalid(__LINE__);
    const double t = LengthTolerance(*factory);
    const double d = 2.0 * cylinder->GetRadius();
    bool valid = false;
    if (threadType_ == 1)
      valid = d < diameter_ && !Agree(d, diameter_, t);
    else if (threadType_ == 0)
      valid = Agree(d, diameter_, t);
    if (!valid) {
      if (impl) impl->SetCMGError("TopOpInDirectEditThreadGroupRestriction_ERR_8442", parents);
      Invalid(__LINE__);
    }
    status = 0;
  }
  if (!KyrCellManifoldGroupUtilities::IsValidContexts(parents, image, manager)) {
    if (impl) impl->SetCMGError("TopOpInDirectEditThreadGroupLimitation_ERR_8801", parents);
    return kFail;
  }
  return status;
}

[[maybe_unused]] const short gThreadSpecSecuredAtLoad =
    KyrThreadSpecParams::KyrOrxAttrIdSecureInit();

/*
 * Carries a declarative context, an application code and an origin modeler code, and provides
 * their streaming, text dump and radius rounding. The context is reference-counted: the
 * constructor and the setter take a reference, and the destructor gives it back. Writing and
 * reading follow the same field order, and the static stream pair adds a presence flag around the
 * record. The free functions at the end create behaviours and contexts and compare the context
 * attached to a body with the one used for pasting.
 */
#include "KyrDRepBehavior.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <new>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathStream.h"
#include "KyrGeoFactory.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoCopyPasteAttribut.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeContext.h"

KyrDRepBehavior::KyrDRepBehavior() = default;

KyrDRepBehavior::KyrDRepBehavior(KyrDeclarativeContext* context, int application)
    : KyrDRepBehavior(context, application, 0) {}

// Takes its own reference, so a caller that created the context still has to release its own.
KyrDRepBehavior::KyrDRepBehavior(KyrDeclarativeContext* context, int application,
                                 int originModeler)
    : context_(context), application_(application), originModeler_(originModeler) {
  if (context_) context_->AddRef();
}

KyrDRepBehavior::~KyrDRepBehavior() {
  if (context_) context_->Release();
  context_ = nullptr;
  application_ = -1;
  originModeler_ = 0;
}

const char* KyrDRepBehavior::GetApplicationName(int application) {
  // The position in the table is the application code. The null at 12 keeps the later codes in
  // place: 13 gives "DirectEdit" and 16, the last, gives "Simplification".
  static const char* const kNames[] = {
      "PartDesign",   "SheetMetalDesign", "MoldDesign",   "AssemblyDesign", "Drafting",
      "Machining",    "StructuralAnalysis", "Surfacing",  "Styling",        "Composites",
      "WeldDesign",   "ToolingDesign",    nullptr,        "DirectEdit",     "ModelImport",
      "ModelRepair",  "Simplification"};
  // Must come before the range test, which would turn -1 into null.
  if (application == -1) return "NotDefined";
  if (application < 0 || application >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
    return nullptr;
  return kNames[application];
}

const char* KyrDRepBehavior::GetOriginModelerName(int originModeler) {
  switch (originModeler) {
    case 0:
      return "OriginModeler_Orx";
    case 1:
      return "OriginModeler_Varnak";
    case 2:
      return "OriginModeler_Morrow";
    case 3:
      return "OriginModeler_Tollmere";
    default:
      return nullptr;
  }
}

void KyrDRepBehavior::SetDeclarativeContext(KyrDeclarativeContext* context) {
  // The new context is referenced before the former one is released. With the same context passed
  // again, the opposite order could destroy it before it is stored.
  if (context) context->AddRef();
  if (context_) context_->Release();
  context_ = context;
}

int KyrDRepBehavior::GetIndustry() const {
  if (!context_) return -1;
  int industry = -1;
  context_->GetIndustry(industry);
  return industry;
}

// Each radius r with the tolerance t:
// - |t| < 1 and |r| > |t| times the largest double: the quotient would overflow; r becomes
//   -2147483648 and the call fails;
// - |t| > 1 and |t| times the smallest normal double above |r|, or r = 0: r becomes 0 (the call
//   fails when t is 0 too);
// - otherwise r becomes floor(r / t + 0.5) as a 32-bit integer (-2147483648 out of range), times
//   t.
long KyrDRepBehavior::RoundRadius(KyrSoftwareConfiguration* configuration,
                                  KyrLiveBodyOrx* liveBody, double* radii, int count) {
  if (!liveBody || !configuration) return KYR_E_FAIL;
  // A live body without a body is accepted; the context is then created with a null factory.
  KyrBody* body = liveBody->GetBody();
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(
      liveBody->GetDeclarativeContextIndustry(), configuration,
      body ? body->GetFactory() : nullptr);
  auto* behaviour = new (std::nothrow)
      KyrDRepBehavior(context, liveBody->GetDeclarativeApplication(),
                      liveBody->GetDeclarativeOriginModeler());
  long result = KYR_S_OK;
  if (!behaviour) {
    result = KYR_E_FAIL;
  } else if (radii) {
    // With the 0.05 tolerance, 1.23 gives 24.6 steps, floor(25.1) is 25, and the radius becomes
    // 1.25. A negative -1.23 gives floor(-24.1), which is -25, and so -1.25.
    const double t = behaviour->GetFilletRoundingTolerance();
    const double at = std::fabs(t);
    for (int i = 0; i < count; ++i) {
      double& r = radii[i];
      const double ar = std::fabs(r);
      // Tests by multiplication so that the overflowing division is never made: 1e307 / 0.05 would
      // be 2e308, beyond the largest double. A zero tolerance also sends nonzero radii here, since
      // the product is then 0.
      if (at < 1.0 && ar > at * DBL_MAX) {
        r = -2147483648.0;
        // A failure does not stop the loop; the remaining radii are still rounded, and the failure
        // code is kept to the end.
        result = KYR_E_FAIL;
      } else if ((at > 1.0 && at * DBL_MIN > ar) || r == 0.0) {
        r = 0.0;
        if (t == 0.0) result = KYR_E_FAIL;
      } else {
        const double steps = std::floor(r / t + 0.5);
        // The range is checked before the cast because converting an out-of-range double to
        // int32_t is undefined. A NaN fails both comparisons and takes the INT32_MIN side too.
        const int32_t whole = (steps >= -2147483648.0 && steps <= 2147483647.0)
                                  ? static_cast<int32_t>(steps)
                                  : INT32_MIN;
        r = static_cast<double>(whole) * t;
      }
    }
  }
  // Reached on failure as well, so both creation references are given up on every path after the
  // context was made.
  if (behaviour) behaviour->Release();
  if (context) context->Release();
  return result;
}

// Any change to the order or the labels has to be mirrored in UnStream, and a new field needs a
// new version number there.
void KyrDRepBehavior::Stream(KyrMathStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "DRepBehaviorVersion");
  stream.WriteBoolean(context_ != nullptr, "");
  if (context_) context_->Write(stream);
  stream.WriteLong(application_, "DeclarativeAppli");
  stream.WriteLong(originModeler_, "DeclarativeOriginModeler");
  stream.CloseWriteStreamHeader();
}

void KyrDRepBehavior::UnStream(KyrMathStream& stream, KyrSoftwareConfiguration* configuration,
                               KyrOrxNoxScaleManager* scaleManager) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "DRepBehaviorVersion");
  // Checked before any member is changed. A version still at -1 after the read is rejected as
  // well.
  if (version < 0 || version > 1)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  bool hasContext = false;
  stream.ReadBoolean(hasContext, "");
  if (hasContext) {
    KyrDeclarativeContext* context =
        KyrDeclarativeContext::KyrLoadDeclarativeContext(stream, configuration);
    // Scaling comes before the context is attached, and only when a scale manager is given.
    if (context && scaleManager) context->Scale(scaleManager->GetScaleRatio());
    SetDeclarativeContext(context);
    if (context) context->Release();  // the behaviour holds it
  }
  int32_t application = 0;
  stream.ReadLong(application, "DeclarativeAppli");
  application_ = application;
  // A version-0 record ends after the application, so reading on would take bytes that belong to
  // what follows. The origin modeler keeps its value, which is 0 for a newly made behaviour.
  if (version >= 1) {
    int32_t origin = 0;
    stream.ReadLong(origin, "DeclarativeOriginModeler");
    originModeler_ = origin;
  }
  stream.CloseReadStreamHeader(mark);
}

// The flag stands outside the record's header, so a null behaviour takes just one Boolean in the
// stream.
void KyrDRepBehavior::Stream(const KyrPGMDRepBehavior* behaviour, KyrMathStream& stream) {
  stream.WriteBoolean(behaviour != nullptr, "");
  if (behaviour) behaviour->Stream(stream);
}

void KyrDRepBehavior::UnStream(KyrMathStream& stream, KyrPGMDRepBehavior*& behaviour,
                               KyrSoftwareConfiguration* configuration,
                               KyrOrxNoxScaleManager* scaleManager) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return;
  auto* read = new KyrDRepBehavior;
  try {
    read->UnStream(stream, configuration, scaleManager);
  } catch (...) {
    // Lets the half-read behaviour go before passing the exception on; the caller's pointer has
    // not been touched yet.
    read->Release();
    throw;
  }
  // The record is read in full even when the caller already has a behaviour, so the stream stands
  // after it in both cases.
  if (!behaviour)
    behaviour = read;
  else
    read->Release();
}

void KyrDRepBehavior::Dump(KyrOrxOutput& out) const {
  out << "---------------------------------------------" << "\n";
  out << "# KyrDRepBehavior   : " << "\n";
  if (context_) context_->Dump(out);
  // Codes without a text are printed as NULL, for example application 12 or origin modeler 4.
  const char* application = GetApplicationName(application_);
  out << "KyrDeclarativeApplication : " << (application ? application : "NULL") << "\n";
  const char* origin = GetOriginModelerName(originModeler_);
  out << "KyrDeclarativeOriginModeler : " << (origin ? origin : "NULL") << "\n";
  out << "\n";
}

void KyrDRepBehavior::Dump(KyrOrxOutput& out, const KyrPGMDRepBehavior* behaviour) {
  if (!behaviour) {
    out << "---------------------------------------------" << "\n";
    out << "# KyrDRepBehavior = NULL" << "\n";
    return;
  }
  behaviour->Dump(out);
}

KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application) {
  return new (std::nothrow) KyrDRepBehavior(context, application);
}

KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application,
                                          int originModeler) {
  return new (std::nothrow) KyrDRepBehavior(context, application, originModeler);
}

KyrDeclarativeContext* KyrCreateDeclarativeContextForPaste(KyrLiveBodyOrx* liveBody,
                                                           KyrSoftwareConfiguration* configuration) {
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KyrDeclarativeContext::KyrCreateDeclarativeContext(
      liveBody->GetDeclarativeContextIndustry(), configuration);
}

// Needs a body with an implementation object and a context; otherwise it fails without adding
// anything.
long AttachContextForCopy(KyrBody* body, KyrDeclarativeContext* context,
                          KyrSoftwareConfiguration*) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (!impl || !context) return KYR_E_FAIL;
  auto* attribute = new KyrtfoCopyPasteAttribut(context);
  impl->AddAttribute(attribute);  // the body holds the attribute's reference from here on
  attribute->Release();
  return KYR_S_OK;
}

bool HasCopyPasteAttribut(KyrBody* body) {
  if (!body) return false;
  return KyrtfoCopyPasteAttribut::FindOn(body->GetImpl()) != nullptr;
}

int CompareContextBeforePaste(KyrBody* body, KyrDeclarativeContext* context,
                              KyrSoftwareConfiguration*) {
  if (!body || !context) return 0;
  KyrtfoCopyPasteAttribut* attribute = KyrtfoCopyPasteAttribut::FindOn(body->GetImpl());
  KyrDeclarativeContext* carried = attribute ? attribute->GetContext() : nullptr;
  // A missing attribute, an attribute without context and an unequal context all give 0, so the
  // caller cannot tell them apart.
  return carried && carried->IsEqual(context) ? 1 : 0;
}

bool IsAllowedForPaste(KyrGeoFactory* targetFactory, KyrBody* body,
                       KyrDeclarativeContext* context, KyrSoftwareConfiguration* configuration) {
  if (!targetFactory || !body || !context || !configuration)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The body's factory is reached through its implementation object; a body lacking either raises
  // the same error as a null argument.
  KyrOrxObject* impl = body->GetImpl();
  KyrGeoFactory* bodyFactory = impl ? impl->GetFactory() : nullptr;
  if (!bodyFactory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const KyrTolerance& target = targetFactory->GetTolerance();
  const KyrTolerance& source = bodyFactory->GetTolerance();
  KyrToleranceError(target);
  KyrToleranceError(source);
  if (target.GetResolution() != source.GetResolution()) return true;
  KyrtfoCopyPasteAttribut* attribute = KyrtfoCopyPasteAttribut::FindOn(impl);
  // From here a body with no attribute, or with one that holds no context, is refused.
  KyrDeclarativeContext* carried = attribute ? attribute->GetContext() : nullptr;
  return carried && carried->IsEqual(context);
}

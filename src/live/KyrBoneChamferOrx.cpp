/*
 * Keeps a chamfer of a live body: the cells it consists of, its neighbours on two sides, two
 * values, and the type that tells whether a value is a distance or an angle. The tie forwards
 * interface calls to this object, and Init sets the whole state in one go, also for Reset and
 * Clear. When an operation changes the body, CreateContextualImage builds a successor and gets its
 * values by scaling, keeping or recognising them on the new faces. Copies go through CreateCopy,
 * and moves scale the values by the ratio of the similitude.
 */
#include "KyrBoneChamferOrx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrContextualTie.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveInputDataChamferManager.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "KyrVq_NOrx.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

namespace {
/// Presents KyrBoneChamfer on a KyrBoneChamferOrx; its Init checks its input.
class TIEKyrBoneChamferKyrBoneChamferOrx
    : public KyrContextualTie<KyrBoneChamfer, KyrBoneChamferOrx> {
 public:
  explicit TIEKyrBoneChamferKyrBoneChamferOrx(KyrBoneChamferOrx* impl) : KyrContextualTie(impl) {}
  void GetContexts(KyrListPtrKyrCellManifold contexts[2]) override {
    Self()->GetContexts(contexts);
  }
  void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& left,
            KyrListPtrKyrCellManifold& right, KyrLiveTypeChamfer type, double leftValue,
            double rightValue) override {
    // The interface has no way to switch the check off: an empty cell list coming through it
    // throws, while Reset passes false.
    Self()->Init(cells, left, right, type, leftValue, rightValue, true);
  }
  void GetValues(double& left, double& right) override { Self()->GetValues(left, right); }
  void GetContexts(KyrListPtrKyrCellManifold& left, KyrListPtrKyrCellManifold& right) override {
    Self()->GetContexts(left, right);
  }
  KyrLiveTypeChamfer GetChamferType() override { return Self()->GetChamferType(); }
  double GetChamferDistance() override { return Self()->GetChamferDistance(); }
};

const char* TypeName(int type) {
  static const char* const kNames[] = {
      "KyrLiveTypeChamferd1d2", "KyrLiveTypeChamfera1a2", "KyrLiveTypeChamferd1a1",
      "KyrLiveTypeChamferd1a2", "KyrLiveTypeChamfera1d2", "KyrLiveTypeChamferd2a2",
      "KyrLiveTypeChamferda1",  "KyrLiveTypeChamferda2",  "KyrLiveTypeChamferApproxd1d2"};
  return type >= 0 && type <= 8 ? kNames[type] : "Some problem: Need to fix";
}

// The face recognition of chamfers over the cells of `cells`: the first answer that is neither
// a failure nor "no chamfer" (1) ends the walk.
long RecognizeChamfer(const KyrListPtrKyrCellManifold& cells,
                      KyrSoftwareConfiguration* configuration, int& type, double& d1, double& d2) {
  long result = KYR_E_FAIL;
  for (int i = 1; i <= cells.Size() && result == KYR_E_FAIL; ++i) {
    if (!cells[i]) continue;
    KyrListPtrKyrCell faces;
    cells[i]->GetCells(faces);
    for (int j = 1; j <= faces.Size() && result == KYR_E_FAIL; ++j) {
      auto* face = dynamic_cast<KyrFace*>(faces[j]);
      if (!face) continue;
      KyrFaceAnalyzerImpl analyzer(configuration, face, 1, nullptr);
      result = analyzer.IsAChamfer(type, d1, d2);
      if (result == 1) result = KYR_E_FAIL;
    }
  }
  return result;
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrBoneChamfer, KyrBoneChamferOrx)

KYR_VQ_DEFINE_META(KyrBoneChamferOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrBoneChamferOrx, 0x1613306u, 552)

KyrBoneChamferOrx::KyrBoneChamferOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrBoneChamferOrx::~KyrBoneChamferOrx() { Reset(); }

void KyrBoneChamferOrx::Reset() {
  KyrListPtrKyrCellManifold cells, left, right;
  // The check is off because the lists are empty, which Init would otherwise refuse with an error.
  Init(cells, left, right, KyrLiveTypeChamferd1d2, 0.0, 0.0, false);
}

void KyrBoneChamferOrx::Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& left,
                             KyrListPtrKyrCellManifold& right, KyrLiveTypeChamfer type,
                             double leftValue, double rightValue, bool check) {
  // Comes before the first assignment, so a refused call leaves the chamfer as it was.
  if (check && cells.Size() == 0) KyrVqThrowModelError(0x20009);
  SetCellManifolds(cells);
  KyrListPtrKyrCellManifold contexts;
  // Runs parallel to `contexts`: left manifolds A and B with right manifold C give contexts A, B,
  // C and sides 0, 0, 1.
  KyrRawCollint sides;
  for (int i = 1; i <= left.Size(); ++i) {
    contexts.Append(left[i]);
    sides.Append(0);
  }
  for (int i = 1; i <= right.Size(); ++i) {
    contexts.Append(right[i]);
    sides.Append(1);
  }
  SetContextManifolds(sides, contexts);
  leftValue_ = leftValue;
  rightValue_ = rightValue;
  type_ = type;
  // Follows SetContextManifolds, since GetDebugColor counts the sides stored there.
  SetDebugColorOnCells();
}

void KyrBoneChamferOrx::GetContexts(KyrListPtrKyrCellManifold contexts[2]) {
  GetContextManifoldsOfSide(0, contexts[0]);
  GetContextManifoldsOfSide(1, contexts[1]);
}

void KyrBoneChamferOrx::GetContexts(KyrListPtrKyrCellManifold& left,
                                    KyrListPtrKyrCellManifold& right) {
  GetContextManifoldsOfSide(0, left);
  GetContextManifoldsOfSide(1, right);
}

// Picks one distance to stand for the chamfer. Type 0 has two and gives the larger, so 2 and 3
// give 3; type 4 has its angle on the left and gives the right value; type 1 has no distance and
// gives -1. Type 8 gives the left value, so 2 and 3 give 2.
double KyrBoneChamferOrx::GetChamferDistance() {
  switch (static_cast<int>(type_)) {
    case 0:
      return std::max(leftValue_, rightValue_);
    case 4:
      return rightValue_;
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
      return leftValue_;
    default:
      return -1.0;
  }
}

long KyrBoneChamferOrx::CheckValidity(KyrLiveBodyOrx* liveBody, KyrBoneChamferOrx* image,
                                      KyrSoftwareConfiguration* configuration) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  KyrBoneChamfer* chamfer = image ? image->GetAsBoneChamfer() : nullptr;
  if (!body || !chamfer) return KYR_E_FAIL;
  // A convexity of 0 is what makes the image invalid; the same KYR_E_FAIL is given when the body
  // or the chamfer is missing.
  if (KyrGMLiveChamferUtilities::GetChamferBoneConvexity(configuration, *chamfer, *body) != 0)
    return KYR_S_OK;
  // The body the check failed on goes to a model dump when its debug switch is on.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrBoneChamferOrx_CheckValidity")) dump->Save(body);
  return KYR_E_FAIL;
}

long KyrBoneChamferOrx::ComputeChamferParameters(KyrListPtrKyrCellManifold& cells, int& type,
                                                 double& d1, double& d2,
                                                 KyrDeclarativeManifoldAgent* agent) {
  if (cells.Size() == 0) return KYR_E_FAIL;
  // The configuration of the operation the agent runs; none without agent (reported).
  KyrSoftwareConfiguration* configuration = agent ? agent->GetConfig() : nullptr;
  if (!agent) KyrOrxnull(__FILE__, __LINE__);
  int recognized = 0;
  double first = 0.0, second = 0.0;
  const long result = RecognizeChamfer(cells, configuration, recognized, first, second);
  // The negated test refuses a NaN along with zero and negative values: 2 and 0 fail, 2 and 0.5
  // pass. On refusal the caller's type, d1 and d2 are still untouched.
  if (!(first > 0.0 && second > 0.0)) return KYR_E_FAIL;
  type = recognized;
  d1 = first;
  d2 = second;
  return result;
}

KyrBoneManifold* KyrBoneChamferOrx::GetAsBoneManifold() {
  return dynamic_cast<KyrBoneManifold*>(GetInterface());
}

KyrBoneChamfer* KyrBoneChamferOrx::GetAsBoneChamfer() {
  return dynamic_cast<KyrBoneChamfer*>(GetInterface());
}

void KyrBoneChamferOrx::GetDebugColor(int& red, int& green, int& blue) {
  KyrRawCollint distinct;
  GetDistinctContextSides(distinct);
  // The number of distinct sides decides the colour: none gives 15, 0, 0, one gives 15, 5, 5 and
  // two give 9, 15, 15.
  red = 15;
  green = distinct.Size() >= 2 ? 15 : distinct.Size() == 1 ? 5 : 0;
  blue = green;
  if (distinct.Size() >= 2) red = 9;
}

// The kinds of the two values by chamfer kind: 7 first distance, 8 second distance, 9 single
// distance, 10 first angle, 21 second angle.
long KyrBoneChamferOrx::GetManifoldParameters(KyrTopData*,
                                              KyrListPtrKyrManifoldParameter& parameters) {
  int leftKey = 0, rightKey = 0;
  switch (static_cast<int>(type_)) {
    case 0:
    case 8:
      leftKey = 7;
      rightKey = 8;
      break;
    case 2:
      leftKey = 7;
      rightKey = 10;
      break;
    case 4:
      leftKey = 10;
      rightKey = 8;
      break;
    case 5:
      leftKey = 8;
      rightKey = 21;
      break;
    case 6:
      leftKey = 9;
      rightKey = 10;
      break;
    default:
      // Types 1, 3 and 7 have no pair of keys and fail before anything is appended.
      return KYR_E_FAIL;
  }
  KyrManifold* owner = GetDeclarativeInterface();
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, leftKey, leftValue_))
    return KYR_E_FAIL;
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, rightKey, rightValue_)) {
    // The left value is already at the end of the list. Releasing it and taking it out gives the
    // caller back the list as it came in.
    parameters[parameters.Size()]->Release();
    parameters.RemovePosition(parameters.Size());
    return KYR_E_FAIL;
  }
  if (!KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 11,
                                                       static_cast<int>(type_)) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 30, false) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 5) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

void* KyrBoneChamferOrx::CreateUXDRepImpl() {
  // The cast comes before the conversion to void*, which drops the type: a receiver has to cast
  // back to KyrGMLiveUXDRepOpeImpl, and a pointer to the derived class could have another address.
  return static_cast<KyrGMLiveUXDRepOpeImpl*>(new KyrGMLiveUXDRepChamferImpl);
}

// The values of the image: scaled by a transformation of the operation, kept, or recognised
// again on the image faces. The transformation comes from the live input data of the chamfer.
KyrDeclarativeManifold* KyrBoneChamferOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint& sides,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrFace&) {
  // Read from the environment once per process, on the first call; later changes of the variable
  // have no effect. It stays 0 when debugging is not available.
  static const int checkSides = [] {
    const char* value = KyrOrxDebugAvailable() ? KyrGetEnv("CheckBoneChamferValidity") : nullptr;
    return value ? std::atoi(value) : 0;
  }();
  if (checkSides != 0) {
    // Looks for a side that differs from the first one. Sides 0, 0, 1 pass, while 0, 0, a single
    // side or an empty list give no image.
    bool twoSides = false;
    for (int i = 2; i <= sides.Size(); ++i) twoSides = twoSides || sides[i] != sides[1];
    if (!twoSides) return nullptr;
  }
  // The chamfer's input data is read under the configuration of the agent's manager.
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!agent) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  const int level = ConfigurationLevel(configuration, "CreateContextualImageDM");
  KyrGMLiveInputDataChamferManager inputData(manager, GetAsBoneChamfer(), images);
  double newLeft = 0.0, newRight = 0.0;
  bool valued = false;
  // The order of the branches matters: a known transformation gives the values directly from the
  // old ones, then come type 8 values that can be kept, and recognition on the faces is tried
  // last.
  if (inputData.HasTransformation()) {
    inputData.GetNewLeftAndRightValues(leftValue_, rightValue_, newLeft, newRight);
    valued = true;
  } else if (level >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 &&
             static_cast<int>(type_) == 8 && SharesSupportWith(images) && leftValue_ != 0.0 &&
             rightValue_ != 0.0) {
    newLeft = leftValue_;
    newRight = rightValue_;
    valued = true;
  } else {
    int recognized = 0;
    double d1 = 0.0, d2 = 0.0;
    const long result = RecognizeChamfer(images, configuration, recognized, d1, d2);
    if (d1 > 0.0 && d2 > 0.0 && result != KYR_E_FAIL) {
      newLeft = d1;
      newRight = d2;
      // The recognised kind becomes this chamfer's own, for the kinds the image can carry.
      if (recognized == 0 || recognized == 2 || recognized == 6 || recognized == 8)
        type_ = static_cast<KyrLiveTypeChamfer>(recognized);
      valued = true;
    }
  }
  if (!valued) {
    // Without values of its own the image keeps the old ones while it keeps a support.
    if (!SharesSupportWith(images)) return nullptr;
    newLeft = leftValue_;
    newRight = rightValue_;
  }
  KyrBoneChamfer* created = liveBody ? liveBody->CreateBoneChamfer() : nullptr;
  if (!created) return nullptr;
  KyrListPtrKyrCellManifold noLeft, noRight;
  // type_ is read after the recognition, which may have replaced it. The side lists are empty
  // since the contexts arrive with their sides in SetContextManifolds below.
  created->Init(images, noLeft, noRight, type_, newLeft, newRight);
  // The number is the one given to KYR_LIVE_DEFINE_CONCRETE for this class above; the two must
  // agree for the cast to find the object.
  auto* image = dynamic_cast<KyrBoneChamferOrx*>(created->CastToImplementation(0x1613306u));
  if (!image) return nullptr;
  image->SetContextManifolds(sides, contexts);
  // A failed check does not withdraw the image: it is returned but marked as not up to date. The
  // contexts are set beforehand so that the check is given the complete chamfer.
  if (CheckValidity(dynamic_cast<KyrLiveBodyOrx*>(liveBody), image, configuration) != 0)
    image->SetNotUpToDate();
  // Init coloured the cells while there were no contexts; now that the sides are known, the colour
  // has to be set again.
  image->SetDebugColorOnCells();
  return created;
}

bool KyrBoneChamferOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsBoneChamfer);
}

// The tolerance is absolute, includes its limit and serves distances and angles alike. Values 2
// and 3 against 2.0005 and 3 match at 0.001, but 2 and 3 against 3 and 2 do not, for left and
// right are not interchangeable. The types must be equal as well.
bool KyrBoneChamferOrx::HasSameSpecification(KyrContextualManifold* other, double tolerance) {
  KyrBoneChamfer* chamfer = other ? other->GetAsBoneChamfer() : nullptr;
  if (!chamfer) return false;
  double left = 0.0, right = 0.0;
  chamfer->GetValues(left, right);
  return std::fabs(left - leftValue_) <= tolerance && std::fabs(right - rightValue_) <= tolerance &&
         chamfer->GetChamferType() == type_;
}

bool KyrBoneChamferOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                            const KyrRawCollint& sides,
                                            KyrListPtrKyrCellManifold& chosenContexts,
                                            KyrRawCollint& chosenSides) {
  return ChooseAllContexts(contexts, sides, chosenContexts, chosenSides);
}

// Clone and CloneAndMove3D both rely on this method, so a field added to the class has to be
// copied here as well.
KyrBoneChamferOrx* KyrBoneChamferOrx::CreateCopy(KyrCloneManager& manager) {
  auto* copy = static_cast<KyrBoneChamferOrx*>(CreateContextualCopy(manager));
  if (!copy) return nullptr;
  copy->leftValue_ = leftValue_;
  copy->rightValue_ = rightValue_;
  copy->type_ = type_;
  return copy;
}

KyrIOrxObject* KyrBoneChamferOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  KyrBoneChamferOrx* copy = CreateCopy(manager);
  return copy ? copy->GetInterface() : nullptr;
}

void KyrBoneChamferOrx::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  // The values scale by one ratio, which a similitude alone provides. Throwing here, before
  // contexts and values change, leaves the chamfer as it was.
  if (!manager.IsSimilitude(&ratio)) KyrVqThrowModelError(0x20001);
  CopyContextsTo(manager, this);
  KyrGMLiveChamferUtilities::ScalingOnChamferValues(leftValue_, rightValue_, type_, ratio);
}

KyrIOrxObject* KyrBoneChamferOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  // Unlike Move3D this does not throw: without a single ratio the answer comes from
  // CreateTransformedDatum instead of a scaled copy.
  if (!manager.IsSimilitude(&ratio)) return CreateTransformedDatum(manager);
  KyrBoneChamferOrx* copy = CreateCopy(manager);
  if (!copy) return nullptr;
  KyrGMLiveChamferUtilities::ScalingOnChamferValues(copy->leftValue_, copy->rightValue_,
                                                    copy->type_, ratio);
  return copy->GetInterface();
}

void KyrBoneChamferOrx::Dump(KyrOrxOutput& out) const {
  KyrContextualManifoldOrx::Dump(out);
  out << "      LiveChamferType  = " << static_cast<int>(type_) << ":"
      << TypeName(static_cast<int>(type_)) << "\n";
  out << "      LeftValue  = " << leftValue_ << "\n";
  out << "      RightValue  = " << rightValue_ << "\n";
}

void KyrBoneChamferOrx::Clear() {
  // The values and the type go back to 0, and the cells and contexts are emptied, before the base
  // class clears its part.
  Reset();
  KyrContextualManifoldOrx::Clear();
}



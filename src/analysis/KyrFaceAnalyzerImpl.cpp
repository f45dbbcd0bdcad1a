// The face analyzer object: construction, tolerances, the query protocol of the public forms,
// the output accessors and the stored-result setters. The tests themselves are in the
// _Canonical, _Recognition, _Fillet, _Features and _Compare files.

#include "KyrFaceAnalyzerImpl.h"

#include <cstdio>
#include <new>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer_Owed.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
// Answers are codes, not booleans: a yes is kOk, which is 0, so an answer has to be compared with
// kOk. kFail is the common COM failure code, returned when the object lacks what the question
// needs, for instance no face or no manifold.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr int kTraceLevel = 3;
constexpr int kTraceOperator = 59;

// The first face among the cells of a cell manifold, null when none.
KyrFace* FirstFaceOf(KyrCellManifold* manifold) {
  // The list is indexed from 1 to Size() inclusive. Cells that are not faces fail the dynamic_cast
  // and are passed over, so a manifold without any face gives null, as does an empty list. Callers
  // test the manifold for null before they come here.
  KyrListPtrKyrCell cells;
  KyrFaceAnalyzerOwed::GetCells(manifold, cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) return face;
  return nullptr;
}
}  // namespace

// ---- Construction and destruction.

KyrFaceAnalyzerImpl::KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                         KyrCellManifold* manifold)
    : configuration_(configuration), manifold_(manifold), useDeclarative_(1) {
  // Init runs in the constructor body because it reads members that the initialiser list has just
  // set: the configuration for its level, and the manifold for the factory and the first face.
  Init();
  // This reference is given back by the destructor. A null configuration is accepted: Level then
  // answers with the current level of the software.
  if (configuration_) configuration_->AddRef();
}

// The flag means different things by level. Below the cumulative level only 1 turns geometry and
// recognition on, and any other value turns both off. From that level on, the choice made in Init
// stands: flag 0 leaves useGeometry_ at 1 and useRecognition_ at 0, and flag 2 keeps
// useRecognition_ at 2 with useGeometry_ at 1.
KyrFaceAnalyzerImpl::KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                         KyrCellManifold* manifold, KyrLiveBody* liveBody,
                                         unsigned char flag)
    : configuration_(configuration),
      manifold_(manifold),
      useDeclarative_(1),
      useGeometry_(1),
      useRecognition_(flag),
      liveBody_(liveBody) {
  Init();
  if (configuration_) configuration_->AddRef();
  // The level is asked again here, after Init, because the two paths differ: from the cumulative
  // level on, Init has already found the body and the face, and the code below must not overwrite
  // the sources.
  const bool cumulative =
      Level("FaceAnalyzer_CumulativeResult") >= KyrOrxVersionLevel_GMTessform_10;
  if (!useRecognition_ && !cumulative && liveBody_) useGeometry_ = useRecognition_ = 0;
  if (cumulative) return;
  if (flag != 1) {
    useGeometry_ = useRecognition_ = 0;
  } else {
    // Below the cumulative level Init does not look for the face, so it is found here, and only
    // when geometry and recognition are in use. The tolerances were read earlier, in Init, when
    // the factory could come from the manifold.
    useGeometry_ = useRecognition_ = 1;
    if (manifold_) face_ = FirstFaceOf(manifold_);
  }
}

// Geometry is on whatever the flag; the flag decides on recognition alone.
KyrFaceAnalyzerImpl::KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                         unsigned char flag, KyrBody* body)
    : configuration_(configuration),
      face_(face),
      body_(body),
      useGeometry_(1),
      useRecognition_(flag) {
  Init();
  if (configuration_) configuration_->AddRef();
}

// The caller picks the two sources separately, but Init has the last word from the cumulative
// level on: useGeometry 0 with useRecognition 1 ends as 1 and 1, since recognition there brings
// geometry with it. Below that level the pair stays 0 and 1.
KyrFaceAnalyzerImpl::KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                         KyrBody* body, unsigned char useGeometry,
                                         unsigned char useRecognition)
    : configuration_(configuration),
      face_(face),
      body_(body),
      useDeclarative_(1),
      useGeometry_(useGeometry),
      useRecognition_(useRecognition) {
  Init();
  if (configuration_) configuration_->AddRef();
}

// Puts the object in its starting state for every constructor. A result of -1 is the starting
// value and 1 is a yes; a request goes from 0 (not asked) to 1 (asked) to 2 (delivered). The
// source members must be set before the call, since the factory, the level and the first face are
// all taken from them.
void KyrFaceAnalyzerImpl::Init() {
  for (int& result : results_) result = -1;
  for (int& request : requests_) request = 0;
  patternKind_ = -1;
  cylinderRadius_ = sphereRadius_ = filletMinimumRadius_ = filletMaximumRadius_ = 0.0;
  torusSecondRadius_ = torusFirstRadius_ = chamferFirstValue_ = chamferSecondValue_ = 0.0;
  draftAngle_ = diskRadius_ = coneHalfAngle_ = filletRadius_ = 0.0;
  // The form of IsAFillet that returns the section parameter copies this member whatever the
  // answer, so a caller reads 0.5 until another value is stored.
  filletSectionParameter_ = 0.5;
  acceptG2_ = 0;
  recognizer_ = nullptr;
  chamferType_ = 0;
  patternGroup_ = nullptr;
  userEnhancementLevel_ = 0;
  linearTolerance_ = angularTolerance_ = 0.0;
  // Without a factory both tolerances stay at 0.0, until SetLinearTol and SetAngularTol give
  // others.
  if (KyrGeoFactory* factory = GetFactory()) {
    const KyrTolerance& tolerance = factory->GetTolerance();
    if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
    // The linear tolerance is ten times the factory's resolution: a resolution of 0.001 gives
    // 0.01. The angular one is taken as it is.
    linearTolerance_ = 10.0 * tolerance.GetResolution();
    angularTolerance_ = tolerance.GetAngleTolerance();
  }
  // This block comes after the tolerances, so the factory above was looked up from the sources the
  // constructor received. A manifold that holds no face sets face_ to null here.
  if (Level("FaceAnalyzer_CumulativeResult") >= KyrOrxVersionLevel_GMTessform_10) {
    if (liveBody_) body_ = KyrFaceAnalyzerOwed::GetBody(liveBody_);
    if (manifold_) face_ = FirstFaceOf(manifold_);
    if (useRecognition_) useGeometry_ = 1;
  }
}

// Frees what the object owns: the coordinate arrays, its reference on the configuration, and the
// recognizer if nobody has taken it with GetSurfaceRecognizer. The face, body, manifold, live body
// and pattern group are only pointed to, and are left alone.
KyrFaceAnalyzerImpl::~KyrFaceAnalyzerImpl() {
  for (int& result : results_) result = -1;
  // The loop goes over the addresses of the pointers, so that each member itself is set to null
  // after its array is deleted. Arrays that were never allocated are null, which delete[] accepts.
  for (double** triple :
       {&origin_, &axis_, &firstDirection_, &secondDirection_, &draftDirection_}) {
    delete[] * triple;
    *triple = nullptr;
  }
  for (int side = 0; side < 2; ++side) {
    filletSupportSurfaces_[side].RemoveAll();
    filletSupportFaces_[side].RemoveAll();
    chamferSupportFaces_[side].RemoveAll();
  }
  draftEdges_.RemoveAll();
  draftCells_.RemoveAll();
  if (configuration_) configuration_->Release();
  if (recognizer_) recognizer_->Remove();
}

// ---- Shared private members.

KyrGeoFactory* KyrFaceAnalyzerImpl::GetFactory() const {
  // The sources are tried in a fixed order: face, manifold, body. The face decides alone when
  // there is one: if it has no implementation cell the result is null, and neither the manifold
  // nor the body is tried.
  if (face_) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face_);
    return cell ? cell->GetFactory() : nullptr;
  }
  if (manifold_) return KyrFaceAnalyzerOwed::GetFactory(manifold_);
  if (body_) return body_->GetFactory();
  return nullptr;
}

// Reads the factory's set at each call, with the default set as a fallback, so a result is there
// even without any source. The values given to SetLinearTol and SetAngularTol do not change it.
const KyrTolerance& KyrFaceAnalyzerImpl::GetToleranceSet() const {
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  return tolerance;
}

// The name matters only with a configuration. Without one, every name gets the same answer, the
// current level, and so all level checks in this class move together.
int KyrFaceAnalyzerImpl::Level(const char* name) const {
  return configuration_ ? configuration_->GetOrxLevel(name)
                        : KyrSoftwareConfiguration::GetCurrentLevel();
}

bool KyrFaceAnalyzerImpl::NewFilters() const {
  return Level("KyrFaceAnalyzerImpl::NewFilters") >= KyrOrxVersionLevel_GMTessform_09;
}

// A kind still at -1 counts as not yes, so false does not mean that the kinds were tested and
// refused. An empty list gives false.
bool KyrFaceAnalyzerImpl::AnyYes(std::initializer_list<Kind> kinds) const {
  for (Kind kind : kinds)
    if (results_[kind] == 1) return true;
  return false;
}

// The output is set to null before anything can fail, so kFail goes with a null manifold on every
// path. The live body is looked up from body_ and not taken from liveBody_.
long KyrFaceAnalyzerImpl::GetDeclarativeManifoldInformation(KyrDeclarativeManifold*& manifold) {
  manifold = nullptr;
  if (!body_ && !manifold_) return kFail;
  KyrLiveBody* live = body_ ? KyrFaceAnalyzerOwed::GetLiveBody(body_) : nullptr;
  // Once the body has a live body, its manifold for face_ is the only candidate: if there is no
  // holder, or the holder has no declarative manifold, the answer is kFail and manifold_ is not
  // tried. manifold_ serves only when there is no body or the body has no live one.
  if (live) {
    KyrCellManifold* holder = KyrTopGuardedWork(static_cast<KyrCellManifold*>(nullptr), [&] {
      return KyrFaceAnalyzerOwed::GetCellManifoldFromCell(live, face_);
    });
    manifold = holder ? KyrFaceAnalyzerOwed::GetDeclarativeManifold(holder) : nullptr;
    return manifold ? kOk : kFail;
  }
  manifold = manifold_ ? KyrFaceAnalyzerOwed::GetDeclarativeManifold(manifold_) : nullptr;
  return manifold ? kOk : kFail;
}

// The higher of the project level and the user level wins, so the user can raise the level but not
// lower it: project 0 with user 1 gives 1, and project 1 with user 0 stays at 1.
unsigned short KyrFaceAnalyzerImpl::GetEnhancementLevel() const {
  const int project = KyrFaceAnalyzerOwed::GetTFOProjectLevel(72);
  return static_cast<unsigned short>(project > userEnhancementLevel_ ? project
                                                                     : userEnhancementLevel_);
}

// Hands the answer back unchanged, so it can wrap a return expression. The format must hold
// exactly two %d, the tag (0 without a face or cell) and then the answer as 1 or 0. A yes on tag
// 12 reads "IsPlanar( F 12 ) = 1"; a no and a failure both print 0. The text is built only when
// the trace is on.
long KyrFaceAnalyzerImpl::Traced(long answer, const char* format) const {
  if (GetTFOTraceOuput(kTraceLevel, kTraceOperator)) {
    KyrVqCell* cell = face_ ? KyrOrxTopologyImpl::GetImplementVqCell(face_) : nullptr;
    char text[128];
    std::snprintf(text, sizeof(text), format, cell ? cell->GetTag() : 0, answer == kOk ? 1 : 0);
    TFOTraceLevelN(kTraceLevel, kTraceOperator, text);
  }
  return answer;
}

// The array is allocated at the first store and reused afterwards, which is why the pointer is
// taken by reference. A null pointer therefore means that no value is held, and the copying side
// relies on that.
void KyrFaceAnalyzerImpl::SetTriple(double*& triple, const KyrMathVector& value) {
  if (!triple) triple = new (std::nothrow) double[3];
  // When the allocation fails the value is dropped without an error and the pointer stays null, so
  // a later CopyTriple leaves its output as it was.
  if (!triple) return;
  triple[0] = value.GetX();
  triple[1] = value.GetY();
  triple[2] = value.GetZ();
}

// A point is kept as its vector from the default point; the CopyTriple for points adds the same
// default point back, so the two must change together.
void KyrFaceAnalyzerImpl::SetTriple(double*& triple, const KyrMathPoint& value) {
  SetTriple(triple, value - KyrMathPoint());
}

// A null array leaves the output untouched instead of zeroing it. The public forms clear their
// outputs beforehand for that reason.
void KyrFaceAnalyzerImpl::CopyTriple(const double* triple, KyrMathVector& value) {
  if (triple) value.SetCoord(triple[0], triple[1], triple[2]);
}

void KyrFaceAnalyzerImpl::CopyTriple(const double* triple, KyrMathPoint& value) {
  if (triple) value = KyrMathPoint() + KyrMathVector(triple[0], triple[1], triple[2]);
}

// ---- Simple public members.

long KyrFaceAnalyzerImpl::SetUserEnhancementLevel(unsigned short level) {
  // Only 0 and 1 are accepted. A higher level raises an internal data error before anything is
  // stored, so the former level is kept.
  if (level >= 2) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  userEnhancementLevel_ = level;
  return kOk;
}

// Needs the live body given at construction; without it the answer is kFail and both sources stay
// as they were. Results already stored are not reset by the switch.
long KyrFaceAnalyzerImpl::SetDRepFocusOnly() {
  if (!liveBody_) return kFail;
  useGeometry_ = useRecognition_ = 0;
  return kOk;
}

// Hands the recognizer over: the member is cleared, so the destructor no longer removes it and a
// second call returns null until another one is set. The caller becomes responsible for it.
KyrSurfaceRecognizer* KyrFaceAnalyzerImpl::GetSurfaceRecognizer() {
  KyrSurfaceRecognizer* recognizer = recognizer_;
  recognizer_ = nullptr;
  return recognizer;
}

// Replaces the value that Init derived from the factory's resolution. Results stored before the
// call are kept as they are.
long KyrFaceAnalyzerImpl::SetLinearTol(double tolerance) {
  linearTolerance_ = tolerance;
  return kOk;
}

long KyrFaceAnalyzerImpl::SetAngularTol(double tolerance) {
  angularTolerance_ = tolerance;
  return kOk;
}

// The output is written even on kFail, when it becomes null.
long KyrFaceAnalyzerImpl::GetAssociatedFace(KyrFace*& face) {
  face = face_;
  return face_ ? kOk : kFail;
}

long KyrFaceAnalyzerImpl::GetAssociatedCM(KyrCellManifold*& manifold) {
  manifold = manifold_;
  return manifold_ ? kOk : kFail;
}

// ---- No-argument queries: the private test, then the trace line.

long KyrFaceAnalyzerImpl::IsPlanar() { return Traced(IsPlanar_Private(), "IsPlanar( F %d ) = %d"); }
// Called directly, as here, the test has no axis range to fill, because lowestAxisParam_ and
// highestAxisParam_ are non-null only while RunWithAxisRange is running.
long KyrFaceAnalyzerImpl::IsCylindrical() {
  return Traced(IsCylindrical_Private(), "IsCylindrical( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsSpherical() {
  return Traced(IsSpherical_Private(), "IsSpherical( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsADisk() { return Traced(IsADisk_Private(), "IsADisk( F %d ) = %d"); }
long KyrFaceAnalyzerImpl::IsAFillet() {
  return Traced(IsAFillet_Private(), "IsAFillet( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsAChamfer() {
  return Traced(IsAChamfer_Private(), "IsAChamfer( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsADraft() { return Traced(IsADraft_Private(), "IsADraft( F %d ) = %d"); }
long KyrFaceAnalyzerImpl::IsConical() {
  return Traced(IsConical_Private(), "IsConical( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsRevol() { return Traced(IsRevol_Private(), "IsRevol( F %d ) = %d"); }
long KyrFaceAnalyzerImpl::IsTabulatedCylinder() {
  return Traced(IsTabulatedCylinder_Private(), "IsTabulatedCylinder( F %d ) = %d");
}
long KyrFaceAnalyzerImpl::IsToric() { return Traced(IsToric_Private(), "IsToric( F %d ) = %d"); }
long KyrFaceAnalyzerImpl::IsAPatternCM() {
  return Traced(IsAPatternCM_Private(), "IsAPatternCM( F %d ) = %d");
}

// ---- Forms with outputs: clear, ask the no-argument query, copy the stored values.

namespace {
// Clears the frame outputs of a form: its point, its axis and the two optional directions.
void ClearFrame(KyrMathPoint& point, KyrMathVector& axis, KyrMathVector* first,
                KyrMathVector* second) {
  // Runs before the query, so a no, a failure or an exception leaves default values in the outputs
  // and not those of an earlier call. The two optional directions may be null.
  point = KyrMathPoint();
  axis = KyrMathVector();
  if (first) *first = KyrMathVector();
  if (second) *second = KyrMathVector();
}
}  // namespace

// The outputs are copied only if the answer is kOk and the stored result is 1, since the accessor
// gives nothing for any other result. The other forms with outputs follow the same pattern unless
// noted.
long KyrFaceAnalyzerImpl::IsPlanar(KyrMathPoint& origin, KyrMathVector& normal,
                                   KyrMathVector* first, KyrMathVector* second) {
  ClearFrame(origin, normal, first, second);
  const long answer = IsPlanar();
  if (answer == kOk && results_[kPlanar] == 1) GetPlanarOutput(origin, normal, first, second);
  return answer;
}

// Lends the caller's two pointers to the test through members, because the private tests take no
// arguments. SetCylindricalDatum and SetConicalDatum then compute the range, but only if both
// pointers are there: with `lowest` given and `highest` null, those setters leave *lowest at 0.0.
long KyrFaceAnalyzerImpl::RunWithAxisRange(long (KyrFaceAnalyzerImpl::*test)(), double* lowest,
                                           double* highest) {
  if (lowest) *lowest = 0.0;
  if (highest) *highest = 0.0;
  lowestAxisParam_ = lowest;
  highestAxisParam_ = highest;
  long answer = kFail;
  // The pointers belong to the caller and may point to its local variables, so they must be
  // cleared on the exception path too; otherwise a later datum setter would write through them
  // after the caller has gone.
  try {
    answer = (this->*test)();
  } catch (...) {
    lowestAxisParam_ = highestAxisParam_ = nullptr;
    throw;
  }
  lowestAxisParam_ = highestAxisParam_ = nullptr;
  return answer;
}

long KyrFaceAnalyzerImpl::IsCylindrical(KyrMathPoint& point, KyrMathVector& axis, double& radius,
                                        KyrMathVector* first, KyrMathVector* second, double* lowest,
                                        double* highest) {
  ClearFrame(point, axis, first, second);
  radius = 0.0;
  // The address names several overloads; the parameter type of RunWithAxisRange, a member taking
  // no argument, selects the traced query without outputs.
  const long answer = RunWithAxisRange(&KyrFaceAnalyzerImpl::IsCylindrical, lowest, highest);
  if (answer == kOk && results_[kCylindrical] == 1)
    GetCylindricalOutput(point, axis, radius, first, second);
  return answer;
}

// The three directions are optional one by one. The third one comes from the member that holds the
// axis for the other kinds.
long KyrFaceAnalyzerImpl::IsSpherical(KyrMathPoint& centre, double& radius, KyrMathVector* first,
                                      KyrMathVector* second, KyrMathVector* third) {
  centre = KyrMathPoint();
  radius = 0.0;
  for (KyrMathVector* v : {first, second, third})
    if (v) *v = KyrMathVector();
  const long answer = IsSpherical();
  if (answer == kOk && results_[kSpherical] == 1)
    GetSphericalOutput(centre, radius, first, second, third);
  return answer;
}

long KyrFaceAnalyzerImpl::IsADisk(KyrMathPoint& centre, double& radius) {
  centre = KyrMathPoint();
  radius = 0.0;
  const long answer = IsADisk();
  if (answer == kOk && results_[kDisk] == 1) GetDiskOuput(centre, radius);
  return answer;
}

namespace {
// A template because the supports come as lists of faces or as lists of surfaces.
template <class List>
void EmptyPair(List lists[2]) {
  lists[0].RemoveAll();
  lists[1].RemoveAll();
}
}  // namespace

// Marks an extra output as wanted and, the first time only, puts the kind back to its starting
// value, so that a result stored before the request does not stand in its way. With request 0 and
// result 1, the first call leaves 1 and -1; once the request is at 1 or 2, further calls change
// nothing.
void KyrFaceAnalyzerImpl::RequestOnce(int request, int kind) {
  if (requests_[request] != 0) return;
  requests_[request] = 1;
  results_[kind] = -1;
}

// Each pointer may be null, which lets the forms with one radius and those with three share this
// step.
long KyrFaceAnalyzerImpl::FilletAnswer(double* radius, double* minimum, double* maximum) {
  const long answer = IsAFillet();
  if (answer == kOk && results_[kFillet] == 1) GetFilletOutput(radius, minimum, maximum);
  return answer;
}

// The request has to come before the query, because the setters look at its state to decide
// whether the supports count as delivered. Faces and surfaces share the one request, so whichever
// form is called first is the one that resets the fillet result.
template <class List>
long KyrFaceAnalyzerImpl::FilletAnswerWithSupports(double* radius, double* minimum, double* maximum,
                                                   List supports[2]) {
  EmptyPair(supports);
  RequestOnce(kFilletSupports, kFillet);
  const long answer = FilletAnswer(radius, minimum, maximum);
  // The supports depend on the request having reached 2 and not on the answer, so they can be
  // filled even when the radius outputs stay at zero.
  if (requests_[kFilletSupports] == 2) GetFilletSupports(supports);
  return answer;
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius, KyrListPtrKyrSurface supports[2]) {
  radius = 0.0;
  return FilletAnswerWithSupports(&radius, nullptr, nullptr, supports);
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius, KyrListPtrKyrFace supports[2]) {
  radius = 0.0;
  return FilletAnswerWithSupports(&radius, nullptr, nullptr, supports);
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius, double& minimum, double& maximum,
                                    KyrListPtrKyrFace supports[2]) {
  radius = minimum = maximum = 0.0;
  return FilletAnswerWithSupports(&radius, &minimum, &maximum, supports);
}

// The recognizer is taken after the query and whatever its answer, so the caller may receive one
// together with a no and has to deal with it. With a null `recognizer` argument it stays in the
// object, which removes it at the end.
long KyrFaceAnalyzerImpl::IsAFillet(double& radius, double& minimum, double& maximum,
                                    KyrSurfaceRecognizer** recognizer) {
  radius = minimum = maximum = 0.0;
  if (recognizer) *recognizer = nullptr;
  const long answer = IsAFillet();
  if (recognizer) *recognizer = GetSurfaceRecognizer();
  if (answer == kOk && results_[kFillet] == 1) GetFilletOutput(&radius, &minimum, &maximum);
  return answer;
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius, KyrFilletRadiusType& radiusType,
                                    KyrFilletSectionType& sectionType, double& sectionParameter) {
  radius = 0.0;
  const long answer = FilletAnswer(&radius, nullptr, nullptr);
  // The types and the section parameter are copied without looking at the answer: on a no they are
  // simply the stored values, so they mean something only after a yes.
  radiusType = filletRadiusType_;
  sectionType = filletSectionType_;
  sectionParameter = filletSectionParameter_;
  return answer;
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius) {
  radius = 0.0;
  return FilletAnswer(&radius, nullptr, nullptr);
}

long KyrFaceAnalyzerImpl::IsAFillet(double& radius, double& minimum, double& maximum,
                                    KyrFilletRadiusType& radiusType,
                                    KyrFilletSectionType& sectionType) {
  radius = minimum = maximum = 0.0;
  const long answer = FilletAnswer(&radius, &minimum, &maximum);
  radiusType = filletRadiusType_;
  sectionType = filletSectionType_;
  return answer;
}

// Same protocol as for the fillet supports: request first, then query, then copy if the request
// has reached 2, independently of the answer.
long KyrFaceAnalyzerImpl::IsAChamfer(int& type, double& first, double& second,
                                     KyrListPtrKyrFace supports[2]) {
  type = 0;
  first = second = 0.0;
  EmptyPair(supports);
  RequestOnce(kChamferSupports, kChamfer);
  const long answer = IsAChamfer();
  if (answer == kOk && results_[kChamfer] == 1) GetChamferOutput(type, first, second);
  if (requests_[kChamferSupports] == 2) GetChamferSupports(supports);
  return answer;
}

long KyrFaceAnalyzerImpl::IsAChamfer(int& type, double& first, double& second) {
  type = 0;
  first = second = 0.0;
  const long answer = IsAChamfer();
  if (answer == kOk && results_[kChamfer] == 1) GetChamferOutput(type, first, second);
  return answer;
}

long KyrFaceAnalyzerImpl::IsADraft(double& angle, KyrMathDirection& direction,
                                   KyrListPtrKyrCell& neutralCells) {
  angle = 0.0;
  direction = KyrMathDirection();
  neutralCells.RemoveAll();
  const long answer = IsADraft();
  if (answer == kOk && results_[kDraft] == 1) GetDraftOutput(angle, direction, neutralCells);
  return answer;
}

// Relies on the stored direction and not on the result slot. Without a draft the angle is 0.0 but
// `direction` keeps the value the caller passed in.
long KyrFaceAnalyzerImpl::IsADraft(KyrMathDirection& direction, double& angle) {
  angle = 0.0;
  const long answer = IsADraft();
  if (answer == kOk && draftDirection_) {
    direction = KyrMathDirection(draftDirection_[0], draftDirection_[1], draftDirection_[2]);
    angle = draftAngle_;
  }
  return answer;
}

long KyrFaceAnalyzerImpl::IsADraft(KyrMathDirection& direction, double& angle,
                                   KyrListPtrKyrEdge& edges) {
  angle = 0.0;
  draftEdges_.RemoveAll();
  RequestOnce(kDraftEdges, kDraft);
  const long answer = IsADraft();
  if (answer == kOk && draftDirection_) {
    direction = KyrMathDirection(draftDirection_[0], draftDirection_[1], draftDirection_[2]);
    angle = draftAngle_;
    // The edges are added to the caller's list, which is not emptied first; entries already in it
    // stay in front.
    edges.Append(draftEdges_);
  }
  return answer;
}

long KyrFaceAnalyzerImpl::IsConical(KyrMathPoint& apex, KyrMathVector& axis, double& halfAngle,
                                    KyrMathVector* first, KyrMathVector* second, double* lowest,
                                    double* highest) {
  ClearFrame(apex, axis, first, second);
  halfAngle = 0.0;
  // The range goes through the same lending of pointers as for the cylinder, with SetConicalDatum
  // computing it from the apex.
  const long answer = RunWithAxisRange(&KyrFaceAnalyzerImpl::IsConical, lowest, highest);
  if (answer == kOk && results_[kConical] == 1)
    GetConicalOutput(apex, axis, &halfAngle, first, second);
  return answer;
}

// The form without half angle and range passes null for the angle, which the accessor skips.
long KyrFaceAnalyzerImpl::IsConical(KyrMathPoint& apex, KyrMathVector& axis, KyrMathVector* first,
                                    KyrMathVector* second) {
  ClearFrame(apex, axis, first, second);
  const long answer = IsConical();
  if (answer == kOk && results_[kConical] == 1)
    GetConicalOutput(apex, axis, nullptr, first, second);
  return answer;
}

long KyrFaceAnalyzerImpl::IsRevol(KyrMathPoint& point, KyrMathVector& axis, KyrMathVector* first,
                                  KyrMathVector* second) {
  ClearFrame(point, axis, first, second);
  const long answer = IsRevol();
  if (answer == kOk && results_[kRevolution] == 1) GetRevolOutput(point, axis, first, second);
  return answer;
}

long KyrFaceAnalyzerImpl::IsTabulatedCylinder(KyrMathVector& direction) {
  direction = KyrMathVector();
  const long answer = IsTabulatedCylinder();
  if (answer == kOk && results_[kTabulated] == 1) GetTabulatedCylinderOutput(direction);
  return answer;
}

long KyrFaceAnalyzerImpl::IsToric(KyrMathPoint& centre, KyrMathVector& axis, double& firstRadius,
                                  double& secondRadius, KyrMathVector* first,
                                  KyrMathVector* second) {
  ClearFrame(centre, axis, first, second);
  firstRadius = secondRadius = 0.0;
  const long answer = IsToric();
  if (answer == kOk && results_[kToric] == 1)
    GetTorusOutput(centre, axis, firstRadius, secondRadius, first, second);
  return answer;
}

// A yes can still come with a null group, when the datum was set without one; the kind is then the
// only information. Without a yes the kind is -1.
long KyrFaceAnalyzerImpl::IsAPatternCM(KyrCellManifoldGroup*& group, short& kind) {
  group = nullptr;
  kind = -1;
  const long answer = IsAPatternCM();
  if (answer == kOk && results_[kPattern] == 1) GetPatternOutput(group, kind);
  return answer;
}

long KyrFaceAnalyzerImpl::IsAPatternCM(KyrCellManifoldGroup*& group) {
  short kind = -1;
  return IsAPatternCM(group, kind);
}

// ---- Output accessors (nothing unless the kind's result is 1).

void KyrFaceAnalyzerImpl::GetPlanarOutput(KyrMathPoint& origin, KyrMathVector& normal,
                                          KyrMathVector* first, KyrMathVector* second) const {
  // Like the other accessors, this returns without touching its outputs unless the kind's result
  // is 1. The point, the axis and the two directions are shared by all the surface kinds, so what
  // is read here is what the last datum setter stored.
  if (results_[kPlanar] != 1) return;
  CopyTriple(origin_, origin);
  CopyTriple(axis_, normal);
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::GetCylindricalOutput(KyrMathPoint& point, KyrMathVector& axis,
                                               double& radius, KyrMathVector* first,
                                               KyrMathVector* second) const {
  if (results_[kCylindrical] != 1) return;
  CopyTriple(origin_, point);
  CopyTriple(axis_, axis);
  radius = cylinderRadius_;
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::GetConicalOutput(KyrMathPoint& apex, KyrMathVector& axis,
                                           double* halfAngle, KyrMathVector* first,
                                           KyrMathVector* second) const {
  if (results_[kConical] != 1) return;
  CopyTriple(origin_, apex);
  CopyTriple(axis_, axis);
  if (halfAngle) *halfAngle = coneHalfAngle_;
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::GetSphericalOutput(KyrMathPoint& centre, double& radius,
                                             KyrMathVector* first, KyrMathVector* second,
                                             KyrMathVector* third) const {
  if (results_[kSpherical] != 1) return;
  CopyTriple(origin_, centre);
  radius = sphereRadius_;
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
  if (third) CopyTriple(axis_, *third);
}

void KyrFaceAnalyzerImpl::GetTorusOutput(KyrMathPoint& centre, KyrMathVector& axis,
                                         double& firstRadius, double& secondRadius,
                                         KyrMathVector* first, KyrMathVector* second) const {
  if (results_[kToric] != 1) return;
  CopyTriple(origin_, centre);
  CopyTriple(axis_, axis);
  firstRadius = torusFirstRadius_;
  secondRadius = torusSecondRadius_;
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::GetRevolOutput(KyrMathPoint& point, KyrMathVector& axis,
                                         KyrMathVector* first, KyrMathVector* second) const {
  if (results_[kRevolution] != 1) return;
  CopyTriple(origin_, point);
  CopyTriple(axis_, axis);
  if (first) CopyTriple(firstDirection_, *first);
  if (second) CopyTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::GetTabulatedCylinderOutput(KyrMathVector& direction) const {
  if (results_[kTabulated] == 1) CopyTriple(axis_, direction);
}

void KyrFaceAnalyzerImpl::GetDiskOuput(KyrMathPoint& centre, double& radius) const {
  if (results_[kDisk] != 1) return;
  CopyTriple(origin_, centre);
  radius = diskRadius_;
}

void KyrFaceAnalyzerImpl::GetFilletOutput(double* radius, double* minimum, double* maximum) const {
  if (results_[kFillet] != 1) return;
  if (radius) *radius = filletRadius_;
  if (minimum) *minimum = filletMinimumRadius_;
  if (maximum) *maximum = filletMaximumRadius_;
}

void KyrFaceAnalyzerImpl::GetChamferOutput(int& type, double& first, double& second) const {
  if (results_[kChamfer] != 1) return;
  type = chamferType_;
  first = chamferFirstValue_;
  second = chamferSecondValue_;
}

void KyrFaceAnalyzerImpl::GetDraftOutput(double& angle, KyrMathDirection& direction,
                                         KyrListPtrKyrCell& cells) const {
  // The direction is tested as well because its allocation can fail after the result was set to 1.
  // The cells are added to the caller's list, which the public form has emptied beforehand.
  if (results_[kDraft] != 1 || !draftDirection_) return;
  angle = draftAngle_;
  direction = KyrMathDirection(draftDirection_[0], draftDirection_[1], draftDirection_[2]);
  cells.Append(draftCells_);
}

void KyrFaceAnalyzerImpl::GetPatternOutput(KyrCellManifoldGroup*& group, short& kind) const {
  if (results_[kPattern] != 1) return;
  // A group already in the output is kept when none is stored; only the kind is written in that
  // case.
  if (patternGroup_) group = patternGroup_;
  kind = patternKind_;
}

void KyrFaceAnalyzerImpl::GetFilletSupports(KyrListPtrKyrFace supports[2]) const {
  // The lists are emptied in every case and filled only in state 2, so supports that were stored
  // but not marked as delivered come back as empty lists.
  for (int side = 0; side < 2; ++side) {
    supports[side].RemoveAll();
    if (requests_[kFilletSupports] == 2) supports[side].Append(filletSupportFaces_[side]);
  }
}

void KyrFaceAnalyzerImpl::GetFilletSupports(KyrListPtrKyrSurface supports[2]) const {
  for (int side = 0; side < 2; ++side) {
    supports[side].RemoveAll();
    if (requests_[kFilletSupports] == 2) supports[side].Append(filletSupportSurfaces_[side]);
  }
}

void KyrFaceAnalyzerImpl::GetChamferSupports(KyrListPtrKyrFace supports[2]) const {
  for (int side = 0; side < 2; ++side) {
    supports[side].RemoveAll();
    if (requests_[kChamferSupports] == 2) supports[side].Append(chamferSupportFaces_[side]);
  }
}

// ---- Stored-result setters.

void KyrFaceAnalyzerImpl::SetPlanarDatum(const KyrMathPoint& origin, const KyrMathVector& normal,
                                         const KyrMathVector* first, const KyrMathVector* second) {
  // Storing a datum is what turns the kind's result into a yes. A null `first` or `second` leaves
  // the direction already held as it is, which holds for the other setters with optional
  // directions too.
  results_[kPlanar] = 1;
  SetTriple(origin_, origin);
  SetTriple(axis_, normal);
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::SetCylindricalDatum(const KyrMathPoint& point, const KyrMathVector& axis,
                                              double radius, const KyrMathVector* first,
                                              const KyrMathVector* second) {
  results_[kCylindrical] = 1;
  SetTriple(origin_, point);
  SetTriple(axis_, axis);
  cylinderRadius_ = radius;
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
  // Both pointers are set only during RunWithAxisRange, so a datum stored by any other query skips
  // this computation.
  if (lowestAxisParam_ && highestAxisParam_) ComputeAxisParams(point, axis);
}

void KyrFaceAnalyzerImpl::SetConicalDatum(const KyrMathPoint& apex, const KyrMathVector& axis,
                                          double halfAngle, const KyrMathVector* first,
                                          const KyrMathVector* second) {
  results_[kConical] = 1;
  SetTriple(origin_, apex);
  SetTriple(axis_, axis);
  coneHalfAngle_ = halfAngle;
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
  if (lowestAxisParam_ && highestAxisParam_) ComputeAxisParams(apex, axis);
}

void KyrFaceAnalyzerImpl::SetSphericalDatum(const KyrMathPoint& centre, double radius,
                                            const KyrMathVector* first, const KyrMathVector* second,
                                            const KyrMathVector* third) {
  results_[kSpherical] = 1;
  SetTriple(origin_, centre);
  sphereRadius_ = radius;
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
  if (third) SetTriple(axis_, *third);
}

void KyrFaceAnalyzerImpl::SetTorusDatum(const KyrMathPoint& centre, const KyrMathVector& axis,
                                        double firstRadius, double secondRadius,
                                        const KyrMathVector* first, const KyrMathVector* second) {
  results_[kToric] = 1;
  SetTriple(origin_, centre);
  SetTriple(axis_, axis);
  torusFirstRadius_ = firstRadius;
  torusSecondRadius_ = secondRadius;
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::SetRevolDatum(const KyrMathPoint& point, const KyrMathVector& axis,
                                        const KyrMathVector* first, const KyrMathVector* second) {
  results_[kRevolution] = 1;
  SetTriple(origin_, point);
  SetTriple(axis_, axis);
  if (first) SetTriple(firstDirection_, *first);
  if (second) SetTriple(secondDirection_, *second);
}

void KyrFaceAnalyzerImpl::SetTabulatedCylinderDatum(const KyrMathVector& direction) {
  results_[kTabulated] = 1;
  SetTriple(axis_, direction);
}

void KyrFaceAnalyzerImpl::SetDiskDatum(const KyrMathPoint& centre, double radius) {
  results_[kDisk] = 1;
  SetTriple(origin_, centre);
  diskRadius_ = radius;
}

// Sets the single radius only; the minimum and maximum are left alone. On a new analyzer, a radius
// of 5 makes the three-radius form return 5, 0 and 0.
void KyrFaceAnalyzerImpl::SetFilletDatum(double radius) {
  results_[kFillet] = 1;
  filletRadius_ = radius;
}

// The counterpart for a range: the single radius is left alone, so on a new analyzer 2 and 4 make
// the three-radius form return 0, 2 and 4.
void KyrFaceAnalyzerImpl::SetFilletDatum(double minimum, double maximum) {
  results_[kFillet] = 1;
  filletMinimumRadius_ = minimum;
  filletMaximumRadius_ = maximum;
}

void KyrFaceAnalyzerImpl::SetChamferDatum(int type, double first, double second) {
  results_[kChamfer] = 1;
  chamferType_ = type;
  chamferFirstValue_ = first;
  chamferSecondValue_ = second;
}

// The given cells replace the stored ones, and so do the edges when there are any; a null `edges`
// keeps the present list. `cells` must not be the stored list itself, which is emptied before it
// is read.
void KyrFaceAnalyzerImpl::SetDraftDatum(double angle, const KyrMathVector& direction,
                                        const KyrListPtrKyrCell& cells,
                                        const KyrListPtrKyrEdge* edges) {
  results_[kDraft] = 1;
  draftAngle_ = angle;
  // The old array is dropped instead of reused, so if the new allocation fails the direction is
  // null and the readers give nothing, where they would otherwise pair the new angle with the old
  // direction.
  delete[] draftDirection_;
  draftDirection_ = nullptr;
  SetTriple(draftDirection_, direction);
  draftCells_.RemoveAll();
  draftCells_.Append(cells);
  if (edges) {
    draftEdges_.RemoveAll();
    draftEdges_.Append(*edges);
  }
}

void KyrFaceAnalyzerImpl::SetPatternDatum(KyrCellManifoldGroup* group, short kind) {
  results_[kPattern] = 1;
  // A null group keeps the one stored earlier, while the kind is replaced in any case. The group
  // is only pointed to and must outlive its use here.
  if (group) patternGroup_ = group;
  patternKind_ = kind;
}

// Marks the supports as delivered at every level and whether or not they were asked for, unlike
// the fillet setters below.
void KyrFaceAnalyzerImpl::SetChamferSupports(const KyrListPtrKyrFace supports[2]) {
  for (int side = 0; side < 2; ++side) {
    chamferSupportFaces_[side].RemoveAll();
    chamferSupportFaces_[side].Append(supports[side]);
  }
  requests_[kChamferSupports] = 2;
}

// Takes the recognizer over and removes the one held before. Setting the same one again must not
// remove it, hence the comparison; null just drops the present one.
void KyrFaceAnalyzerImpl::SetSurfaceRecognizer(KyrSurfaceRecognizer* recognizer) {
  if (recognizer_ && recognizer_ != recognizer) recognizer_->Remove();
  recognizer_ = recognizer;
}

void KyrFaceAnalyzerImpl::SetFilletSupports(const KyrListPtrKyrFace supports[2]) {
  for (int side = 0; side < 2; ++side) {
    filletSupportFaces_[side].RemoveAll();
    filletSupportFaces_[side].Append(supports[side]);
  }
  // From the FD03 level on, supports that nobody asked for are stored but not marked: with the
  // request at 0 it stays at 0, and a later form with supports still resets the fillet result and
  // asks again. Below that level the request goes to 2 at once, and that later form uses the lists
  // already stored.
  const bool newer = Level("Orx_Versionning_GMTessform_FD03") >= KyrOrxVersionLevel_GMTessform_FD03;
  if (requests_[kFilletSupports] == 1 || !newer) requests_[kFilletSupports] = 2;
}

void KyrFaceAnalyzerImpl::SetFilletSupports(const KyrListPtrKyrSurface supports[2]) {
  for (int side = 0; side < 2; ++side) {
    filletSupportSurfaces_[side].RemoveAll();
    filletSupportSurfaces_[side].Append(supports[side]);
  }
  // From the FD03 level on, this setter stores the surfaces without marking them, even when they
  // were asked for; the mark then has to come from MarkFilletSupportsDelivered or from the setter
  // for faces.
  if (Level("Orx_Versionning_GMTessform_FD03") < KyrOrxVersionLevel_GMTessform_FD03)
    requests_[kFilletSupports] = 2;
}

// Applies the same rule as the setter for faces, without touching the lists. It has to follow the
// storing of the surfaces, since the forms with supports copy the lists as soon as the request is
// at 2.
void KyrFaceAnalyzerImpl::MarkFilletSupportsDelivered() {
  if (requests_[kFilletSupports] == 1 ||
      Level("Orx_Versionning_GMTessform_FD03") < KyrOrxVersionLevel_GMTessform_FD03)
    requests_[kFilletSupports] = 2;
}

// ---- Creation entries installed at start-up (four entries, one per constructor).

KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnCellManifold(KyrSoftwareConfiguration* configuration,
                                                     KyrCellManifold* manifold) {
  // Null when the memory cannot be allocated, so the result has to be tested. The nothrow form
  // covers the allocation only: an exception raised inside the constructor still reaches the
  // caller.
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, manifold);
}

KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnLiveCellManifold(KyrSoftwareConfiguration* configuration,
                                                         KyrCellManifold* manifold,
                                                         KyrLiveBody* liveBody,
                                                         unsigned char flag) {
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, manifold, liveBody, flag);
}

KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnFace(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                             unsigned char flag, KyrBody* body) {
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, face, flag, body);
}

KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnFaceWithSources(KyrSoftwareConfiguration* configuration,
                                                        KyrFace* face, KyrBody* body,
                                                        unsigned char useGeometry,
                                                        unsigned char useRecognition) {
  return new (std::nothrow)
      KyrFaceAnalyzerImpl(configuration, face, body, useGeometry, useRecognition);
}

// Hands two of the entries above to the hooks, the one on a cell manifold with a live body and the
// one on a face with a single flag.
void KyrFaceAnalyzerStartUp() {
  KyrFaceAnalyzerHooks::SetCreation(&KyrFaceAnalyzerCreateOnLiveCellManifold,
                                    &KyrFaceAnalyzerCreateOnFace);
}

namespace {
// The comma expression runs the installation while the library's static objects are initialised,
// and the constant exists only for that. The order between source files is not fixed by the
// language, so static initialisers elsewhere cannot count on the entries being there.
const bool gFaceAnalyzerInstalled = (KyrFaceAnalyzerStartUp(), true);
}  // namespace

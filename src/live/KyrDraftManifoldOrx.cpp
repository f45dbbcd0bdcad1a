/*
 * Holds the specification of a draft, that is its angles, pulling directions, neutral and
 * unaffected contexts, and carries it through copies, moves and topological operations.
 * SetDraftData fills the object and SetRemoveDraftData may follow it, because filling forgets the
 * removal data. After an operation, SelectImageCellManifolds picks the neutral element among
 * candidates, and CreateContextualImage builds the new draft and has CheckDraftValidity measure
 * its faces when the operation transformed them. Software levels and environment switches choose
 * between an older behaviour with one direction and a newer one that accepts several. Contexts are
 * told apart by their side, 0 for neutral and 1 for unaffected.
 */
#include "KyrDraftManifoldOrx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCloneManager.h"
#include "KyrContextualTie.h"
#include "KyrCrvLimits.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrDomain.h"
#include "KyrDraftSwitches.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveInputDataDraftManager.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrLiveCopyOf.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfVectors.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopRibObject.h"
#include "KyrTopTools.h"
#include "KyrTransfoManager.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilDebug.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
/// Presents KyrDraftManifold on a KyrDraftManifoldOrx.
class TIEKyrDraftManifoldKyrDraftManifoldOrx
    : public KyrContextualTie<KyrDraftManifold, KyrDraftManifoldOrx> {
 public:
  explicit TIEKyrDraftManifoldKyrDraftManifoldOrx(KyrDraftManifoldOrx* impl)
      : KyrContextualTie(impl) {}
  int GetDraftType() override { return Self()->GetDraftType(); }
  int GetNbPullingDirections() override { return Self()->GetNbPullingDirections(); }
  int GetDraftGeomMode() override { return Self()->GetDraftGeomMode(); }
  int GetPullDirBehavior() override { return Self()->GetPullDirBehavior(); }
  void DumpFaces(KyrOrxOutput& out) override { Self()->DumpFaces(out); }
  void SetDraftData(const KyrListPtrKyrCellManifold& cells,
                    const KyrListPtrKyrCellManifold& neutral,
                    const KyrListPtrKyrCellManifold& unaffected, int type, int geomMode,
                    const double direction[3], double angle, int behavior) override {
    Self()->SetDraftData(cells, neutral, unaffected, type, geomMode, direction, angle, behavior);
  }
  void AddUnaffectedContexts(const KyrListPtrKyrCellManifold& manifolds) override {
    Self()->AddUnaffectedContexts(manifolds);
  }
  void SetNeutralContexts(const KyrListPtrKyrCellManifold& manifolds) override {
    Self()->SetNeutralContexts(manifolds);
  }
  bool GetDraftAngle(double& angle) override { return Self()->GetDraftAngle(angle); }
  bool GetPullingDirection(double direction[3]) override {
    return Self()->GetPullingDirection(direction);
  }
  bool GetRemoveDraftAngle(double& angle) override { return Self()->GetRemoveDraftAngle(angle); }
  bool GetRemoveDraftPullingDirection(double direction[3]) override {
    return Self()->GetRemoveDraftPullingDirection(direction);
  }
  bool GetNeutralContexts(KyrListPtrKyrCellManifold& contexts) override {
    return Self()->GetNeutralContexts(contexts);
  }
  bool GetUnaffectedContexts(KyrListPtrKyrCellManifold& contexts) override {
    return Self()->GetUnaffectedContexts(contexts);
  }
};

// Above this number of neutral candidates the choice is left to the smooth skins they make.
constexpr int kMaxNeutralCandidates = 30;

// The image-data switch, read once: the decimal value of "KyrLiveDraftImageData", 0 unset.
int ImageDataSwitch() {
  // The value is kept in a static, so a change of the environment after the first call has no
  // effect. Text that does not begin with a number reads as 0, like an unset variable.
  static const int imageData = [] {
    const char* value = KyrGetEnv("KyrLiveDraftImageData");
    return value ? std::atoi(value) : 0;
  }();
  return imageData;
}

// The range test comes before the table is indexed, so a stored type outside 0 to 3 gives the
// fallback text and no read past the four names.
const char* TypeName(int type) {
  static const char* const kNames[] = {"KyrLiveTypeDraftNeutral", "KyrLiveTypeDraftReflect",
                                       "KyrLiveTypeDraftNeutralFitted",
                                       "KyrLiveTypeDraftReflectFitted"};
  return type >= 0 && type <= 3 ? kNames[type] : "Some problem: Need to fix";
}

// The newer draft behaviour: the draft-representation switch at 2, or the add-remove-edit level.
bool Newer(int level) {
  // Callers use this to decide whether a draft may have several pulling directions and whether the
  // removal data travel with copies and images.
  return KyrDraftRepresentationSwitch() == 2 || level >= KyrOrxVersionLevel_LiveDraft_AddRemoveEdit;
}

// A zero vector has no direction and gives the X axis, so the result has length 1 in that case as
// well. For example (0, 0, 2) gives (0, 0, 1), and (0, 0, 0) gives (1, 0, 0).
KyrMathVector Normalized(const KyrMathVector& v) {
  KyrMathVector unit = v;
  if (unit.Norm() == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
  unit.Normalize();
  return unit;
}

void Store(const KyrMathVector& v, double out[3]) {
  out[0] = v.GetX();
  out[1] = v.GetY();
  out[2] = v.GetZ();
}

KyrMathVector VectorOf(const double v[3]) { return KyrMathVector(v[0], v[1], v[2]); }

// The angle between two vectors, 0 to pi.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  // A zero vector would lead to a division by zero; the angle is then taken as 0.
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the cosine of two parallel vectors slightly beyond 1, where acos gives no
  // number, hence the clamp.
  return std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
}

// Writes the tags of the faces in parentheses, separated by blanks; a null face or one without an
// implementation shows as 0.
void DumpFacesOf(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  out << "(";
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrOrxObject* impl = faces[i] ? faces[i]->GetImpl() : nullptr;
    out << (i > 1 ? " " : "") << (impl ? impl->GetTag() : 0);
  }
  out << ")";
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrDraftManifold, KyrDraftManifoldOrx)

KYR_VQ_DEFINE_META(KyrDraftManifoldOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrDraftManifoldOrx, 0x1613406u, 557)

KyrDraftManifoldOrx::KyrDraftManifoldOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  // Binds the tie on construction; GetAsDraftManifold and the answers of Clone depend on
  // GetInterface.
  BindTieFromDictionary(MetaObject());
}

// Reset frees the raw arrays, which have no owner but this object, and empties the representation
// so that its cell manifolds no longer name this draft as their owner.
KyrDraftManifoldOrx::~KyrDraftManifoldOrx() { Reset(); }

// count_ is the bound of the direction array, so it may be cleared only after the loop. The
// pointers are set to null, which makes a second call harmless. The removal data count as part of
// the directions: dropping the flag disables them although their values stay in the members.
void KyrDraftManifoldOrx::FreeDirections() {
  for (int i = 0; directions_ && i < count_; ++i) delete[] directions_[i];
  delete[] directions_;
  delete[] angles_;
  directions_ = nullptr;
  angles_ = nullptr;
  count_ = 0;
  removeDraft_ = false;
}

// Brings the specification back to empty: arrays, representation, contexts and the three mode
// numbers. The update status is not touched.
void KyrDraftManifoldOrx::Reset() {
  FreeDirections();
  SetCellManifolds(KyrListPtrKyrCellManifold());
  SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
  type_ = geomMode_ = behavior_ = 0;
}

// Replaces the whole specification by one with a single direction. The old arrays are freed before
// the new direction is read, so `direction` must not point into this object's own storage. The
// removal data are forgotten as well, which is why SetRemoveDraftData has to come after this call.
// The direction is stored as given, while the overload below stores unit vectors.
void KyrDraftManifoldOrx::SetDraftData(const KyrListPtrKyrCellManifold& cells,
                                       const KyrListPtrKyrCellManifold& neutral,
                                       const KyrListPtrKyrCellManifold& unaffected, int type,
                                       int geomMode, const double direction[3], double angle,
                                       int behavior) {
  FreeDirections();
  count_ = 1;
  SetCellManifolds(cells);
  // The neutral contexts go first because SetNeutralContexts sets the context list as a whole,
  // while AddUnaffectedContexts appends to it. In the other order the unaffected contexts would be
  // lost.
  SetNeutralContexts(neutral);
  if (unaffected.Size() > 0) AddUnaffectedContexts(unaffected);
  angles_ = new double[1]{angle};
  directions_ = new double* [1] {
    new double[3] { direction[0], direction[1], direction[2] }
  };
  type_ = type;
  geomMode_ = geomMode;
  behavior_ = behavior;
  // The colouring comes last: GetDebugColor depends on whether the draft has contexts, and the
  // cells to colour are those of the new representation.
  SetDebugColorOnCells();
}

void KyrDraftManifoldOrx::SetDraftData(const KyrListPtrKyrCellManifold& cells,
                                       const KyrListPtrKyrCellManifold& neutral,
                                       const KyrListPtrKyrCellManifold& unaffected, int type,
                                       int geomMode, const KyrMathSetOfVectors& directions,
                                       const KyrRawColldouble& angles, int behavior) {
  // The sizes are compared before anything is freed, so a mismatch throws with the former
  // specification still in place.
  if (directions.GetNumberOfVectors() != angles.Size()) KyrVqThrowModelError(0x20002);
  FreeDirections();
  SetCellManifolds(cells);
  SetNeutralContexts(neutral);
  if (unaffected.Size() > 0) AddUnaffectedContexts(unaffected);
  const int count = angles.Size();
  angles_ = new double[static_cast<size_t>(count)];
  directions_ = new double*[static_cast<size_t>(count)];
  for (int i = 0; i < count; ++i) {
    // The incoming lists count from 1 and the arrays from 0, so angles[1] goes to angles_[0] and
    // is paired with the first vector.
    angles_[i] = angles[i + 1];
    directions_[i] = new double[3];
    Store(Normalized(directions.GetVector(i + 1)), directions_[i]);
  }
  // The count is set once the arrays are filled, so it does not announce entries that are not
  // there yet.
  count_ = count;
  type_ = type;
  geomMode_ = geomMode;
  behavior_ = behavior;
  SetDebugColorOnCells();
}

// Records the data that GetRemoveDraftAngle and GetRemoveDraftPullingDirection answer for the
// first direction. They hold until FreeDirections clears the flag, which happens with the next
// SetDraftData or Reset.
void KyrDraftManifoldOrx::SetRemoveDraftData(const double direction[3], double angle) {
  std::copy(direction, direction + 3, removeDirection_);
  removeAngle_ = angle;
  removeDraft_ = true;
}

void KyrDraftManifoldOrx::AddUnaffectedContexts(const KyrListPtrKyrCellManifold& manifolds) {
  AppendContextManifolds(1, manifolds);
}

// Builds one side 0 for each manifold and sets the context list anew, so unaffected contexts
// present before the call have to be added again afterwards.
void KyrDraftManifoldOrx::SetNeutralContexts(const KyrListPtrKyrCellManifold& manifolds) {
  KyrRawCollint sides;
  for (int i = 1; i <= manifolds.Size(); ++i) sides.Append(0);
  SetContextManifolds(sides, manifolds);
}

bool KyrDraftManifoldOrx::GetDraftAngle(double& angle) { return GetDraftAngle(1, angle); }

// `index` counts from 1. On false the argument is left as it was, and callers here rely on that by
// giving it a default first.
bool KyrDraftManifoldOrx::GetDraftAngle(int index, double& angle) {
  if (!angles_ || count_ < 1 || index < 1 || index > count_) return false;
  angle = angles_[index - 1];
  return true;
}

bool KyrDraftManifoldOrx::GetPullingDirection(double direction[3]) {
  return GetPullingDirection(1, direction);
}

bool KyrDraftManifoldOrx::GetPullingDirection(int index, double direction[3]) {
  if (!directions_ || count_ < 1 || index < 1 || index > count_ || !directions_[index - 1])
    return false;
  std::copy(directions_[index - 1], directions_[index - 1] + 3, direction);
  return true;
}

bool KyrDraftManifoldOrx::GetRemoveDraftAngle(double& angle) {
  if (!removeDraft_) return false;
  angle = removeAngle_;
  return true;
}

bool KyrDraftManifoldOrx::GetRemoveDraftPullingDirection(double direction[3]) {
  if (!removeDraft_) return false;
  std::copy(removeDirection_, removeDirection_ + 3, direction);
  return true;
}

// Index 1 answers the removal data, and only when they were set; a higher index answers the
// draft's own angle. With three directions, index 2 gives angles_[1] and index 4 gives false.
bool KyrDraftManifoldOrx::GetRemoveDraftAngle(int index, double& angle) {
  if (!angles_ || index < 1 || index > count_) return false;
  return index == 1 ? GetRemoveDraftAngle(angle) : GetDraftAngle(index, angle);
}

// Follows the same rule as the angle above, so one index yields a matching pair of angle and
// direction.
bool KyrDraftManifoldOrx::GetRemoveDraftPullingDirection(int index, double direction[3]) {
  if (!directions_ || index < 1 || index > count_) return false;
  return index == 1 ? GetRemoveDraftPullingDirection(direction)
                    : GetPullingDirection(index, direction);
}

// False means that the draft has no direction yet. True may still come with no neutral context at
// all, so CheckDraftValidity also tests the size of the list.
bool KyrDraftManifoldOrx::GetNeutralContexts(KyrListPtrKyrCellManifold& contexts) {
  if (count_ < 1) return false;
  GetContextManifoldsOfSide(0, contexts);
  return true;
}

bool KyrDraftManifoldOrx::GetUnaffectedContexts(KyrListPtrKyrCellManifold& contexts) {
  if (count_ < 1) return false;
  GetContextManifoldsOfSide(1, contexts);
  return true;
}

// The faces must make, with the first pulling direction, the complement of the draft angle.
long KyrDraftManifoldOrx::CheckDraftValidity(KyrDraftManifoldOrx* draft, KyrSoftwareConfiguration*,
                                             bool, KyrBody* body) {
  // Answers KYR_S_OK or KYR_E_FAIL for a draft that can be judged, and throws when a face, its
  // factory or its shell cannot be had. A draft without faces fails.
  if (!draft) return KYR_E_FAIL;
  KyrListPtrKyrCellManifold representation;
  draft->GetCellManifolds(representation);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(representation, faces);
  if (faces.Size() == 0) return KYR_E_FAIL;
  if (!faces[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1893));
  KyrOrxObject* first = faces[1]->GetImpl();
  KyrGeoFactory* factory = first ? first->GetFactory() : nullptr;
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1895));
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  // With the validity switch on, each normal is read in the sense the shell gives the face.
  const bool inShell = CheckValidityDraft() != 0 && body;
  KyrShell* shell = nullptr;
  if (inShell) {
    shell = KyrTopTools::GetShell(body, faces[1]);
    if (!shell) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1902));
  }
  // The defaults stay in place when the draft has no angle or direction, since the getters then
  // write nothing.
  double angle = 0.0, d[3] = {1.0, 0.0, 0.0};
  draft->GetDraftAngle(angle);
  draft->GetPullingDirection(d);
  const KyrMathVector direction = Normalized(VectorOf(d));
  bool failed = false;
  for (int i = 1; i <= faces.Size() && !failed; ++i) {
    if (!faces[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1925));
    KyrSurParam param;
    // The normal is read at one point of the face, its estimated centre; the rest of the face is
    // not sampled.
    faces[i]->EstimateCenterParam(param);
    KyrMathVector normal(1.0, 0.0, 0.0);
    faces[i]->EvalNormal(param, normal, 0);
    // The value 2 stands for a sense that was not found. If it is still there after the call, or
    // without a shell, the comparison falls back to the one without signs.
    short orientation = 2;
    if (shell) KyrTopTools::GetShell(body, faces[i], &orientation);
    if (shell && orientation != 2) {
      if (orientation == 1) normal = -normal;
      // With a known sense the sign counts. For an angle of 0.1, a normal at 1.4708 from the
      // direction gives 1.5708 - 1.4708 = 0.1 and passes, whereas a normal at 1.6708 gives -0.1,
      // differs by 0.2 and fails.
      failed = std::fabs(angle - (KyrPI / 2.0 - AngleBetween(normal, direction))) >= tolerance;
    } else {
      // Without a sense the normal may point either way, so absolute values are compared: for an
      // angle of 0.1, normals at 1.4708 and at 1.6708 from the direction both pass.
      failed = std::fabs(std::fabs(angle) -
                         std::fabs(AngleBetween(direction, normal) - KyrPI / 2.0)) >= tolerance;
    }
  }
  KyrListPtrKyrCellManifold neutral;
  // A draft needs a neutral element, so faces that make the right angle are not enough when there
  // is no neutral context.
  if (!draft->GetNeutralContexts(neutral) || neutral.Size() == 0) return KYR_E_FAIL;
  return failed ? KYR_E_FAIL : KYR_S_OK;
}

long KyrDraftManifoldOrx::ComputeDraftDataFromFaces(KyrLiveBody* liveBody,
                                                    const KyrListPtrKyrCellManifold& images,
                                                    double* direction, double& angle,
                                                    KyrDeclarativeManifoldAgent* agent) {
  // The faces are analysed only with the draft-representation switch at 2 and the image-data
  // switch set; in other cases the caller gets KYR_E_FAIL and its arguments are untouched.
  if (KyrDraftRepresentationSwitch() != 2 || ImageDataSwitch() == 0) return KYR_E_FAIL;
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!manager) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // The first face that the analyzer sees as a draft gives the direction and the angle.
  long result = KYR_E_FAIL;
  bool answered = false;
  KyrGeoFactory* factory = nullptr;
  KyrMathDirection found(1.0, 0.0, 0.0);
  double foundAngle = 0.0;
  for (int i = 1; i <= images.Size() && !answered; ++i) {
    KyrListPtrKyrCell cells;
    if (images[i]) images[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size() && !answered; ++j) {
      KyrFace* face = KyrTopRibObject::ConvertToFace(cells[j]);
      if (!face) continue;
      // The factory serves only to find the angle tolerance below, and the first face that can
      // give one is enough.
      if (!factory)
        if (KyrOrxObject* impl = face->GetImpl()) factory = impl->GetFactory();
      std::unique_ptr<KyrFaceAnalyzer> analyzer(
          KyrCreateFaceAnalyzer(configuration, face, 1, body));
      if (!analyzer) continue;
      KyrListPtrKyrCell neutral;
      const long answer = analyzer->IsADraft(foundAngle, found, neutral);
      // These two answers mean that the face tells nothing about a draft, so the search goes on
      // with the next one. Another answer ends both loops and becomes the result.
      if (answer == 1 || answer == KYR_E_FAIL) continue;
      result = answer;
      answered = true;
    }
  }
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  // An angle below the tolerance cannot be told from no draft and counts as a failure. The outputs
  // are written only after this test, so the caller's values survive a failure.
  if (!answered || std::fabs(foundAngle) < tolerance.GetAngleTolerance()) return KYR_E_FAIL;
  if (direction) {
    direction[0] = found.GetX();
    direction[1] = found.GetY();
    direction[2] = found.GetZ();
  }
  angle = foundAngle;
  return result;
}

int KyrDraftManifoldOrx::ComputeCharacteristicPoint(KyrSoftwareConfiguration* configuration,
                                                    KyrBody* body, KyrFace* face,
                                                    KyrMathPoint& point) {
  // Answers 0 when `point` was set and 1 when no point could be found. The way is to start at the
  // centre of the face, follow its slope along a line and take the point where the line meets a
  // neutral face.
  if (!configuration || !body || !face) return 1;
  KyrSurParam param;
  face->EstimateCenterParam(param);
  KyrSurface* surface = face->GetSurface();
  if (!surface) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1654));
  const KyrMathPoint q = surface->EvalPoint(param);
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (!underlying) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1662));
  // The slope: the way down the face towards its neutral element.
  KyrMathVector slope;
  if (underlying->IsATypeOf(0x6100004u)) {
    // For a surface of this type the slope is the step from the centre to the point with the same
    // U and V = 0.
    slope = surface->EvalPoint(KyrSurParam(param.GetU(), 0.0)) - q;
  } else {
    KyrMathVector normal(1.0, 0.0, 0.0);
    face->EvalNormal(param, normal, 0);
    KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrTopology* bounded[2] = {nullptr, nullptr};
    KyrDomain* shells[2] = {nullptr, nullptr};
    short orientations[2] = {0, 0};
    const int count =
        vq ? vq->GetBoundedTopObjects(body, bounded, orientations, 2, shells, nullptr) : 0;
    // Looks for the first bounded object that lies in a shell, because the orientation at that
    // position tells the sense of the face there. At most two objects are asked for, which is the
    // size of the arrays.
    int shell = 0;
    while (shell < count && !dynamic_cast<KyrShell*>(shells[shell])) ++shell;
    if (shell >= count) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1688));
    if (orientations[shell] == 1) normal = normal * -1.0;
    double pulling[3] = {0.0, 0.0, 0.0};
    if (!GetPullingDirection(pulling)) return 1;
    // The product lies in the face and across the pulling direction; a second product with the
    // normal then turns it along the slope. With normal (1, 0, 0) and pulling (0, 0, 1) it is (0,
    // -1, 0), and the slope becomes (0, 0, 1). A normal parallel to the pulling direction gives a
    // zero product, which Normalized replaces by the X axis.
    KyrMathVector across = normal ^ VectorOf(pulling);
    across = Normalized(across);
    slope = across ^ normal;
  }
  KyrOrxObject* faceImpl = face->GetImpl();
  KyrGeoFactory* factory = faceImpl ? faceImpl->GetFactory() : nullptr;
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1705));
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrToleranceError(tolerance);
  const double r = tolerance.GetResolution();
  const double length = slope.Norm();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // A slope shorter than the resolution, beyond a small relative margin, has no usable direction,
  // so the method stops before normalising it. For a resolution of 0.001 and a far smaller
  // epsilon, a length of 0 stops here and a length of 1 goes on.
  if (length - r < -(std::max(std::fabs(r), length) + 1.0) * epsilon) return 1;
  slope.Normalize();
  // The line is made in the factory only for the intersections and is removed again once the loop
  // is over.
  KyrLine* line = factory->CreateLine(q, KyrMathDirection(slope));
  if (!line) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1713));
  KyrListPtrKyrCellManifold neutral;
  GetNeutralContexts(neutral);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(neutral, faces);
  bool found = false;
  for (int i = 1; i <= faces.Size() && !found; ++i) {
    if (!faces[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1730));
    KyrPoint* hit = ComputeIntersectionPoint(factory, configuration, faces[i], line, underlying);
    if (!hit) continue;
    // The coordinates are copied before the point is removed from the factory. The first neutral
    // face that is hit settles the result, so the order of the contexts matters.
    point = hit->GetMathPoint();
    factory->Remove(hit);
    found = true;
  }
  factory->Remove(line);
  return found ? 0 : 1;
}

KyrPoint* KyrDraftManifoldOrx::ComputeIntersectionPoint(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrFace* face, KyrLine* line,
                                                        KyrSurface* surface) {
  // A null answer means no intersection; the caller then tries its next face.
  if (!factory || !line || !surface || !face) return nullptr;
  KyrSurface* support = face->GetSurface();
  if (!support) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1759));
  const KyrSurLimits* faceLimits = face->Get2DBoundingBox();
  KyrCrvLimits lineLimits;
  line->GetLimits(lineLimits);
  // The configuration reaches the intersection operator only from this level on; below it the
  // operator gets null.
  const bool withConfiguration =
      ConfigurationLevel(configuration, "KyrDraftManifoldOrx::ComputeIntersectionPoint") >=
      KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4;
  return KyrTopGuardedWork(static_cast<KyrPoint*>(nullptr), [&]() -> KyrPoint* {
    KyrIntersectionCrvSur* op = KyrCreateIntersection(
        factory, withConfiguration ? configuration : nullptr, line, support, 1);
    if (!op) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1779));
    // Removes the operator on the way out of the scope, whether by one of the returns or by an
    // exception.
    struct Release {
      KyrIntersectionCrvSur* op;
      ~Release() { op->Remove(); }
    } release{op};
    // The limits of the face and of the line have to be set before Run. They come from the box of
    // the face in surface parameters, not from its outline.
    if (faceLimits) op->SetLimits(*faceLimits);
    op->SetLimits(lineLimits);
    op->Run();
    std::vector<KyrMathPoint> hits;
    op->BeginningPoint();
    while (op->NextPoint()) hits.push_back(support->EvalPoint(op->GetSurParam()));
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return factory->CreateCartesianPoint(hits[0]);
    // Several: the one nearest the face's box, a later one only when clearly nearer.
    const KyrMathBox* box = face->Get3DBoundingBox();
    const double r = factory->GetTolerance().GetResolution();
    const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    // The distance from a point to the face's box, 0 inside it. On an axis where the box goes from
    // 0 to 10, the gap is 3 for 13, 2 for -2 and 0 for 5. Without a usable box the distances are
    // all 0 and the first hit is kept.
    const auto fromBox = [&](const KyrMathPoint& p) {
      if (!box || box->IsEmpty()) return 0.0;
      const auto gap = [](double v, double low, double high) {
        return v < low ? low - v : (v > high ? v - high : 0.0);
      };
      const double dx = gap(p.GetX(), box->GetLow().GetX(), box->GetHigh().GetX());
      const double dy = gap(p.GetY(), box->GetLow().GetY(), box->GetHigh().GetY());
      const double dz = gap(p.GetZ(), box->GetLow().GetZ(), box->GetHigh().GetZ());
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    std::vector<KyrPoint*> made;
    for (const KyrMathPoint& hit : hits) {
      KyrPoint* created = factory->CreateCartesianPoint(hit);
      if (!created) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1797));
      made.push_back(created);
    }
    size_t best = 0;
    double bestDistance = fromBox(hits[0]);
    for (size_t i = 1; i < hits.size(); ++i) {
      const double d = fromBox(hits[i]);
      // The margin of resolution plus relative epsilon lets the earlier hit win when two are
      // practically equal. With distances 5, 3 and 3, the second hit replaces the first and the
      // third does not replace the second.
      if (bestDistance - d > std::max(std::fabs(d), std::fabs(bestDistance)) * epsilon + r) {
        best = i;
        bestDistance = d;
      }
    }
    // The points that were not chosen are removed from the factory. The one returned is left to
    // the caller, and ComputeCharacteristicPoint removes it after reading it.
    for (size_t i = 0; i < made.size(); ++i)
      if (i != best) factory->Remove(made[i]);
    return made[best];
  });
}

KyrDraftManifold* KyrDraftManifoldOrx::GetAsDraftManifold() {
  return dynamic_cast<KyrDraftManifold*>(GetInterface());
}

// A draft without contexts has the same red as the base class. Otherwise three project levels give
// the colour, divided by 16: a level of 144 gives 9. Row 32 also acts as the switch, since at 0
// the fixed colour (9, 6, 6) is used whatever rows 33 and 34 say.
void KyrDraftManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  KyrRawCollint distinct;
  GetDistinctContextSides(distinct);
  if (distinct.Size() == 0) {
    red = 15;
    green = blue = 0;
    return;
  }
  const auto level = [](int row) {
    return GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(row));
  };
  if (level(32) != 0) {
    red = level(32) >> 4;
    green = level(33) >> 4;
    blue = level(34) >> 4;
  } else {
    red = 9;
    green = blue = 6;
  }
}

long KyrDraftManifoldOrx::GetManifoldParameters(KyrTopData* topData,
                                                KyrListPtrKyrManifoldParameter& parameters) {
  if (!topData) return KYR_E_FAIL;
  const int level = ConfigurationLevel(topData->GetSoftwareConfiguration(), "CloneAndMove3D");
  // The older behaviour wants exactly one direction. The newer one accepts several, but the
  // parameters below describe the first of them only.
  if (count_ != 1 && !(Newer(level) && count_ >= 1)) return KYR_E_FAIL;
  if (!angles_ || !directions_) return KYR_E_FAIL;
  KyrManifold* owner = GetDeclarativeInterface();
  const double* d = directions_[0];
  auto* angle = new (std::nothrow) KyrManifoldValue(owner, 33, angles_[0], 1, true, true);
  auto* direction = d ? new (std::nothrow) KyrManifoldVector(
                            owner, 34, KyrMathVector(d[0], d[1], d[2]), 1, true, true)
                      : nullptr;
  auto* flag = new (std::nothrow) KyrManifoldBooleanValue(owner, 32, false, 1, true, true);
  // The three parameters are given together or not at all. If one cannot be made, those that exist
  // are released, and the caller's list has not been touched yet.
  if (!angle || !direction || !flag) {
    if (angle) angle->Release();
    if (direction) direction->Release();
    if (flag) flag->Release();
    return KYR_E_FAIL;
  }
  parameters.Append(angle);
  parameters.Append(direction);
  parameters.Append(flag);
  return KYR_S_OK;
}

// Offers the first angle as the only parameter, and fails without changing the list when the draft
// has no data.
long KyrDraftManifoldOrx::GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) {
  double angle = 0.0;
  if (!GetDraftAngle(angle)) return KYR_E_FAIL;
  KyrManifoldParamId* parameter = KyrCreateDoubleManifoldParam(33, 1, angle);
  if (!parameter) return KYR_E_FAIL;
  parameters.Append(parameter);
  return KYR_S_OK;
}

void* KyrDraftManifoldOrx::CreateUXDRepImpl() {
  // The conversion to the base type comes before the one to void*, so a receiver has to cast the
  // pointer back to KyrGMLiveUXDRepOpeImpl and to no other type.
  return static_cast<KyrGMLiveUXDRepOpeImpl*>(new KyrGMLiveUXDRepDraftImpl);
}

// The image of the draft in the result of an operation: its pulling directions and angles moved
// by the operation's transformation, kept through an offset, or read again on the image faces;
// an image whose faces no longer make the angle after a transformation is lost (or kept marked
// when the validity switch asks for it), with a warning to the operation.
KyrDeclarativeManifold* KyrDraftManifoldOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint& sides,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrFace& faces) {
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!agent || !manager) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  const bool newer = Newer(ConfigurationLevel(configuration, "CreateContextualImageDM"));
  // The number of directions must suit the behaviour in force. Sides and contexts are paired by
  // position, so lists of different sizes cannot be read together.
  if ((newer ? count_ < 1 : count_ != 1) || sides.Size() != contexts.Size()) return nullptr;
  KyrGMLiveInputDataDraftManager inputData(manager, GetAsDraftManifold(), images);
  const bool transformed = inputData.HasTransformation();

  double newDirection[3] = {1.0, 0.0, 0.0}, newAngle = 0.0;
  // The new data live in one of two places: the single pair newDirection and newAngle, or these
  // vectors, which the newer behaviour fills. The sign change and SetDraftData further down both
  // have to look at the place that was filled.
  std::vector<std::unique_ptr<double[]>> newDirections;
  std::vector<double> newAngles;
  double removeDirection[3] = {1.0, 0.0, 0.0}, removeAngle = 0.0;
  const auto keepFirst = [&] {
    for (int k = 0; k < 3; ++k) newDirection[k] = directions_[0][k];
    newAngle = angles_[0];
  };
  // The data as they stand, every direction with the newer behaviour.
  const auto keepAll = [&] {
    if (!newer) {
      keepFirst();
      return;
    }
    for (int i = 0; i < count_; ++i) {
      newDirections.emplace_back(
          new double[3]{directions_[i][0], directions_[i][1], directions_[i][2]});
      newAngles.push_back(angles_[i]);
    }
    for (int k = 0; k < 3; ++k) removeDirection[k] = removeDirection_[k];
    removeAngle = removeAngle_;
  };
  // With the image-data switch set, one pair is worked out. A transformation moves it, an offset
  // or a shared support surface keeps it, and otherwise it is read from the image faces; if they
  // show no draft, there is no image.
  if (ImageDataSwitch() != 0) {
    if (transformed) {
      inputData.GetNewValues(directions_[0], angles_[0], newDirection, newAngle);
    } else if (inputData.GetIsOffset() || SharesSupportWith(images)) {
      keepFirst();
    } else if (ComputeDraftDataFromFaces(liveBody, images, newDirection, newAngle, agent) !=
               KYR_S_OK) {
      return nullptr;
    }
  } else if (transformed) {
    // The answers of GetNewValues are not tested: its values are those of the image anyway.
    if (newer) {
      for (int i = 0; i < count_; ++i) {
        std::unique_ptr<double[]> moved(new double[3]{1.0, 0.0, 0.0});
        double angle = 0.0;
        // The moved direction belongs to a unique_ptr from the start, so it is freed on whichever
        // path the method is left.
        inputData.GetNewValues(directions_[i], angles_[i], moved.get(), angle);
        newDirections.push_back(std::move(moved));
        newAngles.push_back(angle);
      }
      inputData.GetNewValues(removeDirection_, removeAngle_, removeDirection, removeAngle);
    } else {
      inputData.GetNewValues(directions_[0], angles_[0], newDirection, newAngle);
    }
  } else if (inputData.GetIsOffset()) {
    // An offset leaves pulling directions and angles as they are, so they are taken over without a
    // look at the faces.
    keepAll();
  } else if (ComputeDraftDataFromFaces(liveBody, images, newDirection, newAngle, agent) !=
             KYR_S_OK) {
    // With the image-data switch at 0, ComputeDraftDataFromFaces answers KYR_E_FAIL, so this test
    // decides: the data are kept when an image face still lies on a surface of this draft, and
    // otherwise no image is made.
    if (!SharesSupportWith(images)) return nullptr;
    keepAll();
  }

  if (ComplementaryDraftShell() != 0) {
    // The angle changes sign when the image faces turned against their shell.
    KyrListPtrKyrCellManifold own;
    GetCellManifolds(own);
    KyrListPtrKyrFace representation, imageFaces;
    KyrGMTessformUtilities::GetFaces(own, representation);
    KyrGMTessformUtilities::GetFaces(images, imageFaces);
    KyrBody* oldBody = nullptr;
    const int inputs = manager ? manager->GetNbOfInputBodies() : 0;
    // Searches the input bodies for the one in which this very draft owns the first face of the
    // representation. It is the old state against which the sense of the image faces is compared.
    // An empty representation skips the search, since it has no first face.
    for (int i = 1; i <= inputs && !oldBody && representation.Size() > 0; ++i) {
      KyrBody* input = manager->GetInputBody(i);
      KyrLiveBody* inputLive = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
      KyrDeclarativeManifold* owner =
          inputLive ? KyrGMTessformUtilities::GetDeclManifold(representation[1], inputLive)
                    : nullptr;
      if (owner && owner->GetAsDraftManifold() == GetAsDraftManifold()) oldBody = input;
    }
    KyrBody* newBody = liveBody ? liveBody->GetBody() : nullptr;
    // The sign is looked at only when both the old and the new body are known. A turn changes, for
    // example, 0.1 into -0.1.
    if (oldBody && newBody &&
        KyrGMTessformUtilities::ChangeDraftAngleSignIfRequired(oldBody, newBody, representation,
                                                               imageFaces)) {
      if (!newAngles.empty())
        newAngles[0] = -newAngles[0];
      else
        newAngle = -newAngle;
    }
  }

  KyrDraftManifold* created = liveBody ? liveBody->CreateDraftManifold() : nullptr;
  if (!created) return nullptr;
  KyrListPtrKyrCellManifold neutral, unaffected;
  // Splits the contexts by side for SetDraftData; a context with another side goes into neither
  // list at this point.
  for (int i = 1; i <= contexts.Size(); ++i) {
    if (sides[i] == 0) neutral.Append(contexts[i]);
    if (sides[i] == 1) unaffected.Append(contexts[i]);
  }
  const bool collected = newer && !newDirections.empty() && !newAngles.empty();
  created->SetDraftData(images, neutral, unaffected, type_, geomMode_,
                        collected ? newDirections[0].get() : newDirection,
                        collected ? newAngles[0] : newAngle, 0);
  // The live body returns an interface, and the steps below need the implementation. The number is
  // the type given for this class in KYR_LIVE_DEFINE_CONCRETE.
  auto* image = dynamic_cast<KyrDraftManifoldOrx*>(created->CastToImplementation(0x1613406u));
  if (!image) return nullptr;
  // This has to follow SetDraftData, which clears the removal flag of the image.
  if (newer && removeDraft_) image->SetRemoveDraftData(removeDirection, removeAngle);
  newDirections.clear();
  // SetDraftData has put the neutral contexts before the unaffected ones. Setting the lists again
  // restores the order of the arguments: sides 1, 0 would otherwise stay as 0, 1.
  image->SetContextManifolds(sides, contexts);

  bool allFaces = false;
  if (faces.Size() > 0) {
    KyrListPtrKyrFace imageFaces;
    KyrGMTessformUtilities::GetFaces(images, imageFaces);
    allFaces = KyrGMTessformUtilities::AreAllFacesContainedInList(imageFaces, faces);
  }
  KyrBody* body = liveBody->GetBody();
  if (!body) return nullptr;
  KyrDeclarativeManifold* answer = created;
  // The faces are measured only after a transformation; images from other operations are accepted
  // with the data found above.
  if (transformed && CheckDraftValidity(image, configuration, allFaces, body) != KYR_S_OK) {
    // A negative status makes IsUpToDate false, which marks the draft if it is kept. With the
    // validity switch at 0 it is removed from the live body instead, and null is returned.
    image->SetUpdateStatus(-3);
    if (CheckValidityDraft() == 0) {
      liveBody->Remove(static_cast<KyrDeclarativeManifold*>(created));
      answer = nullptr;
    }
  } else {
    image->SetDebugColorOnCells();
  }
  // The warning is for a draft that was made and then dropped by the check; the earlier returns of
  // null give none. It carries the cells of the images, so that the lost feature can be located.
  if (!answer && GetWeekVersioning("IR_792532_DraftLostWarning", 38, true)) {
    KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
    if (infra) {
      KyrListPtrKyrCell lostCells;
      for (int i = 1; i <= images.Size(); ++i)
        if (images[i]) images[i]->GetCells(lostCells);
      KyrCellManifoldsManagerImpl* impl = manager->GetCMManagerImpl();
      infra->SetLastWarning(impl ? impl->GetOperator() : nullptr,
                            "TopOpInWarningRedoFeatureLost_WNG_8807", &lostCells,
                            "KyrTopologicalOperators");
    }
  }
  return answer;
}

bool KyrDraftManifoldOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsDraftManifold);
}

// The numbers must be equal, while angles and directions are compared within the angle tolerance
// of the factory; the tolerance argument is not read. Contexts and removal data play no part in
// this comparison.
bool KyrDraftManifoldOrx::HasSameSpecification(KyrContextualManifold* other, double) {
  KyrDraftManifold* draft = other ? other->GetAsDraftManifold() : nullptr;
  auto* impl =
      draft ? dynamic_cast<KyrDraftManifoldOrx*>(draft->CastToImplementation(0x1613406u)) : nullptr;
  if (!impl) return false;
  if (impl->type_ != type_ || impl->geomMode_ != geomMode_ || impl->count_ != count_ ||
      impl->behavior_ != behavior_)
    return false;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return false;
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  for (int i = 1; i <= count_; ++i) {
    double a = 0.0, b = 0.0, da[3] = {1, 0, 0}, db[3] = {1, 0, 0};
    GetDraftAngle(i, a);
    impl->GetDraftAngle(i, b);
    GetPullingDirection(i, da);
    impl->GetPullingDirection(i, db);
    const KyrMathVector u = VectorOf(da), v = VectorOf(db);
    // Directions are compared pair by pair, so the same ones in another order count as different.
    // The dot product turns down opposite and perpendicular vectors, and zero vectors too, for
    // which AngleBetween would answer 0.
    if (!(std::fabs(a - b) < tolerance) || !(u.Dot(v) > 0.0) || AngleBetween(u, v) > tolerance)
      return false;
  }
  return true;
}

// The neutral context among the candidate images: the agent utilities choose among a few; of
// many, the candidates connected to the drafted faces must make one smooth skin.
void KyrDraftManifoldOrx::SelectImageCellManifolds(KyrLiveBody* liveBody,
                                                   KyrDeclarativeManifoldCarrierBase* agent,
                                                   const KyrListPtrKyrCellManifold& contextImages,
                                                   const KyrListPtrKyrCellManifold& images,
                                                   KyrListPtrKyrCellManifold& result) {
  // The result is emptied before the candidates are read, so it must not be the same list as
  // `contextImages`.
  result.RemoveAll();
  // With no candidate or a single one there is nothing to choose, and the list is handed back as
  // it is.
  if (contextImages.Size() < 2) {
    for (int i = 1; i <= contextImages.Size(); ++i) result.Append(contextImages[i]);
    return;
  }
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (contextImages.Size() <= kMaxNeutralCandidates) {
    if (!configuration || !body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 873));
    KyrListPtrKyrFace references, candidates, chosen;
    KyrGMTessformUtilities::GetFaces(images, references);
    KyrGMTessformUtilities::GetFaces(contextImages, candidates);
    std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
        KyrCreateCellManifoldAgentUtilitiesBridge());
    if (!bridge) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 886));
    // Only an answer of 0 brings a choice; otherwise the result stays empty, which tells the
    // caller that no neutral element was found.
    if (bridge->ChooseFaces(body, configuration, references, candidates, chosen) == 0) {
      for (KyrFace* face : chosen) {
        KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr;
        // Several chosen faces can belong to one cell manifold, so a manifold already in the list
        // is not added again.
        if (manifold && result.Locate(manifold) == 0) result.Append(manifold);
      }
    }
    return;
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " ** WARNING : DraftManifold ** : Neutral Candidate > " << kMaxNeutralCandidates
      << " cell manifolds !\n";
  KyrtfoUtilDebug::DumpList(out, images, "DraftCM");
  KyrListPtrKyrCellManifold kept;
  KyrGMTessformUtilities::GetConnectedCellManifolds(contextImages, images, kept);
  // If no candidate touches the drafted faces, the whole list goes on to the skin test.
  if (kept.Size() == 0) kept = contextImages;
  if (kept.Size() < 2) {
    result = kept;
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  if (!configuration || !factory || !body)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 916));
  KyrListPtrListPOfKyrCellManifold skins;
  KyrGMTessformUtilities::GetSmoothSkins(configuration, factory, kept, body, skins);
  // Exactly one skin is accepted. If 40 candidates leave 12 connected ones that form one skin,
  // that skin is the result; if they form two skins, the choice is open and the result stays
  // empty, with a message in the output.
  if (skins.Size() == 1 && skins[1]) {
    result = *skins[1];
  } else {
    out << " ** DraftManifold **  : Neutral Context CellManifolds not found !\n";
    KyrtfoUtilDebug::DumpList(out, images, "DraftRep");
  }
  // The skin lists belong to this method and are deleted here, after the chosen one has been
  // copied into the result.
  for (KyrListPtrKyrCellManifold* skin : skins) delete skin;
}

bool KyrDraftManifoldOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                              const KyrRawCollint& sides,
                                              KyrListPtrKyrCellManifold& chosenContexts,
                                              KyrRawCollint& chosenSides) {
  return ChooseAllContexts(contexts, sides, chosenContexts, chosenSides);
}

// Copies the specification into a new object of `target`, without contexts, which the callers add
// through CopyContextsTo. The removal data are copied only with the newer behaviour.
KyrDraftManifoldOrx* KyrDraftManifoldOrx::CreateCopy(KyrGeoFactory* target, bool newer) {
  auto* copy = KyrNewOfSameType<KyrDraftManifoldOrx>(*this, target);
  if (!copy) return nullptr;
  copy->type_ = type_;
  copy->geomMode_ = geomMode_;
  copy->behavior_ = behavior_;
  if (newer) {
    copy->removeDraft_ = removeDraft_;
    std::copy(removeDirection_, removeDirection_ + 3, copy->removeDirection_);
    copy->removeAngle_ = removeAngle_;
  }
  if (count_ > 0 && angles_ && directions_) {
    // The copy gets arrays of its own, since either object deletes its arrays in FreeDirections;
    // sharing them would free them twice.
    copy->angles_ = new double[static_cast<size_t>(count_)];
    copy->directions_ = new double*[static_cast<size_t>(count_)];
    for (int i = 0; i < count_; ++i) {
      copy->angles_[i] = angles_[i];
      copy->directions_[i] = new double[3];
      std::copy(directions_[i], directions_[i] + 3, copy->directions_[i]);
    }
    copy->count_ = count_;
  }
  return copy;
}

KyrIOrxObject* KyrDraftManifoldOrx::Clone(KyrCloneManager& manager) {
  // When the cell manifolds are their own images, the draft stands for its clone and no object is
  // made.
  if (IsClonedOntoItself(manager)) return GetInterface();
  const int level = ConfigurationLevel(manager.GetSoftwareConfiguration(), "Clone");
  KyrDraftManifoldOrx* copy = CreateCopy(manager.GetTargetFactory(), Newer(level));
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  return copy->GetInterface();
}

void KyrDraftManifoldOrx::Move3D(KyrTransfoManager& manager) {
  const int level = ConfigurationLevel(manager.GetSoftwareConfiguration(), "CloneAndMove3D");
  const KyrMathTransformation* transformation = manager.GetMathTransformation();
  // The test comes before any change, so a draft that cannot be moved throws while still intact.
  // CloneAndMove3D answers the same case with a datum manifold instead.
  if (!transformation || !manager.IsSimilitude()) KyrVqThrowModelError(0x20001);
  CopyContextsTo(manager, this);
  // The directions follow the model only with behaviour 0; with another value they stay as they
  // are in space, and the contexts alone are brought up to date.
  if (behavior_ != 0) return;
  // Normalising takes the scale out again: with a scale of 2, (0, 0, 1) becomes (0, 0, 2) and is
  // stored as (0, 0, 1). The angles need no change, because a similitude keeps them.
  for (int i = 0; directions_ && i < count_; ++i)
    if (directions_[i])
      Store(Normalized(*transformation * VectorOf(directions_[i])), directions_[i]);
  if (Newer(level))
    Store(Normalized(*transformation * VectorOf(removeDirection_)), removeDirection_);
}

KyrIOrxObject* KyrDraftManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  const int level = ConfigurationLevel(manager.GetSoftwareConfiguration(), "CloneAndMove3D");
  const KyrMathTransformation* transformation = manager.GetMathTransformation();
  // A transformation that is no similitude changes angles, so the draft cannot survive it and is
  // replaced by a datum manifold.
  if (!transformation || !manager.IsSimilitude()) return CreateTransformedDatum(manager);
  KyrDraftManifoldOrx* copy = CreateCopy(manager.GetTargetFactory(), Newer(level));
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  if (behavior_ == 0)
    for (int i = 0; copy->directions_ && i < copy->count_; ++i)
      Store(Normalized(*transformation * VectorOf(copy->directions_[i])), copy->directions_[i]);
  return copy->GetInterface();
}

void KyrDraftManifoldOrx::DumpFaces(KyrOrxOutput& out) {
  KyrListPtrKyrCellManifold neutral, unaffected, representation;
  GetContextManifoldsOfSide(0, neutral);
  GetContextManifoldsOfSide(1, unaffected);
  GetCellManifolds(representation);
  KyrRawCollint sides;
  GetContextSides(sides);
  out << " Context Faces ";
  DumpFacesOf(out, neutral);
  out << " with type (";
  // The sides are written in the order of the contexts, so the position of a number tells which
  // context it belongs to.
  for (int i = 1; i <= sides.Size(); ++i) out << (i > 1 ? " " : "") << sides[i];
  out << ")";
  if (sides.Size() > 1) {
    out << "\n UnAffected Faces to Draft ";
    DumpFacesOf(out, unaffected);
    out << "\n";
  }
  out << " " << IsA() << "_" << GetTag() << " Rep Faces = ";
  DumpFacesOf(out, representation);
  out << "\n";
}

void KyrDraftManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << "Neutral Element = Context 0\n";
  out << "UnAffected Faces to Draft = Context 1\n";
  KyrContextualManifoldOrx::Dump(out);
  // DumpFaces is not const because the interface declares it so; it only reads the draft, so the
  // cast changes nothing.
  auto* self = const_cast<KyrDraftManifoldOrx*>(this);
  self->DumpFaces(out);
  out << "LiveDraftType  = " << type_ << ":" << TypeName(type_);
  out << "\nLiveDraftGeomMode  = " << geomMode_;
  out << "\nPullDirBehavior  = " << behavior_;
  out << "\nNb Pulling dir = " << count_ << "\n";
  out << "Angle     <-->     Pulling Dir \n";
  // Writes one line for each direction with the angle in both units, for example 0.1 rad as about
  // 5.73 deg. The arrays are tested first, because an empty draft has none.
  for (int i = 0; angles_ && directions_ && i < count_; ++i)
    out << angles_[i] << " rad "
        << "/ " << angles_[i] * 180.0 / KyrPI << " deg"
        << " <--> (" << directions_[i][0] << ", " << directions_[i][1] << ", " << directions_[i][2]
        << ")\n";
  out << "RemoveDraft Data for 1st Direction : " << (removeDraft_ ? "Available" : "Not-Available")
      << "\n";
  if (removeDraft_)
    out << "RemoveDraftAngle     <-->     RemoveDraft Pulling Dir \n"
        << removeAngle_ << " rad "
        << "/ " << removeAngle_ * 180.0 / KyrPI << " deg"
        << " <--> (" << removeDirection_[0] << ", " << removeDirection_[1] << ", "
        << removeDirection_[2] << ")\n";
  out << "\n";
}

// The draft's own data go first, while the base part is still whole, and the base class then
// clears the rest.
void KyrDraftManifoldOrx::Clear() {
  Reset();
  KyrContextualManifoldOrx::Clear();
}

/*
 * Keeps the value, kinds, contexts and local specifications of one fillet bone, and presents them
 * to callers through a tie that forwards each interface call to the implementation. A constant
 * bone has its value in `radius_`; a variable one is described by local specifications, which are
 * not stored here but looked up by their owner. Because GetRadius throws once the bone owns such a
 * specification, code that may meet a variable bone looks at the specifications first or reads
 * `radius_` directly. Joint queries start from the cells connected to the representation, and the
 * copying operations share CreateCopy and then carry over contexts and specifications themselves.
 */
#include "KyrBoneFilletOrx.h"

#include <cmath>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrContextualTie.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveCopyOf.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrManifoldParamOrx.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
/// Presents KyrBoneFillet on a KyrBoneFilletOrx; its Init checks its input, and the kinds and
/// the shape parameter are read and written on the fields.
class TIEKyrBoneFilletKyrBoneFilletOrx : public KyrContextualTie<KyrBoneFillet, KyrBoneFilletOrx> {
 public:
  explicit TIEKyrBoneFilletKyrBoneFilletOrx(KyrBoneFilletOrx* impl) : KyrContextualTie(impl) {}
  void GetContexts(KyrListPtrKyrCellManifold contexts[2]) override {
    Self()->GetContexts(contexts);
  }
  void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold contexts[2],
            double radius) override {
    // The interface entry asks for the check, so an empty `cells` throws 0x20009 here, whereas
    // Reset passes false to empty the bone through the same Init.
    Self()->Init(cells, contexts, radius, true);
  }
  void AddLocalSpec(KyrManifoldLocalSpec* spec) override { Self()->AddLocalSpec(spec); }
  KyrManifoldLocalRadius* CreateLocalRadius(KyrHVertex* location, double radius, double* angle,
                                            unsigned int id) override {
    return Self()->CreateLocalRadius(location, radius, angle, id);
  }
  void SetRadius(double radius) override { Self()->SetRadius(radius); }
  void SetRadiusType(KyrFilletRadiusType type) override { Self()->SetRadiusType(type); }
  void SetSectionType(KyrFilletSectionType type) override { Self()->SetSectionType(type); }
  void SetShapeParameter(double parameter) override { Self()->SetShapeParameter(parameter); }
  void SetContexts(KyrListPtrKyrCellManifold contexts[2]) override {
    Self()->SetContexts(contexts);
  }
  double GetRadius() override { return Self()->GetRadius(); }
  void GetJointFillets(KyrLiveBody* liveBody, KyrListPtrKyrJointFillet& joints) override {
    Self()->GetJointFillets(liveBody, joints);
  }
  void GetJoint(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold jointCells[2],
                KyrSoftwareConfiguration* configuration) override {
    Self()->GetJoint(liveBody, jointCells, configuration);
  }
  KyrFilletType GetFilletType() override { return Self()->GetFilletType(); }
  KyrFilletRadiusType GetRadiusType() override { return Self()->GetRadiusType(); }
  KyrFilletSectionType GetSectionType() override { return Self()->GetSectionType(); }
  double GetShapeParameter() override { return Self()->GetShapeParameter(); }
  void GetLocalRadii(KyrListPtrOf<KyrManifoldLocalRadius>& radii) override {
    Self()->GetLocalRadii(radii);
  }
};

// The three name functions serve Dump only. They take int because the fields are stored as int,
// and a value outside the tested ones falls to the last name: fillet type 3 prints "Unknown",
// section type 2 or more prints "G2".
const char* FilletTypeName(int type) {
  return type == 1 ? "Bitangent" : type == 2 ? "Tritangent" : "Unknown";
}
const char* RadiusTypeName(int type) { return type == 0 ? "Radius" : "ChordLength"; }
const char* SectionTypeName(int type) {
  return type == 0 ? "Circular" : type == 1 ? "Conical" : "G2";
}

// Whether the bone contexts of `joint` share a cell manifold with `representation`.
bool TouchesBone(KyrDeclarativeManifold* joint, const KyrListPtrKyrCellManifold& representation) {
  // The bone contexts are read from the implementation, not the interface, so a joint with another
  // implementation, or none, counts as not touching.
  auto* impl = joint ? dynamic_cast<KyrJointFilletOrx*>(joint->GetImpl()) : nullptr;
  if (!impl) return false;
  KyrListPtrKyrCellManifold bones;
  impl->GetBoneContexts(bones, nullptr);
  for (int i = 1; i <= bones.Size(); ++i)
    if (bones[i] && representation.Locate(bones[i]) > 0) return true;
  return false;
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrBoneFillet, KyrBoneFilletOrx)

KYR_VQ_DEFINE_META(KyrBoneFilletOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrBoneFilletOrx, 0x1613106u, 550)

KyrBoneFilletOrx::KyrBoneFilletOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

// During destruction the virtual Init called by Reset resolves to the version of this class, and
// the base part it writes to is still alive.
KyrBoneFilletOrx::~KyrBoneFilletOrx() { Reset(); }

void KyrBoneFilletOrx::Reset() {
  KyrListPtrKyrCellManifold cells, contexts[2];
  Init(cells, contexts, 0.0, false);
}

void KyrBoneFilletOrx::Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold contexts[2],
                            double radius, bool check) {
  // The test precedes the first change, so a bone refused with 0x20009 keeps its former cells,
  // contexts and radius.
  if (check && cells.Size() == 0) KyrVqThrowModelError(0x20009);
  SetCellManifolds(cells);
  SetContexts(contexts);
  // A negative radius means "keep the present one": Init with -1.0 on a bone of radius 5 leaves 5.
  if (radius >= 0.0) SetRadius(radius);
  // Colouring comes last because the colour given by GetDebugColor depends on the context sides
  // and the radius set above.
  SetDebugColorOnCells();
}

void KyrBoneFilletOrx::GetOwnedLocalSpecs(KyrListPtrKyrManifoldLocalSpec& specs) const {
  // The bone has no list of its specifications; the owner recorded in each specification is the
  // link. GetAsBoneFillet is not const, hence the cast, which changes nothing in the bone.
  KyrManifoldLocalSpec::GetOwnedBy(const_cast<KyrBoneFilletOrx*>(this)->GetAsBoneFillet(), specs);
}

void KyrBoneFilletOrx::AddLocalSpec(KyrManifoldLocalSpec* spec) {
  // Setting the owner is the whole registration: from then on GetOwnedLocalSpecs finds the
  // specification, and GetRadius throws for this bone.
  if (spec) spec->SetOwner(GetAsBoneFillet());
}

KyrManifoldLocalRadius* KyrBoneFilletOrx::CreateLocalRadius(KyrHVertex* location, double radius,
                                                            double* angle, unsigned int id) {
  return KyrManifoldLocalRadius::Create(GetAsBoneFillet(), location, radius, angle, id);
}

// Flattens the two lists into parallel ones, where entry i of `sides` is the side of entry i of
// `all`. With A and B on side 0 and C on side 1, `all` is A, B, C and `sides` is 0, 0, 1; both
// must grow together.
void KyrBoneFilletOrx::SetContexts(KyrListPtrKyrCellManifold contexts[2]) {
  KyrListPtrKyrCellManifold all;
  KyrRawCollint sides;
  for (int side = 0; side < 2; ++side)
    for (int i = 1; i <= contexts[side].Size(); ++i) {
      all.Append(contexts[side][i]);
      sides.Append(side);
    }
  SetContextManifolds(sides, all);
}

double KyrBoneFilletOrx::GetRadius() {
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  // Any owned specification triggers the error, not just a local radius, because `radius_` alone
  // no longer describes the bone.
  if (specs.Size() > 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 233));
  return radius_;
}

void KyrBoneFilletOrx::GetContexts(KyrListPtrKyrCellManifold contexts[2]) {
  GetContextManifoldsOfSide(0, contexts[0]);
  GetContextManifoldsOfSide(1, contexts[1]);
}

void KyrBoneFilletOrx::GetJointFillets(KyrLiveBody* liveBody, KyrListPtrKyrJointFillet& joints) {
  // Emptied before the first early return, so a body of another implementation or a failed
  // connection query gives an empty list, not the caller's old content.
  joints.RemoveAll();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!live) return;
  KyrListPtrKyrCellManifold representation, connected;
  GetCellManifolds(representation);
  if (live->GetConnectedCellManifolds(representation, connected, false, nullptr) == KYR_E_FAIL)
    return;
  for (int i = 1; i <= connected.Size(); ++i) {
    if (!connected[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrDeclarativeManifold* owner = connected[i]->GetDeclarativeManifold();
    KyrJointFillet* joint = owner ? owner->GetAsJointFillet() : nullptr;
    // One joint can own several of the connected cells; the search keeps it from being listed once
    // per cell.
    if (!joint || joints.Locate(joint) > 0) continue;
    // Being connected is not enough: the joint must also have a cell of this bone among its bone
    // contexts, which leaves out joints that merely adjoin it.
    if (TouchesBone(owner, representation)) joints.Append(joint);
  }
}

void KyrBoneFilletOrx::GetJoint(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold jointCells[2],
                                KyrSoftwareConfiguration* configuration) {
  jointCells[0].RemoveAll();
  jointCells[1].RemoveAll();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!live) return;
  // Without a configuration, or below this level, each joint fillet counts as one end. From this
  // level on, an end is a connected group of joint cells, so several joint fillets may make up one
  // end.
  if (!configuration ||
      configuration->GetOrxLevel("OffVers") < KyrOrxVersionLevel_RibbonPropagation_JointGroups) {
    KyrListPtrKyrCellManifold representation, connected;
    GetCellManifolds(representation);
    if (live->GetConnectedCellManifolds(representation, connected, false, nullptr) == KYR_E_FAIL)
      return;
    KyrListPtrKyrDeclarativeManifold joints;
    for (int i = 1; i <= connected.Size(); ++i) {
      KyrDeclarativeManifold* owner =
          connected[i] ? connected[i]->GetDeclarativeManifold() : nullptr;
      if (!owner || !owner->GetAsJointFillet() || joints.Locate(owner) > 0) continue;
      if (TouchesBone(owner, representation)) joints.Append(owner);
    }
    // The output has two places, so joints fill them in the order found: a single joint fills
    // `jointCells[0]` and leaves `jointCells[1]` empty. With three or more, both stay empty and a
    // message is printed.
    if (joints.Size() <= 2) {
      for (int i = 1; i <= joints.Size(); ++i) joints[i]->GetCellManifolds(jointCells[i - 1]);
    } else {
      KyrOrxOutput::GetOut() << "KyrBoneFilletOrx::GetJoint : BoneFillet#" << GetTag()
                             << " has more than two KyrJointFillet."
                             << "\n";
    }
    return;
  }
  KyrListPtrKyrJointFillet joints;
  GetJointFillets(liveBody, joints);
  KyrListPtrKyrCellManifold cells;
  KyrGMTessformUtilities::GetCellManifolds(joints, cells);
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  try {
    KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(cells, liveBody, groups, false, false);
  } catch (KyrError& error) {
    // The not-yet-built error must reach the caller; other KyrError exceptions are flushed and the
    // work goes on with the groups already in the list.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();  // the groups found so far stay
  }
  // More than two groups cannot be matched to two ends, so both outputs then stay empty, here
  // without a message.
  if (groups.Size() <= 2)
    for (int i = 1; i <= groups.Size(); ++i)
      if (groups[i]) jointCells[i - 1].Append(*groups[i]);
  // The groups belong to this method and are deleted whatever their number; their cells have been
  // appended to the outputs by now.
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
}

// Other kinds of specification are skipped, so this list can be shorter than that of
// GetOwnedLocalSpecs. An empty result therefore does not prove that GetRadius may be called.
void KyrBoneFilletOrx::GetLocalRadii(KyrListPtrOf<KyrManifoldLocalRadius>& radii) {
  radii.RemoveAll();
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  for (int i = 1; i <= specs.Size(); ++i) {
    KyrManifoldLocalRadius* radius = specs[i] ? specs[i]->GetAsManifoldLocalRadius() : nullptr;
    if (radius) radii.Append(radius);
  }
}

// A local radius also relies on the cells that define its location, which need not be contexts of
// the bone itself; the dependency is recorded on each of them. Radii without a location are passed
// over.
void KyrBoneFilletOrx::SetLocalSpecDependencies() {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  for (int i = 1; i <= radii.Size(); ++i) {
    KyrHVertex* location = radii[i]->GetLocation();
    if (!location) continue;
    for (int c = location->GetNbContexts(); c >= 1; --c) {
      KyrListPtrKyrCellManifold context;
      location->GetContext(c, context);
      for (int j = 1; j <= context.Size(); ++j)
        if (context[j])
          KyrtfoContextualManifoldDependencyServices::SetDependency(context[j],
                                                                    GetContextualInterface());
    }
  }
}

// The tolerance of the bone's own factory is used when it has one, the default tolerance
// otherwise.
double KyrBoneFilletOrx::Resolution() const {
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  return tolerance.GetResolution();
}

KyrBoneManifold* KyrBoneFilletOrx::GetAsBoneManifold() {
  return dynamic_cast<KyrBoneManifold*>(GetInterface());
}

KyrBoneFillet* KyrBoneFilletOrx::GetAsBoneFillet() {
  return dynamic_cast<KyrBoneFillet*>(GetInterface());
}

void KyrBoneFilletOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 15;
  // Tritangent is decided before the sides are counted, so its colour does not depend on the
  // contexts or the radius.
  if (filletType_ == KyrFilletTypeTritangent) {
    green = 9;
    blue = 12;
    return;
  }
  KyrRawCollint distinct;
  GetDistinctContextSides(distinct);
  if (distinct.Size() < 2) {
    green = blue = distinct.Size() == 1 ? 5 : 0;
    return;
  }
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  // The order of the tests matters: GetRadius throws for a bone with specifications, so it is
  // reached only after `specs.Size() == 0` holds. A bone with two sides and radius 0 takes the
  // other colour.
  if (radii.Size() < 2 && specs.Size() == 0 && GetRadius() > 0.0) {
    green = 14;
    blue = 0;
  } else {
    red = 10;
    green = 5;
    blue = 15;
  }
}

long KyrBoneFilletOrx::GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  if (radii.Size() >= 2) return KYR_E_FAIL;
  if (radii.Size() == 1 && !radii[1]) return KYR_E_FAIL;
  // A single local radius stands for the whole bone, so its value is given in place of `radius_`.
  // With no local radius GetRadius is asked, and it throws if the bone owns a specification of
  // another kind.
  const double value = radii.Size() == 1 ? radii[1]->GetRadius() : GetRadius();
  if (value == 0.0) return KYR_E_FAIL;
  KyrManifoldParamId* parameter = KyrCreateDoubleManifoldParam(0, 1, value);
  if (!parameter) return KYR_E_FAIL;
  parameters.Append(parameter);
  return KYR_S_OK;
}

long KyrBoneFilletOrx::GetManifoldParameters(KyrTopData*,
                                             KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  if (!owner) return KYR_E_FAIL;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  GetLocalRadii(radii);
  // With local radii, the identifiers and the location parameters come first (each radius's own
  // identifier unless none carries one yet), and the single value is made inactive.
  const unsigned int firstId = KyrManifoldLocalSpec::GetNewId(GetAsBoneFillet(), 0);
  bool variable = false;
  for (int i = 1; i <= radii.Size(); ++i) {
    if (!radii[i]) continue;
    // When `firstId` is 1, the position in the list serves as identifier, so three radii get 1, 2
    // and 3.
    const int id = firstId == 1 ? i : static_cast<int>(radii[i]->GetSpecId());
    KyrGMLiveFilletUtilities::GenerateHParameters(GetAsBoneFillet(), radii[i]->GetLocation(), id,
                                                  id, radii[i]->GetRadius(), radii[i]->GetAngle(),
                                                  nullptr, true, parameters);
    variable = true;
  }
  // Reads the field and not GetRadius, which would throw for a variable bone; the value is still
  // listed then, but inactive.
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 0, radius_))
    return KYR_E_FAIL;
  if (variable) {
    // The value is found as the last entry of the list, so this must stay directly after its
    // append and before the kinds are added.
    auto* value = dynamic_cast<KyrManifoldValue*>(parameters[parameters.Size()]);
    if (value) value->SetActive(false, 1);
  }
  // The chain stops at the first append that fails; the parameters added before it remain in the
  // list.
  if (!KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 24, radiusType_) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 25, sectionType_) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 3) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

void* KyrBoneFilletOrx::CreateUXDRepImpl() {
  // The cast to the base comes before the conversion to void*, which keeps no type: the pointer is
  // the address of the KyrGMLiveUXDRepOpeImpl part and must be cast back to exactly that type.
  return static_cast<KyrGMLiveUXDRepOpeImpl*>(new KyrGMLiveUXDRepFilletImpl);
}

bool KyrBoneFilletOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsBoneFillet);
}

bool KyrBoneFilletOrx::HasSameSpecification(KyrContextualManifold* other, double tolerance) {
  KyrBoneFillet* bone = other ? other->GetAsBoneFillet() : nullptr;
  if (!bone) return false;
  // Kinds and shape parameter must be equal exactly; `tolerance` applies to the constant radius
  // alone, and local radii are compared with the resolution of the factory.
  if (bone->GetFilletType() != filletType_ || bone->GetRadiusType() != radiusType_ ||
      bone->GetSectionType() != sectionType_ || bone->GetShapeParameter() != shapeParameter_)
    return false;
  KyrListPtrOf<KyrManifoldLocalRadius> mine, theirs;
  GetLocalRadii(mine);
  bone->GetLocalRadii(theirs);
  if (mine.Size() != theirs.Size()) return false;
  if (mine.Size() == 0) return std::fabs(bone->GetRadius() - radius_) <= tolerance;
  const double resolution = Resolution();
  for (int i = 1; i <= mine.Size(); ++i) {
    if (!mine[i]) continue;
    bool found = false;
    // The radii are matched regardless of their order in the two lists, and the search ends at the
    // first similar one.
    for (int j = 1; j <= theirs.Size() && !found; ++j)
      found = mine[i]->HasSimilarData(theirs[j], resolution);
    if (!found) return false;
  }
  return true;
}

bool KyrBoneFilletOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                           const KyrRawCollint& sides,
                                           KyrListPtrKyrCellManifold& chosenContexts,
                                           KyrRawCollint& chosenSides) {
  return ChooseAllContexts(contexts, sides, chosenContexts, chosenSides);
}

// Copies the five fields and nothing else. Contexts and local specifications are left to the
// caller, because Clone and CloneAndMove3D carry them over differently. A new field must be added
// here or both will lose it.
KyrBoneFilletOrx* KyrBoneFilletOrx::CreateCopy(KyrGeoFactory* target) {
  auto* copy = KyrNewOfSameType<KyrBoneFilletOrx>(*this, target);
  if (!copy) return nullptr;
  copy->radius_ = radius_;
  copy->filletType_ = filletType_;
  copy->radiusType_ = radiusType_;
  copy->sectionType_ = sectionType_;
  copy->shapeParameter_ = shapeParameter_;
  return copy;
}

KyrIOrxObject* KyrBoneFilletOrx::Clone(KyrCloneManager& manager) {
  // When the bone is its own clone, no copy is made and its present interface is the result.
  if (IsClonedOntoItself(manager)) return GetInterface();
  KyrBoneFilletOrx* copy = CreateCopy(manager.GetTargetFactory());
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  for (int i = 1; i <= specs.Size(); ++i) {
    KyrManifoldLocalSpec* spec = specs[i]->Clone(manager);
    if (!spec) continue;
    // The new owner is set before the release, since afterwards it alone keeps the specification.
    spec->SetOwner(copy->GetAsBoneFillet());
    spec->Release();  // the copy holds it
  }
  return copy->GetInterface();
}

void KyrBoneFilletOrx::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  // Tested before anything is written, so 0x20001 leaves the bone as it was. A similitude scales
  // lengths by one ratio, which is what lets a single radius follow: radius 5 with ratio 2 becomes
  // 10.
  if (!manager.IsSimilitude(&ratio)) KyrVqThrowModelError(0x20001);
  CopyContextsTo(manager, this);
  radius_ *= ratio;
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  if (specs.Size() > 0) KyrVqThrowModelError(0x20002);
}

KyrIOrxObject* KyrBoneFilletOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  // Under other transformations the result would no longer have one radius, so a datum takes the
  // place of the fillet, where Move3D throws.
  if (!manager.IsSimilitude(&ratio)) return CreateTransformedDatum(manager);
  KyrBoneFilletOrx* copy = CreateCopy(manager.GetTargetFactory());
  if (!copy) return nullptr;
  CopyContextsTo(manager, copy);
  // Replaces the unscaled radius that CreateCopy has just set.
  copy->radius_ = radius_ * ratio;
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  for (int i = 1; i <= specs.Size(); ++i) {
    KyrManifoldLocalSpec* spec = specs[i]->CloneAndMove3D(manager);
    if (!spec) continue;
    // For a specification that is not a local radius the conversion gives null, which AddLocalSpec
    // ignores, so the copy receives local radii only.
    copy->AddLocalSpec(spec->GetAsManifoldLocalRadius());
    spec->Release();  // the copy holds it, when it is a local radius
  }
  return copy->GetInterface();
}

void KyrBoneFilletOrx::Dump(KyrOrxOutput& out) const {
  // Prints the field directly, so that a variable bone can be dumped without the error of
  // GetRadius.
  out << " Radius=" << radius_ << " Type=" << FilletTypeName(filletType_)
      << " Value=" << RadiusTypeName(radiusType_) << " Section=" << SectionTypeName(sectionType_)
      << " Shape parameter=" << shapeParameter_ << "\n";
  KyrContextualManifoldOrx::Dump(out);
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedLocalSpecs(specs);
  if (specs.Size() > 0) {
    out << "\n";
    KyrListPtrOf<KyrHGeometry> locations;
    for (int i = 1; i <= specs.Size(); ++i) {
      if (i == 1) out << " LocalSpecs=";
      out << "\n"
          << "[" << i << "] : ";
      specs[i]->Dump(out);
      // A null location is appended too, which keeps the numbers of the second list equal to those
      // of the specifications.
      locations.Append(specs[i]->GetLocation());
    }
    out << "\n"
        << "\n";
    for (int j = 1; j <= locations.Size(); ++j) {
      if (j == 1) out << " Locations=";
      out << "\n"
          << "[" << j << "] : ";
      if (locations[j])
        locations[j]->Dump(out);
      else
        out << "\n";
    }
  }
  out << "\n";
}

void KyrBoneFilletOrx::Clear() {
  Reset();
  KyrContextualManifoldOrx::Clear();
}

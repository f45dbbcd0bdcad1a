/*
 * Holds what the kinds of declarative manifold have in common: a representation of cell manifolds,
 * each linked back to its one owner. Changes made here go through SetCellManifolds, which keeps
 * references and owner links in step; copying, moving, clearing and destruction all end there. For
 * image creation, CreateImageManifoldsWithDefault calls the kind's own CreateImageManifolds and
 * can fall back on the default here, which groups the images into datum manifolds by propagation
 * over their faces. A kind that cannot stay itself under a transformation can hand its images to a
 * new datum through CreateTransformedDatum.
 */
#include "KyrDeclarativeManifoldOrx.h"

#include <cstdio>
#include <cstring>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrDeclarativeReference.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLiveClassMacros.h"
#include "KyrMathBox.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrVqThrowModelError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_VQ_DEFINE_META(KyrDeclarativeManifoldOrx, KyrManifoldOrx)

namespace {
// Wraps one cell manifold for the helpers that work on lists.
KyrListPtrKyrCellManifold List(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold list;
  list.Append(manifold);
  return list;
}

// Gives null both for a null cell manifold and for one of another implementation, so callers need
// a single test before they touch the owner link.
KyrCellManifoldOrx* CellManifoldImpl(KyrCellManifold* manifold) {
  return manifold ? dynamic_cast<KyrCellManifoldOrx*>(manifold->GetImpl()) : nullptr;
}
}  // namespace

KyrDeclarativeManifoldOrx::KyrDeclarativeManifoldOrx(KyrOrxContainer* container)
    : KyrManifoldOrx(container) {}

KyrDeclarativeManifoldOrx::~KyrDeclarativeManifoldOrx() {
  // Emptying the representation clears the owner links and releases the references, so no cell
  // manifold keeps a link to a destroyed owner.
  SetCellManifolds(KyrListPtrKyrCellManifold());
}

KyrDeclarativeManifold* KyrDeclarativeManifoldOrx::GetDeclarativeInterface() const {
  return dynamic_cast<KyrDeclarativeManifold*>(GetInterface());
}

void KyrDeclarativeManifoldOrx::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  GetCellManifolds(manifolds);
}

KyrDeclarativeManifold* KyrDeclarativeManifoldOrx::GetAsDeclarativeManifold() {
  return GetDeclarativeInterface();
}

// Each of these casts answers null by default, and a kind overrides the one that names it, as
// KyrDatumManifoldOrx does with GetAsDatumManifold. Callers can thus test the kind by a non-null
// answer.
KyrDatumManifold* KyrDeclarativeManifoldOrx::GetAsDatumManifold() { return nullptr; }
KyrContextualManifold* KyrDeclarativeManifoldOrx::GetAsContextualManifold() { return nullptr; }
KyrBoneManifold* KyrDeclarativeManifoldOrx::GetAsBoneManifold() { return nullptr; }
KyrBoneFillet* KyrDeclarativeManifoldOrx::GetAsBoneFillet() { return nullptr; }
KyrJointFillet* KyrDeclarativeManifoldOrx::GetAsJointFillet() { return nullptr; }
KyrJointChamfer* KyrDeclarativeManifoldOrx::GetAsJointChamfer() { return nullptr; }
KyrGeometricManifold* KyrDeclarativeManifoldOrx::GetAsGeometricManifold() { return nullptr; }
KyrSubdivisionManifold* KyrDeclarativeManifoldOrx::GetAsSubdivisionManifold() { return nullptr; }
KyrPlaneManifold* KyrDeclarativeManifoldOrx::GetAsPlaneManifold() { return nullptr; }
KyrCylinderManifold* KyrDeclarativeManifoldOrx::GetAsCylinderManifold() { return nullptr; }
KyrSphereManifold* KyrDeclarativeManifoldOrx::GetAsSphereManifold() { return nullptr; }
KyrConeManifold* KyrDeclarativeManifoldOrx::GetAsConeManifold() { return nullptr; }
KyrTorusManifold* KyrDeclarativeManifoldOrx::GetAsTorusManifold() { return nullptr; }
KyrBoneChamfer* KyrDeclarativeManifoldOrx::GetAsBoneChamfer() { return nullptr; }
KyrDraftManifold* KyrDeclarativeManifoldOrx::GetAsDraftManifold() { return nullptr; }
KyrButtonManifold* KyrDeclarativeManifoldOrx::GetAsButtonManifold() { return nullptr; }
KyrJointManifold* KyrDeclarativeManifoldOrx::GetAsJointManifold() { return nullptr; }

bool KyrDeclarativeManifoldOrx::CanCreateImage(KyrDeclarativeManifoldAgent*) { return true; }

// The default image creation: one image cell manifold makes one datum over it; several are
// grouped into datums by the propagation of their faces (the direct-edit face selection), and
// those without faces make one more datum together.
void KyrDeclarativeManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                     KyrListPtrKyrDeclarativeManifold&,
                                                     KyrListPtrKyrCellManifold& images,
                                                     KyrDeclarativeManifoldCarrierBase* agent,
                                                     KyrListPtrKyrDeclarativeManifold& result) {
  result.RemoveAll();
  if (images.Size() == 1) {
    // A datum that could not be made is appended as null here and in the later steps;
    // CreateImageManifoldsWithDefault removes such entries, while a direct caller has to expect
    // them.
    KyrDatumManifold* datum = liveBody ? liveBody->CreateDatumManifold() : nullptr;
    if (datum) datum->Init(images);
    result.Append(datum);
    return;
  }
  if (images.Size() == 0) return;
  // The body comes from the live body, so once this test has passed the live body is known to be
  // non-null and is used below without a further test.
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 394));
  // The faces not yet taken by a datum. Together with the pending cell manifolds they shrink at
  // each turn that makes a datum. For images A, B, C and D, where the selection from A reaches the
  // faces of B only and D has no faces, the turns give the datums {A, B} and {C}, then D is set
  // aside and gets the last datum {D}.
  KyrListPtrKyrFace remaining;
  KyrGMTessformUtilities::GetFaces(images, remaining);
  KyrListPtrKyrCellManifold pending, withoutFaces;
  for (int i = 1; i <= images.Size(); ++i) pending.Append(images[i]);
  // Positions count from 1, and the head of the list is the seed of each turn. Every turn that
  // continues removes at least that seed, either into a datum or into the list of those without
  // faces.
  while (pending.Size() > 0) {
    KyrCellManifold* first = pending[1];
    if (!first) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 404));
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(List(first), faces);
    if (faces.Size() == 0) {
      pending.RemovePosition(1);
      withoutFaces.Append(first);
      continue;
    }
    // The selection runs under the configuration of the agent's manager, limited to the faces
    // that no datum took yet.
    KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
    KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
    KyrListPtrKyrFace selected;
    // A non-zero return means the propagation failed. The method then ends without raising an
    // error, so the result keeps the datums of the earlier turns and the images still pending get
    // none.
    if (KyrGMTessformSelectFacesBasic(body, faces, TANGENCY, selected, remaining, false,
                                      configuration) != 0) {
      if (IsIntegrityActive("Declarative Creation", "KyrDeclarativeManifoldOrx"))
        DumpIntegrityError("Declarative Creation", "KyrDeclarativeManifoldOrx",
                           "Creating a DeclarativeManifold, propagation failed", 1);
      return;
    }
    KyrListPtrKyrCellManifold selectedManifolds;
    KyrGMTessformUtilities::GetCellManifolds(selected, liveBody, selectedManifolds);
    selectedManifolds.RemoveNulls();
    selectedManifolds.RemoveDuplicates();
    for (KyrCellManifold* manifold : selectedManifolds) {
      // Locate gives 0 for an absent value. A selected cell manifold that is not pending was taken
      // in an earlier turn or is not among the images; giving it to this datum would take it away
      // from its present owner, so an error is raised instead.
      if (pending.Locate(manifold) != 0) continue;
      if (IsIntegrityActive("Declarative Creation", "KyrDeclarativeManifoldOrx"))
        DumpIntegrityError("Declarative Creation", "KyrDeclarativeManifoldOrx",
                           "a cells of the CellManifolds seemts to belong to several CM", 1);
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 426));
    }
    // The seed's own cell manifold always goes with its selection, so that every turn takes at
    // least one pending cell manifold and the walk ends.
    if (selectedManifolds.Locate(first) == 0) selectedManifolds.Append(first);
    KyrDatumManifold* datum = liveBody->CreateDatumManifold();
    if (datum) datum->Init(selectedManifolds);
    result.Append(datum);
    // Both lists are reduced before the next turn, so that the next propagation cannot select
    // these faces again and these cell manifolds are not used as seeds.
    for (KyrCellManifold* manifold : selectedManifolds) pending.RemoveValue(manifold);
    for (KyrFace* face : selected) remaining.RemoveValue(face);
  }
  if (withoutFaces.Size() == 0) return;
  KyrDatumManifold* datum = liveBody->CreateDatumManifold();
  if (datum) datum->Init(withoutFaces);
  result.Append(datum);
}

void KyrDeclarativeManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 15;
  green = 0;
  blue = 0;
}

// Each cell manifold is owned by at most one declarative manifold: taking one from another
// owner reduces that owner's representation first. The representation holds a reference on
// each of its cell manifolds, so that a cell manifold removed from its live body stays whole
// while a declarative manifold still names it.
void KyrDeclarativeManifoldOrx::SetCellManifolds(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCellManifold former;
  // New references are taken before the former ones are released. A cell manifold in both lists
  // that is held only here goes from 1 to 2 and back to 1; in the opposite order it would reach 0
  // and be lost before it is stored again.
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i]) manifolds[i]->AddRef();
  // All owner links are cleared first, so a cell manifold absent from the new list ends without
  // owner; those that stay get their link back in the last loop.
  for (int i = 1; i <= representation_.Size(); ++i) {
    if (KyrCellManifoldOrx* manifold = CellManifoldImpl(representation_[i]))
      manifold->SetDeclarativeManifold(nullptr);
    former.Append(representation_[i]);
  }
  representation_.RemoveAll();
  // Null entries are skipped just as they were when the references were taken, so each stored
  // entry matches one reference and can later be released without a test.
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i]) representation_.Append(manifolds[i]);
  for (int i = 1; i <= former.Size(); ++i) former[i]->Release();
  KyrDeclarativeManifold* self = GetDeclarativeInterface();
  for (int i = 1; i <= representation_.Size(); ++i) {
    KyrCellManifoldOrx* manifold = CellManifoldImpl(representation_[i]);
    if (!manifold) continue;
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    // If the other owner holds A, B and C and this manifold takes B, the other is set to A and C.
    // That nested call releases the other's reference on B, which the reference taken above
    // outlives. It goes no deeper, because it clears the links of A and C before it looks for
    // their owners.
    if (owner && owner != self) {
      if (auto* other = dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl())) {
        KyrListPtrKyrCellManifold rest;
        other->GetCellManifolds(rest);
        rest.RemoveValue(representation_[i]);
        other->SetCellManifolds(rest);
      }
    }
    // This has to follow the reduction of the former owner, whose nested call resets the link of
    // this cell manifold to null.
    manifold->SetDeclarativeManifold(self);
  }
}

void KyrDeclarativeManifoldOrx::SetDebugColorOnCells() {
  // The environment is read once, at the first call, so a later change of the variable has no
  // effect in the running process.
  static const bool noColor = [] {
    const char* value = KyrGetEnv("KyrDeclMF_NoColor");
    return value && std::strcmp(value, "Yes") == 0;
  }();
  if (KyrOrxDebugAvailable() && noColor) return;
  if (KyrOrxIsUnderNox::GetNoxName()) return;
  int red = 0, green = 0, blue = 0;
  // The call is virtual: each kind supplies its own colour, and the base colour serves those that
  // do not.
  GetDebugColor(red, green, blue);
  KyrListPtrKyrCell cells;
  GetCells(cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (KyrOrxObject* cell = cells[i] ? cells[i]->GetImpl() : nullptr)
      cell->PutColor(red, green, blue);
}

// Appends without emptying the list first, so a caller who wants only this manifold's cell
// manifolds must pass an empty one.
void KyrDeclarativeManifoldOrx::GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) const {
  for (int i = 1; i <= representation_.Size(); ++i) manifolds.Append(representation_[i]);
}

void KyrDeclarativeManifoldOrx::GetCells(KyrListPtrKyrCell& cells) const {
  for (int i = 1; i <= representation_.Size(); ++i)
    if (representation_[i]) representation_[i]->GetCells(cells);
}

void KyrDeclarativeManifoldOrx::CopyCellManifoldsTo(KyrCloneManager& manager,
                                                    KyrDeclarativeManifoldOrx* target) {
  if (!target) return;
  // All images are computed before the target changes. This allows the target to be this manifold
  // itself, as in a move in place. An image that is no cell manifold becomes null in the cast and
  // is dropped by SetCellManifolds.
  KyrListPtrKyrCellManifold images;
  for (int i = 1; i <= representation_.Size(); ++i)
    images.Append(dynamic_cast<KyrCellManifold*>(
        manager.ComputeImage(static_cast<KyrIOrxObject*>(representation_[i]))));
  target->SetCellManifolds(images);
}

bool KyrDeclarativeManifoldOrx::IsClonedOntoItself(KyrCloneManager& manager) const {
  // An empty representation proves nothing about the manager's mapping, so the answer is false and
  // cloning an empty manifold makes a new object.
  if (representation_.Size() == 0) return false;
  for (int i = 1; i <= representation_.Size(); ++i) {
    KyrIOrxObject* manifold = representation_[i];
    if (manager.ComputeImage(manifold) != manifold) return false;
  }
  return true;
}

// The datum is made as the body makes its manifold objects: in the root container of the
// factory, which is set up first when the factory has none.
KyrDatumManifoldOrx* KyrDeclarativeManifoldOrx::CreateDatumCopy() const {
  KyrGeoFactory* factory = GetFactory();
  if (factory && !factory->GetImplContainer()) KyrGeoFactoryProtected::InitRootContainer(factory);
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* datum = dynamic_cast<KyrDatumManifoldOrx*>(KyrDatumManifoldOrx::CreationOrx(container));
  if (!datum) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  container->SetContainerImpl(datum);
  container->Add(datum, 1);
  // The factory is non-null here, since the container was obtained from it.
  if (factory->GetCreationMode() != 0) datum->SetMode(8);
  return datum;
}

KyrIOrxObject* KyrDeclarativeManifoldOrx::CreateTransformedDatum(KyrCloneManager& manager) {
  KyrDatumManifoldOrx* datum = CreateDatumCopy();
  // Throwing here guarantees a datum for the two lines below; the report of the cause was already
  // made by CreateDatumCopy.
  if (!datum) KyrVqThrowModelError(0x20002);
  CopyCellManifoldsTo(manager, datum);
  return datum->GetInterface();
}

void KyrDeclarativeManifoldOrx::CreateImageManifoldsWithDefault(
    KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
    KyrListPtrKyrCellManifold& images, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrDeclarativeManifold& result, bool noDefault) {
  // The virtual call lets the kind make its own images first.
  CreateImageManifolds(liveBody, antecedents, images, agent, result);
  // Failed creations leave null entries; they are removed before the size is tested, so that a
  // result made only of nulls counts as empty and leads to the default.
  while (result.RemoveValue(nullptr) > 0) {
  }
  if (result.Size() == 0 && !noDefault) {
    // The qualified name bypasses any override and runs the datum grouping above, which empties
    // the result before filling it.
    KyrDeclarativeManifoldOrx::CreateImageManifolds(liveBody, antecedents, images, agent, result);
    while (result.RemoveValue(nullptr) > 0) {
  }
  }
}

// Two surfaces coincide when they are one object, when the identity maps one exactly onto the
// other (a surface of any kind made alike), or when they are two planes that the identity leaves
// on each other: parallel normals and each origin within the resolution of the other plane.
bool KyrDeclarativeManifoldOrx::SharesSupportWith(const KyrListPtrKyrCellManifold& manifolds) const {
  const KyrMathTransformation identity;
  KyrListPtrKyrCellManifold own;
  GetCellManifolds(own);
  KyrListPtrKyrFace ownFaces, faces;
  KyrGMTessformUtilities::GetFaces(own, ownFaces);
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrSurface* surface = faces[i] ? faces[i]->GetSurface() : nullptr;
    if (!surface) continue;
    for (int j = 1; j <= ownFaces.Size(); ++j) {
      KyrSurface* support = ownFaces[j] ? ownFaces[j]->GetSurface() : nullptr;
      if (!support) continue;
      if (support == surface || KyrIsAnExactImage(*support, *surface, identity)) return true;
      auto* a = dynamic_cast<KyrPlane*>(support);
      auto* b = dynamic_cast<KyrPlane*>(surface);
      if (!a || !b) continue;
      KyrMathPlane pa, pb;
      a->GetMathPlane(pa);
      b->GetMathPlane(pb);
      const KyrGeoFactory* factory = a->GetFactory();
      // Without a factory the tolerance is 0, so both distances must then be exactly 0.
      const double resolution = factory ? factory->GetResolution() : 0.0;
      // Both origins are tested because directions accepted as parallel may still differ slightly,
      // and far from one origin such planes can drift apart. With a resolution of 0.001, for
      // instance, the planes z = 0 and z = 0.0005 share their support, while z = 0 and z = 0.002
      // do not.
      if (KyrMathIsParallel(pa.GetNormal().GetVector(), pb.GetNormal().GetVector()) &&
          pa.DistanceTo(pb.GetOrigin()) <= resolution && pb.DistanceTo(pa.GetOrigin()) <= resolution)
        return true;
    }
  }
  return false;
}

KyrIOrxObject* KyrDeclarativeManifoldOrx::GetDeclarativeReference(KyrOrxObject* object) {
  KyrOrxObject* reference = KyrPGMGetDeclarativeReference(object);
  return reference != nullptr ? reference->GetInterface() : nullptr;
}

void KyrDeclarativeManifoldOrx::GetBoundingBox(KyrMathBox& box) {
  // The box starts empty and grows by the box of each cell manifold, so a manifold without any
  // returns an empty box.
  box.SetToEmpty();
  for (int i = representation_.Size(); i >= 1; --i) {
    if (!representation_[i]) continue;
    KyrMathBox own;
    representation_[i]->GetBoundingBox(own);
    box.AddInside(own);
  }
}

void KyrDeclarativeManifoldOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                            KyrRawCollint* integers,
                                            KyrListValKyrString* names) const {
  // Each entry adds one link and, where the lists are given, one name and one integer, which keeps
  // the lists parallel. Two cell manifolds give the names "Rep 1" and "Rep 2" and the integers 0
  // and 0.
  for (int i = 1; i <= representation_.Size(); ++i) {
    links.Append(representation_[i]);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Rep %d", i);
      names->Append(KyrString(text));
    }
    if (integers) integers->Append(0);
  }
}

void KyrDeclarativeManifoldOrx::Dump(KyrOrxOutput& out) const {
  // With tag 5 and two cell manifolds of tags 7 and 8 the line reads " X_5 Rep={Y#7, Y#8}", where
  // X and Y are what IsA returns.
  out << " " << IsA() << "_" << GetTag() << " Rep=" << "{";
  for (int i = 1; i <= representation_.Size(); ++i) {
    if (i > 1) out << ", ";
    KyrOrxObject* manifold = representation_[i] ? representation_[i]->GetImpl() : nullptr;
    if (manifold)
      out << manifold->IsA() << "#" << manifold->GetTag();
    else
      out << "NULL";
  }
  out << "}\n";
}

void KyrDeclarativeManifoldOrx::Clear() {
  // The cell manifolds are let go before the base class clears its own part.
  SetCellManifolds(KyrListPtrKyrCellManifold());
  KyrManifoldOrx::Clear();
}

int KyrDeclarativeManifoldOrx::ConfigurationLevel(KyrSoftwareConfiguration* configuration,
                                                  const char* name) {
  // Without a configuration the current software level applies, whatever the name.
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

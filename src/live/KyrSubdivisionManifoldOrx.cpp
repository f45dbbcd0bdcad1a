/*
 * Ties a set of cell manifolds to the subdivision mesh they come from and, optionally, to a shell.
 * The mesh and the shell are linked objects, held by a reference on their interfaces, and changes
 * to them go through the two setters, which keep the counts balanced. Cloning and moving first
 * deal with the cell manifolds, then replace the links by their images under the manager. An image
 * in another body is made only if the antecedents share one mesh and the new faces still belong to
 * its subdivision object.
 */
#include "KyrSubdivisionManifoldOrx.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTie.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdivisionGeometry.h"
#include "KyrTopRibObject.h"
#include "KyrTransfoManager.h"
#include "KyrVqDomain.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrSubdivisionManifold.h"

namespace {
/// Presents KyrSubdivisionManifold on a KyrSubdivisionManifoldOrx; its Init checks its input.
class TIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx
    : public KyrGeometricTie<KyrSubdivisionManifold, KyrSubdivisionManifoldOrx> {
 public:
  explicit TIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx(KyrSubdivisionManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, KyrOrxObject* mesh,
            KyrOrxObject* shell) override {
    Self()->Init(manifolds, mesh, shell, true);
  }
  KyrOrxObject* GetSubdivMesh() override { return Self()->GetSubdivMesh(); }
};

// The reference by which the manifold keeps a linked object.
void KeepReference(KyrOrxObject* object) {
  if (KyrIOrxObject* itf = object ? object->GetInterface() : nullptr) itf->AddRef();
}
void DropReference(KyrOrxObject* object) {
  if (KyrIOrxObject* itf = object ? object->GetInterface() : nullptr) itf->Release();
}

// The manager works on interfaces while the links are implementations, hence the conversion both
// ways. A null object, or one without an interface or an image, gives null.
KyrOrxObject* ImageOf(KyrCloneManager& manager, KyrOrxObject* object) {
  KyrIOrxObject* itf = object ? object->GetInterface() : nullptr;
  KyrIOrxObject* image = itf ? manager.ComputeImage(itf) : nullptr;
  return image ? image->GetImpl() : nullptr;
}

void DumpLink(KyrOrxOutput& out, const char* label, const KyrOrxObject* object) {
  out << label;
  if (object)
    out << object->IsA() << " " << object->GetTag();
  else
    out << "NULL! ";
  out << "\n";
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrSubdivisionManifold, KyrSubdivisionManifoldOrx)

KYR_VQ_DEFINE_META(KyrSubdivisionManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrSubdivisionManifoldOrx, 0x1612106u, 571)

KyrSubdivisionManifoldOrx::KyrSubdivisionManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrSubdivisionManifoldOrx::~KyrSubdivisionManifoldOrx() { Reset(); }

void KyrSubdivisionManifoldOrx::Reset() {
  KyrListPtrKyrCellManifold none;
  // The check must be off: an empty list and a null mesh would otherwise throw, and this also runs
  // from the destructor. Passing null links is what releases the references held.
  Init(none, nullptr, nullptr, false);
}

void KyrSubdivisionManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, KyrOrxObject* mesh,
                                     KyrOrxObject* shell, bool check) {
  // Tested before anything is stored, so a refused call leaves the manifold as it was. A null
  // shell is accepted.
  if (check && (manifolds.Size() == 0 || !mesh)) KyrVqThrowModelError(0x20009);
  SetCellManifolds(manifolds);
  SetSubdivMesh(mesh);
  SetSubdivShell(shell);
  SetDebugColorOnCells();
}

void KyrSubdivisionManifoldOrx::SetSubdivMesh(KyrOrxObject* mesh) {
  if (mesh == mesh_) return;
  // The new object is referenced before the old one is released, in case the old one holds the
  // last reference to the new. An unchanged mesh returns earlier and leaves the count alone.
  KeepReference(mesh);
  DropReference(mesh_);
  mesh_ = mesh;
}

void KyrSubdivisionManifoldOrx::SetSubdivShell(KyrOrxObject* shell) {
  if (shell == shell_) return;
  KeepReference(shell);
  DropReference(shell_);
  shell_ = shell;
}

KyrSubdivisionManifold* KyrSubdivisionManifoldOrx::GetAsSubdivisionManifold() {
  return dynamic_cast<KyrSubdivisionManifold*>(GetInterface());
}

void KyrSubdivisionManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 14;
  green = 0;
  blue = 8;
}

// Without a shell or a factory there is no body. Otherwise the shell's domain is added at the
// shell's own location, and the body is marked completed once its content is in place.
KyrBody* KyrSubdivisionManifoldOrx::CreateSupportGeometry() {
  KyrGeoFactory* factory = GetFactory();
  auto* shell = dynamic_cast<KyrVqDomain*>(shell_);
  if (!shell_ || !factory) return nullptr;
  KyrBody* body = factory->CreateBody(1, nullptr, __FILE__, __LINE__);
  if (!body) return nullptr;
  if (auto* domain = shell ? dynamic_cast<KyrDomain*>(shell->GetInterface()) : nullptr)
    body->AddDomain(domain, shell->GetLocation(nullptr));
  if (KyrOrxObject* impl = body->GetImpl()) impl->Completed(1, "", nullptr);
  return body;
}

// The answer is false whatever `other` is; the information is in `flag`, which is false for
// another subdivision manifold and true for null or a different kind.
bool KyrSubdivisionManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double, double,
                                           bool& flag, KyrSoftwareConfiguration*) {
  flag = !(other && other->GetAsSubdivisionManifold());
  return false;
}

// The antecedents must agree on one mesh and one shell: the first shell met is the common one,
// and every later antecedent must have that same shell (a source without shell before it does
// not break the agreement). The image is made when the image faces all lie on subdivision
// surfaces of the mesh's own subdivision object.
void KyrSubdivisionManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                     KyrListPtrKyrDeclarativeManifold& antecedents,
                                                     KyrListPtrKyrCellManifold& images,
                                                     KyrDeclarativeManifoldCarrierBase*,
                                                     KyrListPtrKyrDeclarativeManifold& result) {
  // Emptied first, so that each early return below leaves an empty result.
  result.RemoveAll();
  KyrOrxObject* mesh = nullptr;
  KyrOrxObject* shell = nullptr;
  bool agree = true;
  for (int i = 1; i <= antecedents.Size() && agree; ++i) {
    KyrSubdivisionManifold* source =
        antecedents[i] ? antecedents[i]->GetAsSubdivisionManifold() : nullptr;
    // The shell is read from the implementation, so an antecedent with a different implementation
    // class breaks the agreement, as does one without a mesh.
    auto* impl = source ? dynamic_cast<KyrSubdivisionManifoldOrx*>(source->GetImpl()) : nullptr;
    KyrOrxObject* own = source ? source->GetSubdivMesh() : nullptr;
    if (!impl || !own || (mesh && own != mesh)) {
      agree = false;
      break;
    }
    mesh = own;
    KyrOrxObject* ownShell = impl->GetSubdivShell();
    // Shells (null, S, S) agree on S, whereas (S, null) do not: once S is retained, a null shell
    // differs from it.
    if (shell && ownShell != shell) agree = false;
    if (!shell) shell = ownShell;
  }
  if (!mesh || !agree) return;
  KyrOrxObject* object = KyrGetSubdivisionObjectOfMesh(mesh);
  if (!object) return;
  KyrOrxObject* facesObject = nullptr;
  for (KyrCellManifold* image : images) {
    if (!image) continue;
    KyrListPtrKyrCell cells;
    image->GetCells(cells);
    for (KyrCell* cell : cells) {
      KyrFace* face = KyrTopRibObject::ConvertToFace(cell);
      KyrOrxObject* own = face ? KyrGetSubdivisionObjectOfSurface(face->GetSurface()) : nullptr;
      // One cell that is not a face, or whose surface has no subdivision object, is enough to give
      // up, as are two faces with different objects.
      if (!own || (facesObject && own != facesObject)) return;
      facesObject = own;
    }
  }
  // When no cell was met, facesObject is still null and differs from `object`, so an empty set of
  // images stops here.
  if (facesObject != object || !liveBody) return;
  KyrSubdivisionManifold* made = liveBody->CreateSubdivisionManifold();
  if (!made) return;
  // Init checks its input when called through the interface, but the tests above already ensure a
  // non-empty list and a non-null mesh.
  made->Init(images, mesh, shell);
  result.Append(made);
}

// `copy` may be this object itself, as in Move3D. Each image is computed before its setter
// releases the old link, and a link without an image becomes null.
void KyrSubdivisionManifoldOrx::CopyLinksTo(KyrCloneManager& manager,
                                            KyrSubdivisionManifoldOrx* copy) const {
  copy->SetSubdivMesh(ImageOf(manager, mesh_));
  copy->SetSubdivShell(ImageOf(manager, shell_));
}

KyrIOrxObject* KyrSubdivisionManifoldOrx::Clone(KyrCloneManager& manager) {
  // When the representation maps onto itself, no copy is made and the links stay as they are.
  if (IsClonedOntoItself(manager)) return GetInterface();
  auto* copy = static_cast<KyrSubdivisionManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  CopyLinksTo(manager, copy);
  return copy->GetInterface();
}

void KyrSubdivisionManifoldOrx::Move3D(KyrTransfoManager& manager) {
  // Comes before both mappings, so that an error thrown here leaves the cell manifolds and the
  // links untouched.
  RequireSimilitude(manager);
  CopyCellManifoldsTo(manager, this);
  CopyLinksTo(manager, this);
}

KyrIOrxObject* KyrSubdivisionManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  auto* copy = static_cast<KyrSubdivisionManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  CopyLinksTo(manager, copy);
  return copy->GetInterface();
}

void KyrSubdivisionManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  DumpLink(out, "       SubdivMesh : ", mesh_);
  DumpLink(out, "       SubdivShell : ", shell_);
}

void KyrSubdivisionManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}

void KyrSubdivisionManifoldOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                            KyrListValKyrString* names) const {
  KyrGeometricManifoldOrx::GetLinksOrx(links, integers, names);
  const std::pair<KyrOrxObject*, const char*> own[] = {{mesh_, "SubdivMesh "},
                                                       {shell_, "SubdivShell "}};
  // The lists are filled in step: a null link is skipped in all of them, so an index refers to the
  // same link throughout. `integers` and `names` may be null.
  for (const auto& [object, label] : own) {
    if (!object) continue;
    links.Append(object->GetInterface());
    if (integers) integers->Append(0);
    if (names) names->Append(KyrString(label));
  }
}

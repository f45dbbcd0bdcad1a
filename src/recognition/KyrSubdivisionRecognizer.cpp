/*
 * Turns a cell manifold whose faces lie on one subdivision object into a subdivision manifold of
 * the output live body. Callers first hand over meshes through SetSubdivMesh, and these are kept
 * with their shells in two parallel lists, with a reference held on each object. The run then
 * finds the mesh that stands for the object behind the faces. All three creation forms end in the
 * one that takes the cell manifold alone.
 */
#include "KyrSubdivisionRecognizer.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrOrxObject.h"
#include "KyrShell.h"
#include "KyrSubdivisionGeometry.h"
#include "KyrSurface.h"
#include "KyrTopRibObject.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrSubdivisionManifold.h"

KYR_DEFINE_POOL(KyrSubdivisionRecognizer, kyrorxPoolTEMP, 3)

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Has to stay below sId: initialisers within one file run from top to bottom, and this one passes
// sId to SecureInit.
[[maybe_unused]] const short kSecuredAtLoad = KyrSubdivisionRecognizer::KyrOrxAttrIdSecureInit();

constexpr unsigned kShellType = 0x8123005;

bool IsMesh(const KyrOrxObject* object) { return object && object->IsAKindOf("KyrSubdivMesh"); }
// A shell implementation answers the shell's type code; its meta object may name its own class.
bool IsShell(const KyrOrxObject* object) {
  return object && (object->IsAKindOf("KyrShell") || object->IsATypeOf(kShellType));
}
}  // namespace

short KyrSubdivisionRecognizer::KyrOrxAttrIdSecureInit() {
  // The initialiser of a local static runs once, so the registration happens at whichever call
  // comes first and later calls just return the stored marker.
  static const short marker = [] {
    const short parent = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
    sId.SecureInit("KyrSubdivisionRecognizer", kAgentDomain, &KyrDeclarativeManifoldAgent::GetId(),
                   1, &KyrSubdivisionRecognizer::CreateAttribute, 0, sDefinition);
    return parent;
  }();
  return marker;
}

const KyrOrxAttrId& KyrSubdivisionRecognizer::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrSubdivisionRecognizer::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sDefinition;
}

KyrOrxAttribute* KyrSubdivisionRecognizer::CreateAttribute() {
  return new KyrSubdivisionRecognizer;
}

KyrSubdivisionRecognizer::KyrSubdivisionRecognizer()
    : KyrRecognizerBase("KyrSubdivisionRecognizer") {}

KyrSubdivisionRecognizer::~KyrSubdivisionRecognizer() {
  for (int i = 1; i <= meshes_.Size(); ++i)
    if (meshes_[i]) meshes_[i]->Release();
  for (int i = 1; i <= shells_.Size(); ++i)
    if (shells_[i]) shells_[i]->Release();
}

void KyrSubdivisionRecognizer::AppendSubdivMesh(KyrOrxObject* mesh, KyrOrxObject* shell) {
  if (!mesh) return;
  mesh->AddRef();
  if (shell) shell->AddRef();
  // Both lists grow together, even for a null shell, so entry i of one belongs to entry i of the
  // other.
  meshes_.Append(mesh);
  shells_.Append(shell);
}

void KyrSubdivisionRecognizer::SetSubdivMesh(KyrOrxObject* mesh, KyrBody* body) {
  KyrOrxObject* shell = nullptr;
  if (body && body->GetNbDomains() == 1) {
    KyrDomain* domain = body->GetDomain(1);
    if (domain && domain->IsImplementationOfType(kShellType)) shell = domain->GetImpl();
  }
  AppendSubdivMesh(mesh, shell);
}

KyrDeclarativeManifoldAgent* KyrSubdivisionRecognizer::Clone() {
  auto* clone = new KyrSubdivisionRecognizer;
  for (int i = 1; i <= meshes_.Size(); ++i) {
    // A mesh of another kind is dropped with its shell, so positions may shift: if the second of
    // three pairs is dropped, the third becomes the clone's second.
    if (!IsMesh(meshes_[i])) continue;
    KyrOrxObject* shell = i <= shells_.Size() && IsShell(shells_[i]) ? shells_[i] : nullptr;
    clone->AppendSubdivMesh(meshes_[i], shell);
  }
  return clone;
}

KyrDeclarativeManifold* KyrSubdivisionRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold&) {
  return CreateDeclaratifManifold(manifold);
}

KyrDeclarativeManifold* KyrSubdivisionRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>&) {
  return CreateDeclaratifManifold(manifold);
}

// The faces of the cell manifold must all lie on patches of one subdivision object; the mesh the
// caller gave for that object, with its shell, goes into the new manifold.
KyrDeclarativeManifold* KyrSubdivisionRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold) {
  if (!manifold) return nullptr;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  KyrOrxObject* object = nullptr;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrFace* face = KyrTopRibObject::ConvertToFace(cells[i]);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrOrxObject* own = surface ? KyrGetSubdivisionObjectOfSurface(surface) : nullptr;
    // The first face sets the object and the later ones must match it. A cell that yields no face,
    // no surface or no subdivision object ends the attempt.
    if (!own || (object && own != object)) return nullptr;
    object = own;
  }
  if (!object) return nullptr;
  KyrOrxObject* mesh = nullptr;
  KyrOrxObject* shell = nullptr;
  // The first mesh found for the object decides. If no shell is stored with it, the result is null
  // and later pairs are not tried.
  for (int i = 1; i <= meshes_.Size() && !mesh; ++i) {
    if (!IsMesh(meshes_[i]) || KyrGetSubdivisionObjectOfMesh(meshes_[i]) != object) continue;
    mesh = meshes_[i];
    if (i <= shells_.Size() && IsShell(shells_[i])) shell = shells_[i];
  }
  KyrLiveBody* live = GetOutputLiveBody();
  // Tested before the creation, so a failed match adds nothing to the live body.
  if (!live || !mesh || !shell) return nullptr;
  KyrSubdivisionManifold* made = live->CreateSubdivisionManifold();
  if (!made) return nullptr;
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  made->Init(one, mesh, shell);
  return made;
}

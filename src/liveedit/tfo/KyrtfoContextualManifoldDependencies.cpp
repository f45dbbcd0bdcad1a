/*
 * Keeps the list of contextual manifolds that depend on a cell manifold, as an attribute attached
 * to that manifold's implementation object. The constructor that takes a manifold attaches the
 * attribute, FindOn gets it back by scanning the object's attributes, and Insert, RemoveDependency
 * and GetDependencies then work on its one list. The identifier, definition and marker are shared
 * by the whole class and go through KyrOrxAttrIdSecureInit, which the end of the file runs at
 * load.
 */
#include "KyrtfoContextualManifoldDependencies.h"

#include "KyrAttrIdSecuring.h"
#include "KyrContextualManifold.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrCellManifold.h"

namespace {
constexpr const char* kName = "KyrtfoContextualManifoldDependencies";
// The static is built at the first call, so code that runs while the library loads can ask for the
// identifier whatever the initialisation order.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
// These two have constant initial values, set before any load-time code runs, so they cannot
// overwrite what the securing stores.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrtfoContextualManifoldDependencies::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), kName, "Orx_DRep", "KyrOrxAttribute",
                                       &KyrtfoContextualManifoldDependencies::CreateAttribute,
                                       gDefinition);
}

const KyrOrxAttrId& KyrtfoContextualManifoldDependencies::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoContextualManifoldDependencies::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrtfoContextualManifoldDependencies::CreateAttribute() {
  return new KyrtfoContextualManifoldDependencies;
}

const KyrOrxAttrId& KyrtfoContextualManifoldDependencies::GetOrxAttrId() const { return Id(); }

KyrtfoContextualManifoldDependencies::KyrtfoContextualManifoldDependencies()
    : KyrOrxAttribute(kName) {}

KyrtfoContextualManifoldDependencies::KyrtfoContextualManifoldDependencies(
    KyrCellManifold* manifold)
    : KyrOrxAttribute(kName) {
  // With a null manifold, or one without implementation object, the attribute stays attached to
  // nothing and FindOn will not find it.
  if (KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr) impl->AddAttribute(this);
}

KyrtfoContextualManifoldDependencies::KyrtfoContextualManifoldDependencies(
    const KyrtfoContextualManifoldDependencies& other)
    : KyrOrxAttribute(kName) {
  // Only the list is copied, by pointer and from position 1; the copy is not attached to the
  // manifold that carries the other.
  for (int i = 1; i <= other.dependencies_.Size(); ++i)
    dependencies_.Append(other.dependencies_[i]);
}

KyrtfoContextualManifoldDependencies& KyrtfoContextualManifoldDependencies::operator=(
    const KyrtfoContextualManifoldDependencies& other) {
  // Without this test, assigning an attribute to itself would empty the list before it is read.
  if (this == &other) return *this;
  dependencies_.RemoveAll();
  for (int i = 1; i <= other.dependencies_.Size(); ++i)
    dependencies_.Append(other.dependencies_[i]);
  return *this;
}

KyrtfoContextualManifoldDependencies::~KyrtfoContextualManifoldDependencies() = default;

// The attribute is known on its cell manifold by its class.
KyrtfoContextualManifoldDependencies* KyrtfoContextualManifoldDependencies::FindOn(
    KyrCellManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(impl))
    if (auto* found = dynamic_cast<KyrtfoContextualManifoldDependencies*>(a)) return found;
  return nullptr;
}

void KyrtfoContextualManifoldDependencies::Insert(KyrContextualManifold* manifold) {
  // Positions start at 1, so a result above 0 means already listed: inserting A, B, then A again
  // leaves A, B.
  if (!manifold || dependencies_.Locate(manifold) > 0) return;
  dependencies_.Append(manifold);
}

void KyrtfoContextualManifoldDependencies::RemoveDependency(KyrContextualManifold* manifold) {
  dependencies_.RemoveValue(manifold);
}

void KyrtfoContextualManifoldDependencies::GetDependencies(
    KyrListPtrKyrContextualManifold& manifolds) const {
  manifolds.RemoveAll();
  for (int i = 1; i <= dependencies_.Size(); ++i) manifolds.Append(dependencies_[i]);
}

void KyrtfoContextualManifoldDependencies::Dump(KyrOrxOutput& out) const {
  out << "=======================================\n"
      << "|    ContextualManifoldDependencies   |\n"
      << "=======================================\n";
  for (int i = 1; i <= dependencies_.Size(); ++i)
    if (dependencies_[i])
      out << "+ " << static_cast<unsigned>(dependencies_[i]->GetPersistentTag()) << "\n";
}

namespace {
// The identifier is secured when the library is loaded.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrtfoContextualManifoldDependencies::KyrOrxAttrIdSecureInit();
}  // namespace

#include "KyrGroupParameters.h"

#include <memory>

#include "KyrError.h"
#include "KyrGMLiveInputDataCMGManager.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGroupSpecParams, kyrorxPoolTEMP, 8)

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
constexpr const char* kName = "KyrGroupSpecParams";
}  // namespace

short KyrGroupSpecParams::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = 1;
  Id().SecureInit(kName, "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1, nullptr, 0,
                  gDefinition);
  return gMarker;
}
// The identifier is secured when the library is loaded.
namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGroupSpecParams::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrGroupSpecParams::GetId() { return Id(); }
const KyrOrxAttributeDef* KyrGroupSpecParams::GetAttributeDef() { return gDefinition; }
const KyrOrxAttrId& KyrGroupSpecParams::GetOrxAttrId() const { return Id(); }
const KyrOrxAttributeDef* KyrGroupSpecParams::GetAttributeDefinition() const {
  return gDefinition;
}

KyrGroupSpecParams::KyrGroupSpecParams(std::string name) : KyrManifoldAttribute(std::move(name)) {}

KyrGroupSpecParams::KyrGroupSpecParams(const KyrGroupSpecParams& other)
    : KyrManifoldAttribute(other.GetName()), value_(other.value_) {}

KyrGroupSpecParams::~KyrGroupSpecParams() = default;

long KyrGroupSpecParams::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& parents,
                                              KyrCellManifoldGroup* image,
                                              KyrCellManifoldsManager* manager,
                                              KyrManifoldAttribute*& result) {
  result = nullptr;
  if (parents.Size() < 1 || !parents[1])
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold manifolds, contexts;
  if (image) {
    image->CollectAllCellManifolds(manifolds);
    image->GetContexts(contexts);
  }
  // The transformations that the input data of the live operation give the first parent's
  // cell manifolds (seen as the image's) and its contexts; each is the caller's.
  KyrGMLiveInputDataCMGManager leaves(manager, parents[1], manifolds);
  KyrGMLiveInputDataCMGManager around(manager, parents[1], contexts);
  std::unique_ptr<KyrMathTransformation> first(leaves.GetTransfo(false));
  std::unique_ptr<KyrMathTransformation> second(around.GetTransfo(true));
  const KyrMathTransformation identity;
  result = BuildImageAttribute(manager, first ? *first : identity, contexts, second.get());
  return 0;
}

KyrDeclarativeManifold* KyrGroupSpecParams::GetDeclarativeManifoldFromCMGroup(
    KyrCellManifoldGroup* group) {
  if (!group) return nullptr;
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (KyrDeclarativeManifold* owner = manifolds[i] ? manifolds[i]->GetDeclarativeManifold()
                                                     : nullptr)
      return owner;
  return nullptr;
}

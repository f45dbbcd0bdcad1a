#include "KyrPersistentCellTools.h"

#include "KyrCell.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"

namespace KyrPersistentCellTools {

bool IsAlive(const KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl(1) : nullptr;
  return impl && impl->GetContainer() && !impl->IsBeingRemoved();
}

int DimensionOf(const KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

unsigned int TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl(1) : nullptr;
  if (!impl) return 0;
  return static_cast<unsigned int>(impl->GetPersistentTag() ? impl->GetPersistentTag()
                                                            : impl->GetTag());
}

std::string NameOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl(1) : nullptr;
  if (!impl) return "NULL";
  const KyrMetaClass* meta = impl->GetMetaObject();
  return std::string(meta ? meta->ClassName() : "KyrOrxObject") + "#" +
         std::to_string(TagOf(object));
}

}  // namespace KyrPersistentCellTools

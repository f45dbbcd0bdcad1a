#pragma once

// A pattern group on a live cube for the tests of the data cache: one reference group over the
// first face of the cube, directly under a pattern group, each carrying an attribute that only
// tells its kind.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrOrxAttrId.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace kyr_test_pattern_group {

// An attribute that answers the identifier of `Kind` (the pattern kinds' data are not read).
template <class Kind>
class KindOnlyAttribute : public KyrManifoldAttribute {
 public:
  KindOnlyAttribute() : KyrManifoldAttribute("KindOnly") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return Kind::GetId(); }
};

// Makes on `live` the pattern group of the first face of `cube` into `pattern`; call it under
// ASSERT_NO_FATAL_FAILURE.
inline void MakePatternGroup(KyrLiveBody* live, const KyrTestBrep::Solid& cube,
                             KyrCellManifoldGroup*& pattern) {
  KyrListPtrKyrCell cells;
  cells.Append(static_cast<KyrCell*>(cube.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(live->CreateCellManifold(cells));
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(live->CreateCellManifoldGroup(leaves, layer));
  ASSERT_NE(sons[1], nullptr);
  sons[1]->SetManifoldAttribute(new KindOnlyAttribute<KyrPatternReferenceManifoldAttribute>);
  sons[1]->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifold none;
  pattern = live->CreateCellManifoldGroup(none, sons, layer);
  ASSERT_NE(pattern, nullptr);
  pattern->SetManifoldAttribute(new KindOnlyAttribute<KyrPatternManifoldSpecificationAttribute>);
  pattern->GetManifoldAttribute()->Release();
}

}  // namespace kyr_test_pattern_group

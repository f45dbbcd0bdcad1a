// A cell of a polyhedral topology has no lying-on links: its list comes back empty, whatever it
// held before, and no null is reported.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrTestPolyTopology.h"
#include "KyrTopTools.h"

class KyrOrxDbgPoseSur;

namespace {

// A polyhedral topology presented as a public cell.
class PolyCell : public KyrGMPolyTopology {
 public:
  explicit PolyCell(KyrOrxContainer* container) : KyrGMPolyTopology(container) {
    BindTie(new KyrOrxTie<KyrCell>(this));
  }
  KyrCell* Cell() const { return dynamic_cast<KyrCell*>(GetInterface()); }
};

TEST(KyrOrxPolyhedralCellLinks, CellOfAPolyhedralTopology_HasNoLinks) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  auto* poly = new PolyCell(&factory);
  KyrCell* cell = poly->Cell();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(cell));
  // An entry left from before (never read: the list is emptied first).
  int before = 0;
  KyrListPtrKyrOrxDbgPoseSur links;
  links.Append(reinterpret_cast<KyrOrxDbgPoseSur*>(&before));
  KyrOrxCellLyingOnLinks(cell, links);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

// The work-cell split of a disconnect cell: the cell's skin cells are grouped into disco skins,
// the connector cells of other degrees than 2 become connectors, the connectors are split until
// every one joins exactly two disco skins, the skins are gathered into regions, and the two
// outer regions (side by side, or one in a hole of the other) share the cell out between the
// cell and a new one.

#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoSkinGraph.h"
#include "KyrDisconnectCell.h"
#include "KyrOrxOutput.h"
#include "KyrWorkCell.h"

namespace {

// A cell without a work record counts as foreign. The walks over a connector's links filter with
// this, because a connector can also bound skin cells that lie on other disconnect cells.
bool BelongsTo(KyrWorkCell* cell, KyrDisconnectCell* d) {
  return cell->HasRecord() && cell->Record().owner == d;
}

bool InDanglingSkin(KyrWorkCell* cell) {
  return cell->GetDiscoSkin() && cell->GetDiscoSkin()->IsDangling();
}

// Carries one split from start to end. The stages hand their results on through data_ and through
// the work records on the cells, so they depend on the order in which Run calls them. The cell d_
// is changed in place and keeps one half, while a new cell takes the other.
class WorkCellSplit {
 public:
  explicit WorkCellSplit(KyrDisconnectCell* d) : d_(d) {}

  KyrDisconnectCell* Run();

 private:
  void MakeRecords();
  void CountDegrees();
  void GrowDanglingSkins();
  void MakeConnectorsAndSkins();
  DiscoSkin* StartSkin(KyrWorkCell* cell, KyrWorkCell* from);
  void SplitFullSheets();
  void skinPropagation(KyrWorkCell* previous, KyrWorkCell* connector, KyrWorkCell* cell,
                       DiscoSkin* skin);
  void splitUpDiscoSkinsGraph();
  void buildRegions();
  void identifyOuterRegions();
  KyrDisconnectCell* createNewCellModifyThis();

  Connector* ConnectorAt(int i) { return static_cast<Connector*>(data_._connectors[i]); }

  KyrDisconnectCell* d_;
  SplitData data_;
  std::vector<KyrWorkCell*> skins_;  // the skin cells of the cell being split
};

// Clears the records of all cells around the connectors in a first pass, neighbours on other
// disconnect cells included, so that nothing left by an earlier split is read. Marking needs its
// own pass: in a combined loop, clearing around one skin would wipe the mark of an earlier skin
// that shares a connector with it.
void WorkCellSplit::MakeRecords() {
  skins_ = d_->BoundingCells();
  for (KyrWorkCell* skin : skins_)
    for (KyrWorkCell* connector : skin->BoundingCells())
      for (KyrBoundaryLink* link : connector->BoundedLinks())
        link->GetBoundedCell()->Record() = KyrWorkCell::WorkRecord();
  for (KyrWorkCell* skin : skins_) {
    skin->Record().owner = d_;
    skin->Record().orientation = skin->GetLink(d_)->GetOrientation();
    for (KyrWorkCell* connector : skin->BoundingCells()) {
      connector->Record().owner = d_;
      connector->Record().orientation = 0;
    }
  }
}

// Counts the oriented links between each rank 1 cell and the skins. A count of 2 is an ordinary
// passage from one skin cell to the next and is dropped; 1 is a free border where a dangling skin
// can start, and 3 or more is a branching. Links of orientation 0 do not count.
void WorkCellSplit::CountDegrees() {
  DiscoSkinBag degrees;
  for (KyrWorkCell* skin : skins_)
    for (int i = 0; i < skin->GetNbLinks(); ++i) {
      KyrBoundaryLink* link = skin->GetLinkByPosition(i);
      if (link && link->GetBoundedCell() == skin && link->GetBoundingCell()->GetRank() == 1 &&
          link->GetOrientation() != 0)
        degrees.add(link->GetBoundingCell());
    }
  for (int i = 0; i < degrees.NbElements(); ++i) {
    const int degree = degrees.MultiplicityAt(i);
    if (degree == 1 || degree > 2) data_._connectorCells.Append(degrees.ElementAt(i));
  }
}

// Peels off skins that start at a connector with one free cell, and repeats until a pass makes
// none, because each peeling can expose the next. Where A, B and C meet, the connector counts 3;
// once A and B lie in dangling skins it counts 1, and C follows.
void WorkCellSplit::GrowDanglingSkins() {
  for (bool made = true; made;) {
    made = false;
    for (int i = 0; i < data_._connectorCells.Size(); ++i) {
      auto* connector = static_cast<KyrWorkCell*>(data_._connectorCells[i]);
      KyrWorkCell* single = nullptr;
      int count = 0;
      for (KyrBoundaryLink* link : connector->BoundedLinks()) {
        KyrWorkCell* cell = link->GetBoundedCell();
        if (link->GetOrientation() == 0 || !BelongsTo(cell, d_) || cell->GetDiscoSkin()) continue;
        ++count;
        single = cell;
      }
      if (count != 1) continue;
      auto* skin = new DiscoSkin(1, -1);
      skinPropagation(nullptr, connector, single, skin);
      // The dangling skin gets a region of its own at once and is not put in data_._skins, so
      // buildRegions does not gather it or join it to other skins.
      auto* region = new Region(d_, 0);
      region->addSkin(skin);
      data_._regions.Append(region);
      made = true;
    }
  }
  // Runs backwards because Remove shifts the entries behind the removed one. Of three cells with
  // one dangling, two remain and simply continue each other, so the connector is dropped.
  for (int i = data_._connectorCells.Size() - 1; i >= 0; --i) {
    auto* connector = static_cast<KyrWorkCell*>(data_._connectorCells[i]);
    int count = 0;
    for (KyrBoundaryLink* link : connector->BoundedLinks()) {
      KyrWorkCell* cell = link->GetBoundedCell();
      if (BelongsTo(cell, d_) && !InDanglingSkin(cell)) ++count;
    }
    if (count < 3) data_._connectorCells.Remove(connector);
  }
}

DiscoSkin* WorkCellSplit::StartSkin(KyrWorkCell* cell, KyrWorkCell* from) {
  auto* skin = new DiscoSkin(0, cell->GetWorkOrientation() != 0 ? -1 : 0);
  data_.appendSkin(skin);
  skinPropagation(nullptr, from, cell, skin);
  return skin;
}

void WorkCellSplit::MakeConnectorsAndSkins() {
  for (int i = 0; i < data_._connectorCells.Size(); ++i) {
    auto* cell = static_cast<KyrWorkCell*>(data_._connectorCells[i]);
    auto* connector = new Connector(cell->GetConnectorCell());
    cell->Record().connector = connector;
    data_.appendConnector(connector);
  }
  while (data_._connectorCells.Size() > 0) {
    auto* cell = static_cast<KyrWorkCell*>(
        data_._connectorCells.Elements()[data_._connectorCells.Size() - 1]);
    data_._connectorCells.Remove(cell);
    Connector* connector = cell->GetConnector();
    for (KyrBoundaryLink* link : cell->BoundedLinks()) {
      KyrWorkCell* skinCell = link->GetBoundedCell();
      if (!BelongsTo(skinCell, d_) || InDanglingSkin(skinCell)) continue;
      DiscoSkin* skin = skinCell->GetDiscoSkin();
      // The skin is added once per link, so one that meets the connector with two of its cells is
      // entered twice.
      connector->addSkin(skin ? skin : StartSkin(skinCell, cell));
    }
  }
  // These cells were not reached from a branching connector, as with a closed shell. Any rank 1
  // cell of the boundary serves as the start, but there must be one.
  for (KyrWorkCell* skinCell : skins_) {
    if (skinCell->GetDiscoSkin()) continue;
    KyrWorkCell* from = nullptr;
    for (KyrWorkCell* bounding : skinCell->BoundingCells())
      if (bounding->GetRank() == 1) from = bounding;
    DiscoAssert(from);
    StartSkin(skinCell, from);
  }
}

// Gives a sheet a second disco skin for its other side, on the same connectors. A connector with
// two one-sided skins and one sheet goes from degree 3 to 4 this way, and so passes the
// even-degree test in splitUpDiscoSkinsGraph.
void WorkCellSplit::SplitFullSheets() {
  // The count is fixed before the loop because the new sides are appended to the same list and
  // must not be split again.
  const int count = data_._skins.Size();
  for (int i = 0; i < count; ++i) {
    auto* skin = static_cast<DiscoSkin*>(data_._skins[i]);
    DiscoSkin* side = skin->splitSides();
    if (!side) continue;
    for (int j = 0; j < data_._connectors.Size(); ++j) {
      Connector* connector = ConnectorAt(j);
      for (int k = connector->Bag().Multiplicity(skin); k > 0; --k) connector->addSkin(side);
    }
    data_._skins.Append(side);
  }
}

// Spreads the skin from cell to cell and crosses a connector only when exactly one other live cell
// lies beyond it. With none the sheet ends there; with two or more it branches, and the skin
// stops.
void WorkCellSplit::skinPropagation(KyrWorkCell* previous, KyrWorkCell* connector,
                                    KyrWorkCell* cell, DiscoSkin* skin) {
  // An explicit stack of {previous, connector, cell}: a long sheet cannot overflow the call
  // stack. The last pushed is taken first, which follows the sheet in the order of a recursion.
  struct Step {
    KyrWorkCell* previous;
    KyrWorkCell* connector;
    KyrWorkCell* cell;
  };
  std::vector<Step> steps{{previous, connector, cell}};
  while (!steps.empty()) {
    const Step step = steps.back();
    steps.pop_back();
    KyrWorkCell* x = step.cell;
    DiscoAssert(x);
    // A cell can be pushed from two of its connectors before it is taken, so the test belongs here
    // and drops the second visit.
    if (x->GetDiscoSkin()) continue;
    DiscoAssert(skin);
    DiscoAssert(step.connector);
    if (skin->isPlain()) {
      if (x->GetWorkOrientation() != 0) {
        KyrOrxOutput::GetOut() << "hit fatal error due to cell:";
        x->Dump(0);
        BadError("KyrWorkCell::skinPropagation, internal error");
      }
      // The first cell of a plain skin gets kLeft. Each later one is compared with the cell it was
      // reached from, whose orientation is already set, and turns to kRight when the result is 0.
      x->SetWorkOrientation(Flags::kLeft);
      if (step.previous && KyrWorkCell::RelativeOrientation(step.connector, step.previous, x) == 0)
        x->SetWorkOrientation(Flags::kRight);
    }
    skin->addCell(x);
    x->Record().discoSkin = skin;
    std::vector<KyrWorkCell*> connectors = x->BoundingCells();
    // Pushing in reverse makes the steps come off the stack in the order of BoundingCells.
    for (auto it = connectors.rbegin(); it != connectors.rend(); ++it) {
      KyrWorkCell* c2 = *it;
      if (c2 == step.connector || c2->GetRank() != 1) continue;
      KyrWorkCell* next = nullptr;
      int count = 0;
      for (KyrBoundaryLink* link : c2->BoundedLinks()) {
        KyrWorkCell* y = link->GetBoundedCell();
        if (link->GetOrientation() == 0 || y == x || !BelongsTo(y, d_) || InDanglingSkin(y))
          continue;
        ++count;
        next = y;
      }
      if (count == 1 && c2->GetLink(next)->GetOrientation() != 0) steps.push_back({x, c2, next});
    }
  }
}

void WorkCellSplit::splitUpDiscoSkinsGraph() {
  for (int i = 0; i < data_._connectors.Size(); ++i) {
    Connector* connector = ConnectorAt(i);
    // Degree 6 can be parted into three pairs, but degree 5 would leave one skin over.
    if (connector->GetDegree() % 2)
      BadError("KyrWorkCell:splitUpDiscoSkinsGraph, bad connector found");
    if (connector->GetDegree() >= 4) connector->splitRule1(data_);
  }
  for (;;) {
    // Rule 2, restarted from a connector that it brought down to a 2-connector.
    int start = 0;
    for (bool restart = true; restart;) {
      restart = false;
      for (int i2 = start; i2 < data_._connectors.Size() && !restart; ++i2) {
        Connector* c2 = ConnectorAt(i2);
        if (c2->GetDegree() != 2) continue;
        for (int i = 0; i < data_._connectors.Size() && !restart; ++i) {
          Connector* c = ConnectorAt(i);
          if (c->GetDegree() < 4) continue;
          const int before = data_._connectors.Size();
          c->splitRule2(c2, data_);
          // The connector has just become a 2-connector at a position the sweep has already
          // passed. With i2 at 5 and i at 2, the sweep goes back to 2 so that this connector is
          // used as well; with i above i2 it would be met anyway.
          if (data_._connectors.Size() > before && i < i2 && c->GetDegree() == 2) {
            start = i;
            restart = true;
          }
        }
      }
    }
    // Rule 3 comes in once rule 2 has finished its sweep. A success can open new cases for rule 2,
    // so both run again until rule 3 changes nothing.
    bool reduced = false;
    for (int i = 0; i < data_._connectors.Size(); ++i)
      if (ConnectorAt(i)->GetDegree() == 4 && ConnectorAt(i)->splitRule3(data_)) reduced = true;
    if (!reduced) break;
  }
  for (int i = 0; i < data_._connectors.Size(); ++i) {
    if (ConnectorAt(i)->GetDegree() == 2) continue;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "ERROR NON 2-CONNECTORS REMAIN, dumping boundary, spl" << KyrOrxEndl;
    d_->BeginWalk("non-2 connectors remain dump");
    while (KyrWorkCell* cell = d_->NextBoundingCell()) cell->Dump(0);
    out << KyrOrxEndl;
    data_.Dump();
    BadError("splitUpDiscoSkinsGraph, non-2-connectors left");
  }
  data_.removeDuplicates();
}

// Grows each region from the last skin left, sweeping the connectors until a sweep adds nothing.
// With connectors (A,B) and (B,C) and C as the seed, the first sweep adds B, the second adds A,
// and the third ends the loop.
void WorkCellSplit::buildRegions() {
  while (data_._skins.Size() > 0) {
    auto* region = new Region(d_, 1);
    data_._regions.Append(region);
    auto* first = static_cast<DiscoSkin*>(data_._skins[data_._skins.Size() - 1]);
    data_._skins.Remove(first);
    region->addSkin(first);
    for (bool added = true; added;) {
      added = false;
      for (int i = 0; i < data_._connectors.Size(); ++i) {
        DiscoSkin* a = nullptr;
        DiscoSkin* b = nullptr;
        ConnectorAt(i)->skinsAB(a, b);
        if (a->GetOwner() == region && !b->GetOwner()) {
          region->addSkin(b);
          data_._skins.Remove(b);
          added = true;
        } else if (b->GetOwner() == region && !a->GetOwner()) {
          region->addSkin(a);
          data_._skins.Remove(a);
          added = true;
        } else if (a->GetOwner() && b->GetOwner() && a->GetOwner() != b->GetOwner()) {
          BadError("KyrWorkCell::buildRegions, bad region propagation");
        }
      }
    }
  }
}

void WorkCellSplit::identifyOuterRegions() {
  Region* r = nullptr;
  Region* q = nullptr;
  for (int i = 0; i < data_._regions.Size() && !r; ++i) {
    auto* region = static_cast<Region*>(data_._regions[i]);
    for (int j = 0; j < region->GetNbSkins() && !r; ++j) {
      DiscoSkin* other = region->GetSkin(j)->GetOtherSide();
      if (other && other->GetOwner() && other->GetOwner() != region) {
        r = region;
        q = other->GetOwner();
      }
    }
  }
  // No skin has its other side in a different region, so the cell is not separated. Both outer
  // regions stay unset, and Run returns null.
  if (!r) return;
  DiscoAssert(q);
  // An answer of 1 means that the first region lies in the second, 0 that it does not. On 2 the
  // question is not asked the other way round, and matterTest on q picks the container.
  const int a = r->inside(q);
  const int b = a != 2 ? q->inside(r) : 0;
  if (a != 2 && a == 0 && b == 0) {
    data_._outerRegion1 = r;
    data_._outerRegion2 = q;
    data_.hole = 0;
  } else {
    Region* container = nullptr;
    Region* contained = nullptr;
    if (a == 1) {
      container = q;
      contained = r;
    } else if (b == 1) {
      container = r;
      contained = q;
    } else if (a == 2) {
      const bool matter = q->matterTest() != 0;
      container = matter ? q : r;
      contained = matter ? r : q;
    } else {
      BadError("KyrWorkCell::identifyOuter_regions, fell out of if-else");
    }
    // In the hole case the container is only the wall around the contained region. The first outer
    // region is another one that has the container inside it, and the container itself stays in
    // the list for Run to distribute as an inner region.
    data_._outerRegion2 = contained;
    for (int i = 0; i < data_._regions.Size() && !data_._outerRegion1; ++i) {
      auto* region = static_cast<Region*>(data_._regions[i]);
      if (region != container && region != contained && container->inside(region))
        data_._outerRegion1 = region;
    }
    data_.hole = 1;
  }
  data_._regions.Remove(data_._outerRegion1);
  data_._regions.Remove(data_._outerRegion2);
  if (!data_._outerRegion1 || !data_._outerRegion2) {
    KyrOrxOutput::GetOut() << "Dumping spl prior to BadErr" << KyrOrxEndl;
    data_.Dump();
    BadError("KyrWorkCell::identifyOuterRegions - 2");
  }
}

KyrDisconnectCell* WorkCellSplit::createNewCellModifyThis() {
  auto* made = new KyrDisconnectCell(d_->GetEngine());
  BasicList side1(20);
  DiscoAssert(data_._outerRegion1);
  DiscoAssert(data_._outerRegion2);
  for (int side = 1; side <= 2; ++side) {
    std::vector<Region*> regions{side == 1 ? data_._outerRegion1 : data_._outerRegion2};
    const KyrDiscoSet& inner = side == 1 ? data_._innerRegions1 : data_._innerRegions2;
    for (int i = 0; i < inner.Size(); ++i) regions.push_back(static_cast<Region*>(inner[i]));
    int number = 0;
    for (std::size_t r = 0; r < regions.size(); ++r) {
      Region* region = regions[r];
      // The outer region gets component 0, and the others count on from there. A pure pair gets -1
      // and uses up no number: outer, pair, region gives 0, -1, 1.
      const int component = r > 0 && region->isPurePair() ? -1 : number++;
      BasicList cells;
      region->getCells(cells, false);
      for (int i = 0; i < cells.Size(); ++i) {
        auto* x = static_cast<KyrWorkCell*>(cells[i]);
        KyrBoundaryLink* link = x->GetLink(d_);
        if (side == 1) {
          side1.Append(link);
          link->SetComponentIndex(component);
          continue;
        }
        // Side 1 has to run first, since its links are what this looks up. A link not found there
        // moves to the new cell; one found belongs to a cell between both halves, which keeps its
        // link to d_ and gets a second one to the new cell.
        if (side1.Locate(link) < 0) {
          link->ReplaceBoundedCell(made);
          link->SetComponentIndex(component);
          continue;
        }
        DiscoSkin* s = region->skinOf(x);
        DiscoAssert(s);
        DiscoSkin* other = s->GetOtherSide();
        DiscoAssert(other);
        link->SetOrientation(Flags::Product(x->GetWorkOrientation(), other->GetRole()));
        auto* added =
            new KyrBoundaryLink(x, made, Flags::Product(x->GetWorkOrientation(), s->GetRole()));
        added->SetComponentIndex(component);
      }
    }
  }
  if (!d_->BoundedLinks().empty())
    BadError("KyrWorkCell::createNewCellModifyThis (split), star list expected to be empty");
  d_->ReleaseWorkRecords();
  made->ReleaseWorkRecords();
  return made;
}

KyrDisconnectCell* WorkCellSplit::Run() {
  MakeRecords();
  CountDegrees();
  GrowDanglingSkins();
  MakeConnectorsAndSkins();
  SplitFullSheets();
  splitUpDiscoSkinsGraph();
  buildRegions();
  identifyOuterRegions();
  if (!data_._outerRegion1 || !data_._outerRegion2) {
    d_->ReleaseWorkRecords();
    return nullptr;
  }
  // Only a clear answer of 1 sends a region to the second half; 0 and 2 both leave it with the
  // first.
  for (int i = 0; i < data_._regions.Size(); ++i) {
    auto* region = static_cast<Region*>(data_._regions[i]);
    (region->inside(data_._outerRegion2) == 1 ? data_._innerRegions2 : data_._innerRegions1)
        .Append(region);
  }
  while (data_._regions.Size() > 0) data_._regions.Remove(data_._regions[0]);
  return createNewCellModifyThis();
}

}  // namespace

// Returns the new disconnect cell, or null when the cell does not fall apart. After a split the
// cell this was called on holds only its own share of the links.
KyrDisconnectCell* KyrWorkCell::split() {
  KyrDisconnectCell* d = GetDisconnectCell();
  DiscoAssert(d);
  WorkCellSplit split(d);
  return split.Run();
}

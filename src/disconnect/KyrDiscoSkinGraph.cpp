/*
 * Splits a cell by means of a graph of skins, connectors and regions. A connector holds the bag of
 * skins meeting at one connector cell, and its split rules break it down into connectors of two
 * skins, which are handed to SplitData. Skins are grouped into regions, which own them from then
 * on and ask the client's callbacks about containment and matter. A sheet with material on both
 * sides is split into two skins that share one cell set, so roles and deletion order matter
 * throughout. SplitData frees the whole graph at the end.
 */
#include "KyrDiscoSkinGraph.h"

#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrOrxOutput.h"

namespace {
int gNextSkin = 1;
int gNextConnector = 1;
int gNextRegion = 1;
int gNextSplitData = 1;
}  // namespace

// Run by the SplitData constructor, so skins, connectors and regions are numbered from 1 in each
// split. Identifiers are therefore unique only within one split; the split counter itself runs on.
void DiscoSkin::ResetIdentifiers() {
  gNextSkin = 1;
  gNextConnector = 1;
  gNextRegion = 1;
}

// ---- Disco skins --------------------------------------------------------------------------

DiscoSkin::DiscoSkin(int dangling, int role)
    : identifier_(gNextSkin++), dangling_(dangling), cells_(new KyrDiscoSet()), role_(role) {}

DiscoSkin::~DiscoSkin() {
  const bool sided = role_ == 1 || role_ == 2;
  // A skin has a partner exactly when its role is 1 or 2; role 0 is an unsplit sheet.
  if ((otherSide_ != nullptr) != sided) Stop("DiscoSkin destructor, malformed skin detected");
  // A role-2 side never frees the cell set. It leaves the set to its partner, which goes back to
  // role 0 and will free it.
  if (role_ == 2 && otherSide_) {
    if (otherSide_->otherSide_ == this) {
      otherSide_->otherSide_ = nullptr;
      otherSide_->role_ = 0;
    }
    otherSide_ = nullptr;
    owner_ = nullptr;
    return;
  }
  // A role-1 side whose partner still lives hands the shared set over to it, which becomes a
  // plain full sheet again.
  if (otherSide_ && otherSide_->otherSide_ == this) {
    otherSide_->otherSide_ = nullptr;
    otherSide_->role_ = 0;
    otherSide_ = nullptr;
    owner_ = nullptr;
    return;
  }
  // No partner is left to use the set, so it is freed here.
  delete cells_;
  cells_ = nullptr;
  owner_ = nullptr;
}

void DiscoSkin::addCell(KyrWorkCell* skinCell) {
  // After the split both sides share the set, so a new cell would also appear on the partner.
  if (otherSide_) BadError("DiscoSkin::addCell, can't Add after splitting");
  DiscoAssert(skinCell);
  cells_->AppendUnique(skinCell);
}

void DiscoSkin::setOwner(Region* region) {
  if (!region) BadError("DiscoSkin::setOwner, null argument");
  if (owner_ && owner_ != region)
    BadError("DiscoSkin::setOwner, tried to give two different owners");
  // Giving the same owner again is an error too. Region::addSkin avoids it by returning early for
  // a skin it already lists.
  if (owner_ == region) BadError("DiscoSkin::setOwner, tried to set owner region twice");
  owner_ = region;
}

// Goes by the skin recorded in the cell, not by the cell list, so the cell must have been given
// its skin beforehand. Either side of a split sheet matches, because a cell can record only one of
// the two.
int DiscoSkin::contains(KyrWorkCell* skinCell) const {
  DiscoAssert(skinCell);
  DiscoSkin* skin = skinCell->GetDiscoSkin();
  return skin && (skin == this || skin == otherSide_) ? 1 : 0;
}

// Makes this skin the role-1 side and answers a new role-2 side; null when the skin is already a
// side. The caller receives the new skin and must place it in a region or in the split data for it
// to be freed.
DiscoSkin* DiscoSkin::splitSides() {
  if (role_ != 0) return nullptr;
  auto* side = new DiscoSkin(0, 2);
  // The constructor gave the new side a set of its own, which must go before the shared one takes
  // its place.
  delete side->cells_;
  side->cells_ = cells_;
  side->connectorCount_ = connectorCount_;
  side->otherSide_ = this;
  role_ = 1;
  otherSide_ = side;
  return side;
}

KyrWorkCell* DiscoSkin::GetCell(int position) const {
  return static_cast<KyrWorkCell*>((*cells_)[position]);
}

void DiscoSkin::Dump(int brief) const {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "skin " << identifier_ << " ";
  if (brief) return;
  out << "role: " << Flags::Name(role_) << ", repulsion " << repulsion_ << " ";
  if (dangling_) out << "dangling ";
  if (otherSide_) {
    out << "other side: ";
    // The brief form does not print a partner, which keeps the two sides from dumping each other
    // forever.
    otherSide_->Dump(1);
  }
  out << ": ";
  for (int i = 0; i < cells_->Size(); ++i) {
    KyrWorkCell* cell = GetCell(i);
    if (!cell) continue;
    out << (cell->HasRecord() ? Flags::Name(cell->GetWorkOrientation()) : "ErrorUnknownCase");
    cell->Dump(1);
  }
  out << KyrOrxEndl;
}

// ---- Bags ---------------------------------------------------------------------------------

void DiscoSkinBag::add(void* element) {
  if (!element) return;
  const int position = pairs_.Locate(element);
  if (position < 0)
    pairs_.Append({element, 1});
  else
    ++pairs_.Ref(position).multiplicity;
  // The total counts repeats: adding A, A and B gives two pairs and a total of 3.
  ++total_;
}

DiscoSkinBag& DiscoSkinBag::operator-=(void* element) {
  const int position = pairs_.Locate(element);
  if (position < 0) return *this;
  KyrDiscoPairList::Pair& pair = pairs_.Ref(position);
  if (pair.multiplicity == 0) BadError("DiscoSkinBag::operator -=, malformed element");
  if (pair.multiplicity == 1) {
    pairs_.RemoveByIndex(position);
    // The pairs behind the removed one move down by one, so an open walk would otherwise skip a
    // pair. With the cursor at 2, removing position 0 sets it to 1.
    if (position < cursor_) --cursor_;
  } else {
    --pair.multiplicity;
  }
  --total_;
  return *this;
}

int DiscoSkinBag::Multiplicity(const void* element) const {
  const int position = pairs_.Locate(element);
  return position < 0 ? 0 : pairs_.At(position).multiplicity;
}

void DiscoSkinBag::BeginWalk() {
  // Zero stands both for a closed walk and for one that has not stepped yet, so nesting is noticed
  // only once the first walk has moved.
  if (cursor_ != 0)
    KyrOrxOutput::GetErr() << "DiscoSkinBag: Warning: possible nested loop bug" << KyrOrxEndl;
  cursor_ = 0;
}

void* DiscoSkinBag::Next(int& multiplicity) {
  if (cursor_ >= pairs_.Size()) {
    // Reaching the end closes the walk. A loop left earlier makes the next BeginWalk print the
    // warning.
    cursor_ = 0;
    multiplicity = 0;
    return nullptr;
  }
  const KyrDiscoPairList::Pair pair = pairs_.At(cursor_++);
  multiplicity = pair.multiplicity;
  return pair.element;
}

int DiscoSkinBag::IsIncludedIn(const DiscoSkinBag& other) const {
  // Elements are distinct within a bag, so equal pair counts plus inclusion mean the same set of
  // skins. Multiplicities are not compared.
  return pairs_.Size() == other.pairs_.Size() && pairs_.IsIncludedIn(other.pairs_) ? 1 : 0;
}

// ---- Connectors ---------------------------------------------------------------------------

Connector::Connector(KyrConnectorCell* cell) : identifier_(gNextConnector++), cell_(cell) {}

Connector::~Connector() { cell_ = nullptr; }

void Connector::addSkin(DiscoSkin* skin) {
  DiscoAssert(skin);
  skin->IncrementConnectorCount();
  bag_.add(skin);
}

int Connector::sameSkins(const Connector* other) const {
  DiscoAssert(other);
  return bag_.IsIncludedIn(other->bag_);
}

void Connector::skinsAB(DiscoSkin*& a, DiscoSkin*& b) {
  a = nullptr;
  b = nullptr;
  // Two skins meet either as {A, B}, where the first multiplicity is 1, or as one skin folded onto
  // itself, {A x 2}, where it is 2 and both answers are A.
  const int multiplicity = bag_.MultiplicityAt(0);
  if (multiplicity == 1) {
    a = static_cast<DiscoSkin*>(bag_.ElementAt(0));
    b = static_cast<DiscoSkin*>(bag_.ElementAt(1));
  } else if (multiplicity == 2) {
    a = b = static_cast<DiscoSkin*>(bag_.ElementAt(0));
  } else {
    BadError("Connector::skinsAB, bad skins list");
  }
  if (!a || !b) BadError("Connector::skinsAB, not 2-connector");
}

// Answers whether two skins of this connector may be paired, judged from one cell of each around
// the connector cell. The two sides of one sheet never pair.
int Connector::incidence(DiscoSkin* s1, DiscoSkin* s2) {
  DiscoAssert(s1);
  DiscoAssert(s2);
  DiscoAssert(cell_);
  if (s1->GetOtherSide() == s2) return 0;
  // Opposite labels mark skins that an earlier pairing has separated: 3 and -3 repel, while 3 and
  // 3, or 3 and 0, go on to the orientation test.
  if (s1->GetRepulsion() != 0 && s1->GetRepulsion() == -s2->GetRepulsion()) return 0;
  KyrWorkCell* c1 = nullptr;
  KyrWorkCell* c2 = nullptr;
  cell_->BeginWalk("Connector::incidence");
  while (KyrWorkCell* cell = cell_->NextBoundedCell()) {
    if (!c1 && s1->contains(cell)) c1 = cell;
    if (!c2 && s2->contains(cell)) c2 = cell;
  }
  if (!c1 || !c2) {
    KyrOrxOutput::GetOut() << "Error: ";
    s1->Dump(1);
    s2->Dump(1);
    cell_->Dump(1);
    BadError("Connector::incidence, bad skins passed in");
  }
  const int r = KyrWorkCell::RelativeOrientation(cell_, c1, c2);
  // A role-2 side looks the opposite way from the cells it shares. One such side flips the result;
  // two cancel out.
  const int sides = (s1->GetRole() == 2 && s1->GetOtherSide() ? 1 : 0) +
                    (s2->GetRole() == 2 && s2->GetOtherSide() ? 1 : 0);
  return sides == 1 ? !r : r;
}

// Moves one occurrence of each skin into a new connector on the same cell, which the caller must
// hand on. A degree of 6 becomes 4 and 2; below 4, fewer than two skins would remain. Both skins
// must be present, as removing an absent one does nothing and it would still be added to the new
// connector.
Connector* Connector::reduce(DiscoSkin* a, DiscoSkin* b) {
  if (GetDegree() < 4) BadError("Connector::reduce, connector too small");
  bag_ -= a;
  bag_ -= b;
  auto* made = new Connector(cell_);
  // The skins are added to the bag directly, not through addSkin, because they only move between
  // connectors and their connector count must not rise.
  made->bag_.add(a);
  made->bag_.add(b);
  return made;
}

// Pairs a skin that occurs twice here with itself. From {A x 2, B x 2}, the A pair leaves as a new
// connector and B x 2 stays, since the degree is then 2.
void Connector::splitRule1(SplitData& data) {
  if (GetDegree() < 4) BadError("Connector::splitRule1, bad degree");
  for (int i = 0; i < bag_.NbElements(); ++i) {
    const int multiplicity = bag_.MultiplicityAt(i);
    if (multiplicity < 1) BadError("Connector::splitRule1, bug in list software");
    if (multiplicity == 1) continue;
    if (multiplicity > 2) BadError("Connector::splitRule1, bug in connector data");
    // The loop continues instead of stopping, so the multiplicities of the remaining skins are
    // still checked.
    if (GetDegree() < 4) continue;
    auto* skin = static_cast<DiscoSkin*>(bag_.ElementAt(i));
    data.appendConnector(reduce(skin, skin));
    // The pair left the bag: the next pair now sits at this position.
    if (bag_.Multiplicity(skin) == 0) --i;
  }
}

// Repeats here a pairing already settled at connector `c`. If `c` holds {A, B} and this one {A, B,
// C, D}, a new {A, B} is made and {C, D} stays. A skin paired with itself is left to splitRule1.
void Connector::splitRule2(Connector* c, SplitData& data) {
  DiscoAssert(c);
  DiscoSkin* a = nullptr;
  DiscoSkin* b = nullptr;
  c->skinsAB(a, b);
  if (a == b) return;
  if (GetDegree() <= 2) BadError("Connector::splitRule2, bad call");
  if (bag_.Multiplicity(a) > 0 && bag_.Multiplicity(b) > 0) data.appendConnector(reduce(a, b));
}

// Handles four distinct skins, which can be paired in three ways, and splits only when exactly one
// way has both pairs incident. With two possible ways nothing changes and 0 is answered; labels
// set elsewhere in the meantime may rule one out on a later call.
int Connector::splitRule3(SplitData& data) {
  if (GetDegree() != 4 || bag_.NbElements() < 4) return 0;
  DiscoSkin* s[4];
  for (int i = 0; i < 4; ++i) s[i] = static_cast<DiscoSkin*>(bag_.ElementAt(i));
  static const int kPairings[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
  int held = -1;
  int count = 0;
  for (int p = 0; p < 3; ++p) {
    const int* q = kPairings[p];
    if (incidence(s[q[0]], s[q[1]]) && incidence(s[q[2]], s[q[3]])) {
      ++count;
      if (held < 0) held = p;
    }
  }
  if (count != 1) return 0;
  const int* q = kPairings[held];
  Connector* made = reduce(s[q[0]], s[q[1]]);
  data.appendConnector(made);
  // After the reduction this connector holds the other pair, so the two connectors can now be
  // labelled against each other.
  propagateLabels(made, data);
  return 1;
}

// Gives the pairs of two connectors opposite repulsion labels, so that incidence will not join a
// skin of one to a skin of the other elsewhere.
void Connector::propagateLabels(Connector* other, SplitData& data) {
  auto* a1 = static_cast<DiscoSkin*>(bag_.ElementAt(0));
  // A skin paired with itself is a single element and stands for both ends.
  auto* b1 = static_cast<DiscoSkin*>(bag_.ElementAt(bag_.NbElements() > 1 ? 1 : 0));
  auto* a2 = static_cast<DiscoSkin*>(other->bag_.ElementAt(0));
  auto* b2 = static_cast<DiscoSkin*>(other->bag_.ElementAt(other->bag_.NbElements() > 1 ? 1 : 0));
  DiscoAssert(a1);
  DiscoAssert(b1);
  DiscoAssert(a2);
  DiscoAssert(b2);
  int la1 = a1->GetRepulsion(), lb1 = b1->GetRepulsion();
  int la2 = a2->GetRepulsion(), lb2 = b2->GetRepulsion();
  // Within a pair, an unlabelled skin takes its partner's label: 3 and 0 become 3 and 3.
  if (!la1) la1 = lb1;
  if (!lb1) lb1 = la1;
  if (!la2) la2 = lb2;
  if (!lb2) lb2 = la2;
  const bool set1 = la1 && lb1;
  const bool set2 = la2 && lb2;
  // A labelled pair passes its negated labels to the unlabelled one: 3, 3 gives -3, -3. If neither
  // has a label, a new one is drawn; if both have, they are left as they are.
  if (set1 && !set2) {
    la2 = -la1;
    lb2 = -lb1;
  } else if (!set1 && set2) {
    la1 = -la2;
    lb1 = -lb2;
  } else if (!set1 && !set2) {
    const int label = data.nextLabel();
    la1 = lb1 = label;
    la2 = lb2 = -label;
  }
  a1->SetRepulsion(la1);
  b1->SetRepulsion(lb1);
  a2->SetRepulsion(la2);
  b2->SetRepulsion(lb2);
}

void Connector::Dump(int brief) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "connector " << identifier_ << " ";
  if (!brief) {
    out << " -> ";
    for (int i = 0; i < bag_.NbElements(); ++i) {
      if (bag_.MultiplicityAt(i) > 1) out << bag_.MultiplicityAt(i) << " x ";
      static_cast<DiscoSkin*>(bag_.ElementAt(i))->Dump(1);
    }
  }
  out << KyrOrxEndl;
}

// ---- Regions ------------------------------------------------------------------------------

Region::Region(KyrDisconnectCell* boundingCell, int kind)
    : boundingCell_(boundingCell), identifier_(gNextRegion++), kind_(kind) {}

Region::~Region() {
  // Role-2 sides first, so that each shared cell set is freed once by its role-1 side.
  std::vector<DiscoSkin*> sides, others;
  for (int i = 0; i < skins_.Size(); ++i)
    if (DiscoSkin* skin = GetSkin(i)) (skin->GetRole() == 2 ? sides : others).push_back(skin);
  for (DiscoSkin* skin : sides) delete skin;
  for (DiscoSkin* skin : others) delete skin;
}

void Region::addSkin(DiscoSkin* skin) {
  DiscoAssert(skin);
  if (skins_.Locate(skin) >= 0) return;
  skins_.Append(skin);
  skin->setOwner(this);
  // Holding both sides of one sheet sets the kind to 0, which isPurePair and inside test before
  // anything else.
  if (skin->GetOtherSide() && skin->GetOtherSide()->GetOwner() == this) kind_ = 0;
}

// Appends to `cells` without clearing it. With `ordered`, the whole list is rearranged, including
// what it held before.
void Region::getCells(BasicList& cells, bool ordered) const {
  for (int i = 0; i < skins_.Size(); ++i) {
    DiscoSkin* skin = GetSkin(i);
    DiscoAssert(skin);
    if (skin->GetRole() > 2) BadError("Region::getCells, bad skin orientation value detected");
    // Both sides of a sheet share one cell set, so when both are in this region the role-2 side is
    // skipped to keep its cells from being listed twice.
    if (skin->GetRole() == 2 && skin->GetOtherSide() && skin->GetOtherSide()->GetOwner() == this)
      continue;
    for (int j = 0; j < skin->GetNbCells(); ++j) cells.Append(skin->GetCell(j));
  }
  if (!ordered) return;
  for (int i = 0; i + 1 < cells.Size(); ++i) {
    auto* cell = static_cast<KyrWorkCell*>(cells[i]);
    // Brings a cell that touches cell i to position i + 1. From A, X, B with A touching only B,
    // the result is A, B, X. The search does not stop at a match, so of several neighbours the
    // last one found ends up next.
    for (int j = i + 1; j < cells.Size(); ++j)
      if (cell->SharesBoundingCell(static_cast<KyrWorkCell*>(cells[j]))) cells.swap(j, i + 1);
  }
}

// Rebuilds the cell list on each call, so a loop over all cells is better served by getCells.
KyrWorkCell* Region::GetCell(int position) const {
  BasicList cells;
  getCells(cells, false);
  return static_cast<KyrWorkCell*>(cells[position]);
}

DiscoSkin* Region::skinOf(KyrWorkCell* cell) const {
  // Both sides match a cell of their sheet; if the region has both, the one added first is
  // answered.
  for (int i = 0; i < skins_.Size(); ++i)
    if (GetSkin(i) && GetSkin(i)->contains(cell)) return GetSkin(i);
  return nullptr;
}

int Region::isPurePair() const {
  if (kind_ == 0) return 1;
  for (int i = 0; i < skins_.Size(); ++i) {
    DiscoSkin* other = GetSkin(i)->GetOtherSide();
    if (!other || other->GetOwner() != this) return 0;
  }
  return 1;
}

// Answers 1 when the client places this region inside `other`, 0 when not, and 2 when every skin
// here is backed by `other`, which leaves no cell to test.
int Region::inside(Region* other) {
  DiscoAssert(other);
  if (other == this) BadError("Region::inside, called with aliasing");
  DiscoSkin* first = other->GetSkin(0);
  DiscoAssert(first);
  // An unsplit sheet or a region of kind 0 is taken to enclose nothing.
  if (first->GetRole() == 0 || other->kind_ == 0) return 0;
  DiscoSkin* facing = nullptr;
  // Looks for a skin whose other side is not in `other`, because a cell of a shared sheet lies on
  // the boundary of `other` and would not tell inside from outside.
  for (int i = 0; i < skins_.Size() && !facing; ++i) {
    DiscoSkin* skin = GetSkin(i);
    if (!skin->GetOtherSide() || skin->GetOtherSide()->GetOwner() != other) facing = skin;
  }
  if (!facing) return 2;
  BasicList cells;
  other->getCells(cells);
  std::vector<void*> ids(static_cast<std::size_t>(cells.Size()));
  for (int i = 0; i < cells.Size(); ++i)
    ids[static_cast<std::size_t>(i)] = static_cast<KyrWorkCell*>(cells[i])->GetClientId();
  DiscoAssert(boundingCell_);
  KyrDisconnectEngine* engine = boundingCell_->GetEngine();
  DiscoAssert(engine);
  KyrWorkCell* cell = facing->GetCell(0);
  DiscoAssert(cell);
  return engine->IsContained(cell->GetClientId(), cells.Size(), ids.data()) ? 1 : 0;
}

int Region::matterTest() {
  BasicList cells;
  getCells(cells);
  int* sides = new int[static_cast<std::size_t>(cells.Size() > 0 ? cells.Size() : 1)];
  for (int i = 0; i < cells.Size(); ++i) {
    auto* cell = static_cast<KyrWorkCell*>(cells[i]);
    DiscoSkin* skin = skinOf(cell);
    const int role = skin ? skin->GetRole() : Flags::kUndefined;
    // The skin's role is combined with the cell's own orientation, so a cell seen from the role-2
    // side gives the opposite flag from the same cell on role 1. Entry i belongs to cell i of the
    // list.
    sides[i] = Flags::Product(cell->GetWorkOrientation(), role) == Flags::kLeft ? 1 : 0;
  }
  DiscoAssert(boundingCell_);
  return boundingCell_->CallMatterCB(cells, sides);
}

void Region::Dump(int brief) const {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "region " << identifier_ << " bounding ";
  if (boundingCell_) boundingCell_->Dump(1);
  if (!brief) {
    out << "-> ";
    for (int i = 0; i < skins_.Size(); ++i) {
      DiscoSkin* skin = GetSkin(i);
      out << "(";
      skin->Dump(1);
      out << ") ";
      for (int j = 0; j < skin->GetNbCells(); ++j) skin->GetCell(j)->Dump(1);
    }
  }
  out << KyrOrxEndl;
}

// ---- Split data ---------------------------------------------------------------------------

SplitData::SplitData() : identifier_(gNextSplitData++) { DiscoSkin::ResetIdentifiers(); }

// The order matters: the skins' owners are read before the regions are deleted, since a region
// frees its skins and the pointers in `_skins` would then dangle.
SplitData::~SplitData() {
  for (int i = 0; i < _connectors.Size(); ++i) delete static_cast<Connector*>(_connectors[i]);
  // Skins still in _skins belong to no region; role-2 sides go first (see Region).
  std::vector<DiscoSkin*> sides, others;
  for (int i = 0; i < _skins.Size(); ++i) {
    auto* skin = static_cast<DiscoSkin*>(_skins[i]);
    if (skin && !skin->GetOwner()) (skin->GetRole() == 2 ? sides : others).push_back(skin);
  }
  for (DiscoSkin* skin : sides) delete skin;
  for (DiscoSkin* skin : others) delete skin;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (int i = 0; i < _regions.Size(); ++i) {
    auto* region = static_cast<Region*>(_regions[i]);
    // An outer region also listed in `_regions` is freed by this loop, so its pointer is cleared
    // to prevent a second delete below.
    if (region && (region == _outerRegion1 || region == _outerRegion2)) {
      out << "\nDestructeur de SplitData";
      out << (region == _outerRegion1 ? "WARNING !!!!! _outerRegion1 == r\n"
                                      : "WARNING !!!!! _outerRegion2 == r\n");
      region->Dump(0);
      (region == _outerRegion1 ? _outerRegion1 : _outerRegion2) = nullptr;
    }
    delete region;
  }
  delete _outerRegion1;
  delete _outerRegion2;
  // The inner regions get no such check, so a region must not be in these lists and in `_regions`
  // at once.
  for (int i = 0; i < _innerRegions1.Size(); ++i) delete static_cast<Region*>(_innerRegions1[i]);
  for (int i = 0; i < _innerRegions2.Size(); ++i) delete static_cast<Region*>(_innerRegions2[i]);
}

void SplitData::removeDuplicates() {
  BasicList duplicates;
  for (int i = 0; i < _connectors.Size(); ++i)
    for (int j = i + 1; j < _connectors.Size(); ++j) {
      auto* later = static_cast<Connector*>(_connectors[j]);
      // Of equal connectors the earliest stays: if the first and third match, the third goes.
      // Connectors already marked are not compared again, and the deletion waits until the loops
      // end so that positions and pointers stay valid.
      if (duplicates.Locate(later) < 0 && duplicates.Locate(_connectors[i]) < 0 &&
          later->sameSkins(static_cast<Connector*>(_connectors[i])))
        duplicates.Append(later);
    }
  for (int i = 0; i < duplicates.Size(); ++i) {
    _connectors.Remove(duplicates[i]);
    delete static_cast<Connector*>(duplicates[i]);
  }
}

void SplitData::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "Beginning of SplitData::Dump() " << KyrOrxEndl;
  out << KyrOrxEndl << "_connectorCells: " << KyrOrxEndl;
  for (int i = 0; i < _connectorCells.Size(); ++i)
    static_cast<KyrWorkCell*>(_connectorCells[i])->Dump(0);
  out << KyrOrxEndl << "_skins: " << KyrOrxEndl;
  // Entries are used without a null test in these loops, so the lists must hold no null when
  // dumped.
  for (int i = 0; i < _skins.Size(); ++i) static_cast<DiscoSkin*>(_skins[i])->Dump(0);
  out << KyrOrxEndl << "_connectors: " << KyrOrxEndl;
  for (int i = 0; i < _connectors.Size(); ++i) static_cast<Connector*>(_connectors[i])->Dump(0);
  out << KyrOrxEndl << "_regions: " << KyrOrxEndl;
  for (int i = 0; i < _regions.Size(); ++i) static_cast<Region*>(_regions[i])->Dump(0);
  out << "outer regions #1 and #2. #1 is";
  if (_outerRegion1) {
    out << ": ";
    _outerRegion1->Dump(0);
  } else {
    out << " undefined, ";
  }
  out << "and #2 is";
  if (_outerRegion2) {
    out << ": ";
    _outerRegion2->Dump(0);
  } else {
    out << " also undefined.";
  }
  // The hole flag takes precedence; the side-by-side text needs both outer regions.
  if (hole)
    out << "_outerRegion2 is inside a hole in _outerRegion1";
  else if (_outerRegion1 && _outerRegion2)
    out << "outer region1 and outer region2 are side by side";
  out << KyrOrxEndl << "_innerRegions1: " << KyrOrxEndl;
  for (int i = 0; i < _innerRegions1.Size(); ++i) static_cast<Region*>(_innerRegions1[i])->Dump(0);
  out << KyrOrxEndl << "_innerRegions2: " << KyrOrxEndl;
  for (int i = 0; i < _innerRegions2.Size(); ++i) static_cast<Region*>(_innerRegions2[i])->Dump(0);
  out << "end of SplitData::Dump() " << KyrOrxEndl;
}

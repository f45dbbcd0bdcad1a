#include "KyrTestForeignTopology.h"

#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTie.h"

namespace {
// The bounded-cells walk of the scripted entries.
class ScriptedBoundedCells : public KyrBoundedCellsIterator {
 public:
  ScriptedBoundedCells(KyrCell* cell, KyrBody* body, KyrTestForeignTopology::Entries entries)
      : cell_(cell), body_(body), entries_(std::move(entries)) {}
  void Set(KyrCell* cell, KyrBody* body) override {
    cell_ = cell;
    body_ = body;
    next_ = 0;
  }
  void Reset() override { next_ = 0; }
  KyrCell* Next(short* side, KyrDomain** domain) override {
    if (next_ >= entries_.size()) return nullptr;
    const auto& [cell, bounding] = entries_[next_++];
    if (side) *side = 0;
    if (domain) *domain = bounding;
    return cell;
  }
  KyrBoundedCellsIterator* Clone() const override { return new ScriptedBoundedCells(*this); }
  KyrBody* GetBody() const override { return body_; }
  KyrCell* GetCell() const override { return cell_; }
  const char* GetClassName() const override { return "ScriptedBoundedCells"; }
  int GetTypeOfCell() const override { return 0; }
  short GetDimensionOfCell() const override { return 0; }

 private:
  KyrCell* cell_;
  KyrBody* body_;
  KyrTestForeignTopology::Entries entries_;
  size_t next_ = 0;
};

// The boundary walk of the scripted cells.
class ScriptedBoundary : public KyrBoundaryIterator {
 public:
  ScriptedBoundary(KyrCell* cell, std::vector<KyrCell*> cells)
      : cell_(cell), cells_(std::move(cells)) {}
  KyrBoundaryIterator* Clone() const override { return new ScriptedBoundary(*this); }
  KyrCell* GetCell() const override { return cell_; }
  void SetCell(KyrTopology*) override { next_ = 0; }
  void Reset() override { next_ = 0; }
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override {
    if (side) *side = 0;
    if (domain) *domain = nullptr;
    if (newDomain) *newDomain = 0;
    return next_ < cells_.size() ? cells_[next_++] : nullptr;
  }

 private:
  KyrCell* cell_;
  std::vector<KyrCell*> cells_;
  size_t next_ = 0;
};
}  // namespace

KyrTestForeignTopology::KyrTestForeignTopology(KyrOrxContainer* container, unsigned code,
                                               int persistentTag, bool presentsCell)
    : KyrOrxTopologyImpl(container), code_(code) {
  if (presentsCell)
    BindTie(new KyrOrxTie<KyrCell>(this));
  else
    BindTie(new KyrOrxTie<KyrDomain>(this));
  SetPersistentTag(persistentTag);
}

KyrOrxObjectHashTable* KyrTestForeignTopology::GetAllTopologies() {
  auto* table = new KyrOrxObjectHashTable(static_cast<int>(below.size()));
  for (KyrOrxObject* object : below) table->Insert(object);
  return table;
}

KyrBoundedCellsIterator* KyrTestForeignTopology::CreateBoundedCellsIterator(KyrBody* body) {
  return new ScriptedBoundedCells(Cell(), body, bounded);
}

KyrBoundaryIterator* KyrTestForeignTopology::CreateBoundaryIterator() {
  return new ScriptedBoundary(Cell(), boundary);
}

KyrCell* KyrTestForeignTopology::Cell() const { return dynamic_cast<KyrCell*>(GetInterface()); }

KyrDomain* KyrTestForeignTopology::Domain() const {
  return dynamic_cast<KyrDomain*>(GetInterface());
}

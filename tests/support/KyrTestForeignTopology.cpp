/*
 * Plays back the answers that a test writes into the public vectors of a foreign topology. The
 * constructor binds the public interface once, as a cell, a shell or a plain domain, and Cell and
 * Domain later find it again by a cast. Each iterator copies its vectors when it is created, so a
 * script must be filled before the walk is asked for, and walks advance independently of each
 * other.
 */
#include "KyrTestForeignTopology.h"

#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTie.h"
#include "KyrShell.h"

namespace {
// The bounded-cells walk of the scripted entries.
class ScriptedBoundedCells : public KyrBoundedCellsIterator {
 public:
  ScriptedBoundedCells(KyrCell* cell, KyrBody* body, KyrTestForeignTopology::Entries entries,
                       std::vector<short> sides)
      : cell_(cell), body_(body), entries_(std::move(entries)), sides_(std::move(sides)) {}
  // Rebinding changes what GetCell and GetBody answer and restarts the walk, but the scripted
  // entries stay the same.
  void Set(KyrCell* cell, KyrBody* body) override {
    cell_ = cell;
    body_ = body;
    next_ = 0;
  }
  void Reset() override { next_ = 0; }
  KyrCell* Next(short* side, KyrDomain** domain) override {
    if (next_ >= entries_.size()) return nullptr;
    // The side has to be read before the entry below advances the rank. With three entries and
    // sides {1}, the walk gives 1, 0, 0. Past the last entry, neither output is written.
    if (side) *side = next_ < sides_.size() ? sides_[next_] : 0;
    const auto& [cell, bounding] = entries_[next_++];
    if (domain) *domain = bounding;
    return cell;
  }
  // The copy includes the current rank, so a clone carries on from where this walk stands.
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
  std::vector<short> sides_;
  size_t next_ = 0;
};

// The boundary walk of the scripted cells.
class ScriptedBoundary : public KyrBoundaryIterator {
 public:
  ScriptedBoundary(KyrCell* cell, std::vector<KyrCell*> cells, std::vector<short> sides)
      : cell_(cell), cells_(std::move(cells)), sides_(std::move(sides)) {}
  KyrBoundaryIterator* Clone() const override { return new ScriptedBoundary(*this); }
  KyrCell* GetCell() const override { return cell_; }
  // Only restarts the walk: the cell passed is ignored, and GetCell goes on answering the one from
  // construction.
  void SetCell(KyrTopology*) override { next_ = 0; }
  void Reset() override { next_ = 0; }
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override {
    // Here the outputs are written even when the walk is over. With two cells and sides {1, 2},
    // the third call answers null with side 0, and the rank stays at 2.
    if (side) *side = next_ < sides_.size() ? sides_[next_] : 0;
    if (domain) *domain = nullptr;
    if (newDomain) *newDomain = 0;
    return next_ < cells_.size() ? cells_[next_++] : nullptr;
  }

 private:
  KyrCell* cell_;
  std::vector<KyrCell*> cells_;
  std::vector<short> sides_;
  size_t next_ = 0;
};
// The public shell of a foreign shell: it answers nothing of its own.
class ForeignShellTie : public KyrOrxTie<KyrShell> {
 public:
  explicit ForeignShellTie(KyrOrxObject* impl) : KyrOrxTie<KyrShell>(impl) {}
  unsigned char IsClosed() override { return 0; }
  KyrShell* SmartDuplication(KyrBody*, KyrListPtrKyrCell*, KyrOrxJournalList*, KyrBody*) override {
    return nullptr;
  }
  KyrShell* EmptySmartDuplication(KyrBody*, KyrListPtrKyrCell*, KyrOrxJournalList*,
                                  KyrBody*) override {
    return nullptr;
  }
};
}  // namespace

KyrTestForeignTopology::KyrTestForeignTopology(KyrOrxContainer* container, unsigned code,
                                               int persistentTag, bool presentsCell)
    : KyrOrxTopologyImpl(container), code_(code) {
  // The cell presentation is tested first, so a shell's type code with presentsCell true still
  // gives a cell. The shell tie is chosen only for a domain.
  if (presentsCell)
    BindTie(new KyrOrxTie<KyrCell>(this));
  else if (IsTypeCodeOf(code, kShellCode))
    BindTie(static_cast<KyrShell*>(new ForeignShellTie(this)));
  else
    BindTie(new KyrOrxTie<KyrDomain>(this));
  SetPersistentTag(persistentTag);
}

KyrOrxObjectHashTable* KyrTestForeignTopology::GetAllTopologies() {
  // The table is a snapshot sized to the present list; topologies added to it later need a new
  // call.
  auto* table = new KyrOrxObjectHashTable(static_cast<int>(below.size()));
  for (KyrOrxObject* object : below) table->Insert(object);
  return table;
}

KyrBoundedCellsIterator* KyrTestForeignTopology::CreateBoundedCellsIterator(KyrBody* body) {
  // Cell() is null when this topology presents a domain, and the walk then reports a null cell
  // while still giving its entries.
  return new ScriptedBoundedCells(Cell(), body, bounded, boundedSides);
}

KyrBoundaryIterator* KyrTestForeignTopology::CreateBoundaryIterator() {
  return new ScriptedBoundary(Cell(), boundary, boundarySides);
}

KyrCell* KyrTestForeignTopology::Cell() const { return dynamic_cast<KyrCell*>(GetInterface()); }

KyrDomain* KyrTestForeignTopology::Domain() const {
  return dynamic_cast<KyrDomain*>(GetInterface());
}

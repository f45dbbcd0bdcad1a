#pragma once

#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;

/// Tells, for one domain of an input body, into which domains of the output body it went: each
/// cell of the input domain is followed through the journal of cells to its images, the images
/// to the output domains that hold them, and each output domain met is judged a creation (1) or
/// a modification (16) from the input domain; the input domain itself may be judged deleted
/// (a null domain with 256). The cells that the journal leaves untouched are given back.
/// One tracker serves one run of the domain graph.
class KyrTopDomainTracker {
 public:
  /// A tracker on `journal` (not owned), the input bodies and the output body (each referenced
  /// while the tracker lives). Make it with Create, which answers null when the journal or the
  /// output body is null.
  static KyrTopDomainTracker* Create(KyrOrxJournalList* journal, const KyrListPtrKyrBody& inputs,
                                     KyrBody* output);
  ~KyrTopDomainTracker();
  KyrTopDomainTracker(const KyrTopDomainTracker&) = delete;
  KyrTopDomainTracker& operator=(const KyrTopDomainTracker&) = delete;

  /// Appends the input domains of the graph.
  void SetInputDomains(const KyrListPtrKyrDomain& domains);
  /// Builds the tables once: the journal's images by item type and the cells of each input
  /// domain with their orientation values (2 for every cell of a shell, a wire or a vertex
  /// domain; for a face of a lump its orientation in its shell, times its orientation on its
  /// surface when the lump has one volume).
  void Init();
  /// Appends to `domains` and `types`, in parallel, the verdicts on `domain`: output domains with
  /// 1 (creation) or 16 (modification), a null domain with 256 for its deletion; appends to
  /// `untouched` its cells that the journal neither deletes nor follows. Nothing for a null
  /// domain.
  void Track(KyrDomain* domain, KyrListPtrKyrDomain& domains, std::vector<int>& types,
             KyrListPtrKyrCell& untouched);
  /// Whether `cell` is a main cell of `domain`: a face of a shell or a lump, an edge of a wire, a
  /// vertex of a vertex in face or in volume. False when either is null.
  static bool IsMainCellOfDomain(KyrCell* cell, KyrDomain* domain);

 private:
  KyrTopDomainTracker(KyrOrxJournalList* journal, const KyrListPtrKyrBody& inputs, KyrBody* output);
  /// The output domains that hold image `image` and the orientation met on the way.
  void OutputDomainsOf(KyrCell* image, bool multiVolumeInput, KyrListPtrKyrDomain& domains,
                       int& orientation) const;
  /// The cell table of input domain `domain` (cell -> orientation value + 8), null when none.
  KyrOrxHashTableWithAssoc* CellsOf(KyrDomain* domain) const;
  /// Whether every body (output and inputs) is of dimension 3, computed once.
  bool AllVolumeBodies();

  KyrOrxJournalList* journal_;
  KyrListPtrKyrBody inputs_;
  KyrBody* output_;
  KyrListPtrKyrDomain inputDomains_;
  KyrOrxHashTable* byType_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  KyrOrxHashTableWithAssoc* inputDomainCells_ = nullptr;
  KyrOrxHashTable* inputCells_ = nullptr;
  unsigned char initialized_ = 0;
  short allVolumeBodies_ = -1;
};

#pragma once

#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrTopDomainTracker;

/// One domain of the input or output bodies in the graph of domains: where it comes from, the
/// nodes it is linked to, its type of construction and whether it was reported. Reference
/// counted (the count starts at 1; Release at 0 deletes it); holds a reference on its domain.
class KyrTopDomainNode {
 public:
  KYR_DECLARE_POOL();
  enum Origin { kUnknownOrigin = 0, kFromInput = 1, kFromOutput = 2, kFromBoth = 3 };
  enum Construction { kUnknown = 0, kCreation = 1, kModification = 16, kDeletion = 256 };

  /// A node for `domain` (may be null) of `origin`.
  KyrTopDomainNode(KyrDomain* domain, int origin);
  KyrTopDomainNode(const KyrTopDomainNode&) = delete;
  KyrTopDomainNode& operator=(const KyrTopDomainNode&) = delete;

  void AddRef() { ++references_; }
  /// Drops one reference; deletes the node at 0.
  void Release();

  KyrDomain* GetDomain() const { return domain_; }
  int GetOrigin() const { return origin_; }
  int GetType() const { return type_; }
  void SetType(int type) { type_ = type; }
  bool IsReported() const { return status_ != 0; }
  void SetReported() { status_ = 1; }
  /// The source flags; only input nodes (origin 1) keep them.
  void SetUsedAsCreationSource() {
    if (origin_ == kFromInput) creationSource_ = 1;
  }
  void SetUsedAsModificationSource() {
    if (origin_ == kFromInput) modificationSource_ = 1;
  }
  bool IsUsedAsCreationSource() const { return origin_ == kFromInput && creationSource_; }
  bool IsUsedAsModificationSource() const { return origin_ == kFromInput && modificationSource_; }
  /// Makes `output` a descendant of this node and this node an ascendant of `output`, once.
  void LinkTo(KyrTopDomainNode* output);
  const std::vector<KyrTopDomainNode*>& GetAscendantDomains() const { return ascendants_; }
  const std::vector<KyrTopDomainNode*>& GetDescendants() const { return descendants_; }
  /// The untouched cells of an input node.
  KyrListPtrKyrCell& Cells() { return cells_; }
  /// The node's dump at `depth` (at least 1): domain, origin, type, status and the ascendants.
  void Dump(KyrOrxOutput& out, int depth) const;

 private:
  ~KyrTopDomainNode();

  KyrDomain* domain_;
  std::vector<KyrTopDomainNode*> ascendants_;
  std::vector<KyrTopDomainNode*> descendants_;
  int origin_;
  int type_ = kUnknown;
  short status_ = 0;
  unsigned char creationSource_ = 0;
  unsigned char modificationSource_ = 0;
  KyrListPtrKyrCell cells_;
  int references_ = 1;
};

/// The nodes of a graph keyed by their domain: one node per domain object, in insertion order.
/// The table holds one reference on each node.
class KyrTopHashTableOfDomainNode {
 public:
  KYR_DECLARE_POOL();
  KyrTopHashTableOfDomainNode() = default;
  /// Releases every node.
  ~KyrTopHashTableOfDomainNode();
  KyrTopHashTableOfDomainNode(const KyrTopHashTableOfDomainNode&) = delete;
  KyrTopHashTableOfDomainNode& operator=(const KyrTopHashTableOfDomainNode&) = delete;
  /// Adds `node` (taking a reference) when no node stands for its domain yet; false otherwise.
  bool Insert(KyrTopDomainNode* node);
  /// The node of `domain`, null when none.
  KyrTopDomainNode* Find(KyrDomain* domain) const;
  int Size() const { return static_cast<int>(nodes_.size()); }
  /// The node at 0-based `index` in insertion order.
  KyrTopDomainNode* Get(int index) const { return nodes_[index]; }

 private:
  std::vector<KyrTopDomainNode*> nodes_;
  std::unordered_map<KyrDomain*, KyrTopDomainNode*> byDomain_;
};

/// Derives the journal of domains from the journal of cells, the input bodies and the output
/// body: one node per domain of either side, output nodes linked to the input nodes they come
/// from (through the domain tracker, then through shared cells), each typed creation,
/// modification or deletion; then the items are written: creations, modifications,
/// subdivisions, absorptions and deletions of domains. A domain present on both sides is never
/// written. One graph serves one run.
///
/// Status codes: 0 success, 0x80004005 failure. An error of the platform's error hierarchy
/// raised during Run deletes the journal made so far and propagates.
class KyrTopDomainGraph {
 public:
  static constexpr int kFailure = static_cast<int>(0x80004005);

  /// A graph on the bodies (each referenced while the graph lives) and `journal` (not owned);
  /// null when the output body or the journal is null.
  static KyrTopDomainGraph* Create(const KyrListPtrKyrBody& inputs, KyrBody* output,
                                   KyrOrxJournalList* journal);
  ~KyrTopDomainGraph();
  KyrTopDomainGraph(const KyrTopDomainGraph&) = delete;
  KyrTopDomainGraph& operator=(const KyrTopDomainGraph&) = delete;

  /// Builds the graph and writes the journal of domains. 0 or 0x80004005.
  int Run();
  /// The journal of domains (null when none was made); the caller takes it over.
  KyrOrxJournalList* GetJournalOfDomains();
  /// The size of the graph and each node at depth 1.
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrTopDomainGraph(const KyrListPtrKyrBody& inputs, KyrBody* output, KyrOrxJournalList* journal);

  int InitGraphOfDomain();
  int BuildGraphOfDomain();
  int CompleteGraphOfDomain();
  int FillJournalFormGraph();
  int ReportModification(const KyrListPtrKyrIOrxObject& firsts,
                         const KyrListPtrKyrIOrxObject& lasts);
  int ReportDeletedInputDomains();
  int AddNodeToComplete(KyrTopDomainNode* node, KyrDomain* domain, bool inputSide);
  /// The cells of `domain` (cached): the faces of a lump; the cells of any other domain and,
  /// for a shell or a wire, the cells of one dimension less that bound them.
  KyrOrxHashTable* GetDomainCells(KyrDomain* domain);
  bool MakeJournalOfDomains();
  void Trace(const char* title, const char* closing) const;

  KyrBody* output_;
  KyrListPtrKyrBody inputs_;
  KyrOrxJournalList* journal_;
  KyrTopHashTableOfDomainNode* nodes_ = nullptr;
  std::vector<KyrTopDomainNode*> toComplete_;
  unsigned char handedOver_ = 0;
  unsigned char cellsJournalEmpty_ = 0;
  KyrOrxJournalList* domainJournal_ = nullptr;
  KyrTopDomainTracker* tracker_ = nullptr;
  std::vector<std::pair<KyrDomain*, KyrOrxHashTable*>> domainCells_;
  std::vector<KyrDomain*> inputDomainSet_;
  KyrListPtrKyrDomain inputDomains_;
  KyrListPtrKyrDomain outputDomains_;
  unsigned char sameDomains_ = 1;
  unsigned char noInputDomains_ = 0;
  unsigned char noOutputDomains_ = 0;
};

/// Appends to `cells` the cells of `body` of `dimension` (-1 for every dimension, else 0 to 3;
/// any other value or a null body does nothing) that bound `domain`: with a domain, its cells of
/// that dimension, keeping, when the dimension is below the domain's low dimension, only those
/// that bound no cell of the body or fewer than two of the domain's cells of the next dimension;
/// without a domain, the body's cells of that dimension (last first) bounding fewer than two of
/// its cells.
void KyrTopDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells, int dimension,
                               KyrDomain* domain);

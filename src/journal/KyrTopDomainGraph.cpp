// The graph of domains and the journal of domains written from it.

#include "KyrTopDomainGraph.h"

#include <algorithm>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopDomainJournalSwitches.h"
#include "KyrTopDomainTracker.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"

namespace {
using KyrTopJournalToolsCells::TagOf;
using KyrTopJournalToolsCells::InFactory;
namespace Sw = KyrTopDomainJournalSwitches;
using Node = KyrTopDomainNode;



// Two domains have the same type when both their low and high dimensions agree: 2 and 2 against 1
// and 2 differ. A domain without an implementation matches nothing. This test decides between
// modification and creation in the whole graph.
bool SameType(KyrDomain* a, KyrDomain* b) {
  KyrVqDomain* x = KyrOrxTopologyImpl::GetImplementVqDomain(a);
  KyrVqDomain* y = KyrOrxTopologyImpl::GetImplementVqDomain(b);
  return x && y && x->GetLowDimension() == y->GetLowDimension() &&
         x->GetHighDimension() == y->GetHighDimension();
}

bool Contains(const KyrListPtrKyrDomain& domains, KyrDomain* domain) {
  return domains.Locate(domain) != 0;
}

void Line(KyrOrxOutput& out, const std::string& text) { out << text << "\n"; }
}  // namespace

KYR_DEFINE_POOL(KyrTopDomainNode, kyrorxPoolTEMP, 10)
KYR_DEFINE_POOL(KyrTopHashTableOfDomainNode, kyrorxPoolTEMP, 10)

// ---------------------------------------------------------------------------------------------
// Nodes

KyrTopDomainNode::KyrTopDomainNode(KyrDomain* domain, int origin)
    : domain_(domain), origin_(origin) {
  if (domain_) domain_->AddRef();
}

KyrTopDomainNode::~KyrTopDomainNode() {
  if (domain_) domain_->Release();
}

// The destructor is private, so code outside the class can end a node only through this call.
void KyrTopDomainNode::Release() {
  if (--references_ <= 0) delete this;
}

// Each side is checked on its own, so repeated links add nothing. The links are plain pointers
// that hold no reference: both nodes must stay in the graph's table as long as the links are
// followed.
void KyrTopDomainNode::LinkTo(KyrTopDomainNode* output) {
  if (!output) return;
  if (std::find(descendants_.begin(), descendants_.end(), output) == descendants_.end())
    descendants_.push_back(output);
  if (std::find(output->ascendants_.begin(), output->ascendants_.end(), this) ==
      output->ascendants_.end())
    output->ascendants_.push_back(this);
}

void KyrTopDomainNode::Dump(KyrOrxOutput& out, int depth) const {
  const std::string pad(depth < 1 ? 1 : depth, ' ');
  Line(out, pad + "~~~~~~~~~~~~~~~~~~~~");
  const KyrOrxObject* impl = domain_ ? domain_->GetBoundImplementation() : nullptr;
  out << pad << "Domain Tag : ";
  if (impl) out << impl->IsA() << " " << static_cast<unsigned>(impl->GetPersistentTag());
  out << "\n";
  static const char* const kOrigins[] = {"Unknown", "FromInput", "FromOutput", "FromBoth"};
  out << pad << "Domain Origin : ";
  if (origin_ >= 0 && origin_ <= 3) out << kOrigins[origin_];
  out << "\n";
  out << pad << "Type of Construction : ";
  switch (type_) {
    case kUnknown:
      out << "Unknown";
      break;
    case kCreation:
      out << "Creation";
      break;
    case kModification:
      out << "Modification";
      break;
    case kDeletion:
      out << "Deletion";
      break;
    default:
      break;
  }
  out << "\n";
  out << pad << "Status : " << static_cast<int>(status_) << "\n";
  out << pad << " nbAscendantDom = " << static_cast<int>(ascendants_.size()) << "\n";
  for (size_t i = 0; i < ascendants_.size(); ++i) {
    out << pad << "AscendantDomains[" << static_cast<int>(i + 1) << "] = ";
    // The recursion ends after one level: links run only from a domain of the inputs to an
    // output-only one, so an ascendant has no ascendants itself.
    ascendants_[i]->Dump(out, depth + 1);
  }
  out << "\n";
}

KyrTopHashTableOfDomainNode::~KyrTopHashTableOfDomainNode() {
  for (Node* node : nodes_) node->Release();
}

bool KyrTopHashTableOfDomainNode::Insert(KyrTopDomainNode* node) {
  // A refused node keeps its count unchanged, so the creator's own Release then deletes it.
  if (!node || byDomain_.count(node->GetDomain())) return false;
  node->AddRef();
  nodes_.push_back(node);
  byDomain_[node->GetDomain()] = node;
  return true;
}

KyrTopDomainNode* KyrTopHashTableOfDomainNode::Find(KyrDomain* domain) const {
  const auto found = byDomain_.find(domain);
  return found == byDomain_.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------
// Graph

KyrTopDomainGraph* KyrTopDomainGraph::Create(const KyrListPtrKyrBody& inputs, KyrBody* output,
                                             KyrOrxJournalList* journal) {
  // The constructor uses both pointers without a test, so they are checked here, before anything
  // is built.
  if (!output || !journal) return nullptr;
  return new KyrTopDomainGraph(inputs, output, journal);
}

KyrTopDomainGraph::KyrTopDomainGraph(const KyrListPtrKyrBody& inputs, KyrBody* output,
                                     KyrOrxJournalList* journal)
    : output_(output), journal_(journal) {
  output_->AddRef();
  for (KyrBody* body : inputs) {
    // Null bodies are left out, so the later loops and the destructor can use each entry directly.
    if (!body) continue;
    body->AddRef();
    inputs_.Append(body);
  }
  // Read once, at construction: items added to the cell journal afterwards do not change this
  // flag, so the journal must be filled before the graph is created.
  cellsJournalEmpty_ = journal_->Next() == nullptr ? 1 : 0;
}

KyrTopDomainGraph::~KyrTopDomainGraph() {
  output_->Release();
  for (KyrBody* body : inputs_) body->Release();
  // A journal that was never fetched still belongs to the graph; once GetJournalOfDomains has
  // returned it, deleting it is the caller's task.
  if (!handedOver_) delete domainJournal_;
  delete tracker_;
  for (auto& entry : domainCells_) delete entry.second;
  delete nodes_;
}

KyrOrxJournalList* KyrTopDomainGraph::GetJournalOfDomains() {
  // Ownership passes with the first call that returns a journal. Later calls return the same
  // pointer, so only one holder may delete it.
  if (domainJournal_) handedOver_ = 1;
  return domainJournal_;
}

void KyrTopDomainGraph::Dump(KyrOrxOutput& out) const {
  if (!nodes_) return;
  out << "\n"
      << "Size Top Domain Graph : " << nodes_->Size() << "\n";
  for (int i = 0; i < nodes_->Size(); ++i) nodes_->Get(i)->Dump(out, 1);
}

void KyrTopDomainGraph::Trace(const char* title, const char* closing) const {
  if (!Sw::IsOn(Sw::kGraphDebug)) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  Line(out, title);
  Dump(out);
  Line(out, closing);
}

// Tables are built on first request and stay owned by the graph until its destructor, so callers
// must not delete them. A domain without an implementation gives null and is not cached.
KyrOrxHashTable* KyrTopDomainGraph::GetDomainCells(KyrDomain* domain) {
  for (auto& entry : domainCells_)
    if (entry.first == domain) return entry.second;
  KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  if (!impl) return nullptr;
  auto* table = new KyrOrxHashTable(7);
  if (domain->IsImplementationOfType(KyrOrxTopologyImpl::kLumpCode)) {
    KyrListPtrKyrCell faces;
    impl->GetAllCells(faces, 2);
    for (KyrCell* face : faces) table->Insert(face);
  } else {
    // The bounding cells let two shells match through a shared edge, or two wires through a shared
    // vertex, even when they have no face or edge in common.
    const bool withBorder = domain->IsImplementationOfType(KyrOrxTopologyImpl::kShellCode) ||
                            domain->IsImplementationOfType(KyrOrxTopologyImpl::kWireCode);
    for (int i = 1; i <= impl->GetNbCellUses(); ++i) {
      KyrCell* cell = impl->GetCell(i);
      if (!cell) continue;
      table->Insert(cell);
      KyrVqCell* cellImpl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      // A vertex has dimension 0 and nothing below it, so only the cell itself is entered.
      if (!withBorder || !cellImpl || cellImpl->GetDimension() == 0) continue;
      KyrListPtrKyrCell border;
      cellImpl->GetAllCells(border, static_cast<short>(cellImpl->GetDimension() - 1));
      for (KyrCell* below : border) table->Insert(below);
    }
  }
  domainCells_.emplace_back(domain, table);
  return table;
}

// Queues the node once for CompleteGraphOfDomain and builds its cell table ahead of time. The node
// is queued even when the table cannot be made; the status only tells the caller so.
int KyrTopDomainGraph::AddNodeToComplete(KyrTopDomainNode* node, KyrDomain* domain,
                                         bool inputSide) {
  if (!node || !domain) return kFailure;
  (void)inputSide;  // the input domain set is filled where it is read
  const int status = GetDomainCells(domain) ? 0 : kFailure;
  if (std::find(toComplete_.begin(), toComplete_.end(), node) == toComplete_.end())
    toComplete_.push_back(node);
  return status;
}

int KyrTopDomainGraph::InitGraphOfDomain() {
  if (Sw::IsOn(Sw::kGraphDebug)) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    Line(out, " -------------- Dump Input of KyrTopDomainGraph --------------");
    out << "Output Body  : " << TagOf(output_) << "\n";
    for (KyrBody* body : inputs_) out << "Input Body  : " << TagOf(body) << "\n";
    if (journal_) {
      Line(out, "Journal List :");
      Line(out, "------------  ");
      journal_->Dump(out);
    }
    Line(out, " -------------- -------------------------------- --------------");
  }
  // An existing node table means that the graph was already initialised; a second call fails
  // instead of mixing two runs.
  if (!output_ || nodes_) return kFailure;
  KyrVqTools::GetExpectedDomainsForReporting(output_, outputDomains_, 0);
  for (KyrBody* body : inputs_) KyrVqTools::GetExpectedDomainsForReporting(body, inputDomains_, 1);
  // Several input bodies may give the same domain, which must count once.
  inputDomains_.RemoveDuplicates();
  noInputDomains_ = inputDomains_.Size() == 0 ? 1 : 0;
  noOutputDomains_ = outputDomains_.Size() == 0 ? 1 : 0;
  // Without any domain the node table stays null, and Run goes on to make an empty journal.
  if (noInputDomains_ && noOutputDomains_) return 0;
  nodes_ = new KyrTopHashTableOfDomainNode();
  sameDomains_ = 1;
  // Output domains are entered first, then those found only in the inputs. With inputs A, B and
  // outputs B, C the table holds B (both), C (output) and A (input), and sameDomains_ ends at 0.
  for (KyrDomain* domain : outputDomains_) {
    const int origin = Contains(inputDomains_, domain) ? Node::kFromBoth : Node::kFromOutput;
    if (origin == Node::kFromOutput) sameDomains_ = 0;
    Node* node = new Node(domain, origin);
    if (nodes_->Insert(node)) AddNodeToComplete(node, domain, false);
    // The table took its own reference in Insert, so dropping the creator's leaves a count of 1; a
    // node the table refused is deleted here.
    node->Release();
  }
  for (KyrDomain* domain : inputDomains_) {
    const bool shared = Contains(outputDomains_, domain);
    if (sameDomains_ && shared) continue;
    sameDomains_ = 0;
    // A shared domain already has its node from the output loop.
    if (shared) continue;
    Node* node = new Node(domain, Node::kFromInput);
    nodes_->Insert(node);
    node->Release();
  }
  // Same domains and no cell change leave nothing to trace, so no tracker is made; Run skips the
  // graph passes under the same condition.
  if (sameDomains_ && cellsJournalEmpty_) return 0;
  if (noInputDomains_ || noOutputDomains_ || tracker_) return 0;
  tracker_ = KyrTopDomainTracker::Create(journal_, inputs_, output_);
  if (!tracker_) return kFailure;
  // The tracker needs the complete input list, so this follows the removal of duplicates.
  tracker_->SetInputDomains(inputDomains_);
  return 0;
}

// First linking pass: it asks the tracker what became of each input-only domain and links it to
// the outputs found. Inputs with no answer are queued behind the outputs already waiting, to be
// matched by shared cells in CompleteGraphOfDomain.
int KyrTopDomainGraph::BuildGraphOfDomain() {
  if (!nodes_) return kFailure;
  if (inputs_.Size() == 0) {
    for (int i = 0; i < nodes_->Size(); ++i) nodes_->Get(i)->SetType(Node::kCreation);
    return 0;
  }
  if (!tracker_) return kFailure;
  for (int i = 0; i < nodes_->Size(); ++i) {
    Node* input = nodes_->Get(i);
    if (input->GetOrigin() != Node::kFromInput || !input->GetDomain()) continue;
    KyrListPtrKyrDomain domains;
    std::vector<int> types;
    KyrListPtrKyrCell untouched;
    // With an empty cell journal the tracker is not asked, so the input is queued without
    // untouched cells and can only be linked from the output side.
    if (!cellsJournalEmpty_) tracker_->Track(input->GetDomain(), domains, types, untouched);
    if (domains.Size() == 0 && types.empty()) {
      input->Cells().Append(untouched);
      AddNodeToComplete(input, input->GetDomain(), true);
      continue;
    }
    // The two results run in parallel, but the list counts from 1 and the vector from 0. The walk
    // stops at the shorter one.
    for (int k = 1; k <= domains.Size() && k <= static_cast<int>(types.size()); ++k) {
      KyrDomain* domain = domains[k];
      const int type = types[k - 1];
      // A null domain with the deletion type says that the input disappeared; with another type it
      // carries nothing to link.
      if (!domain) {
        if (type == Node::kDeletion) input->SetType(Node::kDeletion);
        continue;
      }
      Node* output = nodes_->Find(domain);
      // Domains present on both sides are not linked, as they are never written.
      if (!output || output->GetOrigin() != Node::kFromOutput) continue;
      // The tracker has settled this output, so the search by shared cells must not look at it
      // again.
      toComplete_.erase(std::remove(toComplete_.begin(), toComplete_.end(), output),
                        toComplete_.end());
      input->LinkTo(output);
      // Modification wins over creation whatever the order: an output typed 16 from one input
      // stays 16 when another reports 1, and one typed 1 first is raised to 16.
      if (output->GetType() != Node::kModification) output->SetType(type);
      if (type == Node::kModification) input->SetType(Node::kModification);
    }
  }
  return 0;
}

// Second linking pass, for nodes the tracker left open. Outputs were queued first, so they choose
// their sources before the inputs are examined; an input typed on the way is then skipped.
int KyrTopDomainGraph::CompleteGraphOfDomain() {
  const std::vector<Node*> nodes = toComplete_;
  for (Node* node : nodes) {
    if (node->IsReported() || !node->GetDomain() || node->GetType() != Node::kUnknown) continue;
    if (node->GetOrigin() == Node::kFromInput) {
      KyrOrxHashTable cells(7);
      for (KyrCell* cell : node->Cells()) cells.Insert(cell);
      for (KyrDomain* domain : outputDomains_) {
        // Each match uses up one cell, so an input with two untouched cells can reach at most two
        // output domains.
        if (cells.Size() == 0) break;
        KyrOrxHashTable* outputCells = GetDomainCells(domain);
        KyrCell* found = nullptr;
        for (int c = 0; outputCells && c < cells.Size() && !found; ++c)
          if (outputCells->Locate(cells.Get(c))) found = static_cast<KyrCell*>(cells.Get(c));
        if (!found) continue;
        // Removed before the output is checked, so a cell lying in a domain of both sides is used
        // up without making a link.
        cells.Remove(found);
        Node* output = nodes_->Find(domain);
        if (!output || output->GetOrigin() != Node::kFromOutput) continue;
        // A domain of another type can only be a source of creation. The input itself stays
        // unknown, so ReportDeletedInputDomains can still write its deletion.
        if (!SameType(node->GetDomain(), domain)) {
          node->LinkTo(output);
          // Here creation wins: it replaces an earlier modification, and the branch below leaves a
          // created output alone.
          output->SetType(Node::kCreation);
        } else if (output->GetType() != Node::kCreation) {
          output->SetType(Node::kModification);
          node->SetType(Node::kModification);
          node->LinkTo(output);
        }
      }
      continue;
    }
    if (node->GetOrigin() != Node::kFromOutput) continue;
    KyrOrxHashTable* cells = GetDomainCells(node->GetDomain());
    // Without a cell table the output cannot be matched. The failure ends the pass, and Run then
    // writes no domain items.
    if (!cells) return kFailure;
    // Filled for the first output node that needs it and reused for the following ones.
    if (inputDomainSet_.empty())
      for (KyrDomain* domain : inputDomains_) inputDomainSet_.push_back(domain);
    // With the switch on, only the first cell of the table is tried; the minimum keeps an empty
    // table at 0.
    const int examined =
        Sw::IsOn(Sw::kActivateEvolution5) ? std::min(cells->Size(), 1) : cells->Size();
    bool linked = false;
    // The first cell shared with a known input settles the output: it gets that one ascendant, and
    // both ends get the same type, modification for equal domain types and creation otherwise.
    for (int c = 0; c < examined && !linked; ++c) {
      void* cell = cells->Get(c);
      for (KyrDomain* domain : inputDomainSet_) {
        KyrOrxHashTable* inputCells = GetDomainCells(domain);
        if (!inputCells || !inputCells->Locate(cell)) continue;
        Node* input = nodes_->Find(domain);
        if (!input) continue;
        const int type =
            SameType(domain, node->GetDomain()) ? Node::kModification : Node::kCreation;
        input->LinkTo(node);
        input->SetType(type);
        node->SetType(type);
        linked = true;
        break;
      }
    }
    // No shared cell was found. The output counts as newly created unless the cell journal ties
    // one of its cells to the inputs, which the loops below look for.
    if (node->GetType() != Node::kUnknown || !journal_) continue;
    bool forbidden = false;
    const bool everyCell = Sw::IsOn(Sw::kInactivateEvolution6);
    for (int c = 0; c < cells->Size() && !forbidden; ++c) {
      KyrCell* cell = static_cast<KyrCell*>(cells->Get(c));
      // Normally only the main cells of the domain are tested; the switch extends the test to
      // every cell in the table, bounding cells included.
      if (!everyCell && !KyrTopDomainTracker::IsMainCellOfDomain(cell, node->GetDomain())) continue;
      std::vector<KyrOrxJournalItem*> items;
      journal_->SearchReportsAbout(cell, &items);
      for (KyrOrxJournalItem* item : items) {
        // An item without first objects names no source, and a creation item is no sign of an
        // earlier domain, so neither forbids the creation.
        if (item->GetFirstObjs().Size() == 0) continue;
        const int type = item->GetType();
        if (type == KyrOrxJournal::Creation) continue;
        if (type == KyrOrxJournal::Deletion || type == KyrOrxJournal::Keep ||
            Sw::IsOn(Sw::kInactivateEvolution1)) {
          forbidden = true;
          break;
        }
        for (KyrIOrxObject* first : item->GetFirstObjs()) {
          KyrVqCell* firstCell =
              KyrOrxTopologyImpl::GetImplementVqCell(KyrTopJournalToolsCells::AsCell(first));
          if (!firstCell) continue;
          // For the remaining item types the source decides: a first cell lying in an input body
          // shows that the material comes from the inputs.
          for (KyrBody* body : inputs_)
            if (firstCell->IsInside(body, nullptr, 0)) forbidden = true;
        }
        if (forbidden) break;
      }
    }
    // A forbidden output stays unknown, and the writing passes then leave it out of the journal.
    if (!forbidden) node->SetType(Node::kCreation);
  }
  return 0;
}

bool KyrTopDomainGraph::MakeJournalOfDomains() {
  if (domainJournal_) return true;
  // The new journal uses the configuration of the cell journal, so it cannot be made when that one
  // has none. Repeated calls keep the journal already made.
  if (!journal_ || !journal_->GetConfiguration()) return false;
  domainJournal_ = new KyrOrxJournalList(journal_->GetConfiguration());
  domainJournal_->SetKind(KyrOrxJournalList::kDomains);
  return true;
}

// The counts choose the item: 1 to 1 is a modification, 1 to 3 a subdivision, 2 to 1 an
// absorption. For 2 to 3, three absorptions are written, each naming both sources. An empty side
// is a failure and writes nothing.
int KyrTopDomainGraph::ReportModification(const KyrListPtrKyrIOrxObject& firsts,
                                          const KyrListPtrKyrIOrxObject& lasts) {
  if (!domainJournal_ || firsts.Size() == 0 || lasts.Size() == 0) return kFailure;
  if (firsts.Size() == 1) {
    domainJournal_->Report(
        lasts.Size() == 1 ? KyrOrxJournal::Modification : KyrOrxJournal::Subdivision, firsts,
        lasts);
  } else if (lasts.Size() == 1) {
    domainJournal_->Report(KyrOrxJournal::Absorption, firsts, lasts);
  } else {
    for (KyrIOrxObject* last : lasts) {
      KyrListPtrKyrIOrxObject one;
      one.Append(last);
      domainJournal_->Report(KyrOrxJournal::Absorption, firsts, one);
    }
  }
  return 0;
}

// Must run after the other items are written, because it relies on the reported and source flags
// they set. When there are no output domains, Run calls it directly and every input node is still
// unknown.
int KyrTopDomainGraph::ReportDeletedInputDomains() {
  if (!domainJournal_ || !nodes_) return nodes_ ? kFailure : 0;
  for (int i = 0; i < nodes_->Size(); ++i) {
    Node* node = nodes_->Get(i);
    if (node->IsReported() || !node->GetDomain()) continue;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(node->GetDomain());
    if (node->GetType() == Node::kUnknown && !node->IsUsedAsModificationSource()) {
      if (node->GetOrigin() != Node::kFromInput) continue;
      node->SetReported();
      if (!node->GetAscendantDomains().empty()) continue;
      bool survives = false;
      // With this switch on, the deletion is held back if a cell of the domain still has a last
      // image other than itself in the factory. With it off, every input left unknown is written
      // as deleted.
      if (Sw::IsOn(Sw::kActivateEvolution7)) {
        KyrOrxHashTable* cells = GetDomainCells(node->GetDomain());
        for (int c = 0; cells && c < cells->Size() && !survives; ++c) {
          KyrIOrxObject* cell = static_cast<KyrCell*>(cells->Get(c));
          KyrListPtrKyrIOrxObject images;
          journal_->FindLasts(cell, images, 0);
          for (KyrIOrxObject* image : images)
            if (image != cell && InFactory(image) && KyrTopJournalToolsCells::AsCell(image))
              survives = true;
        }
      }
      if (!survives) domainJournal_->Report(KyrOrxJournal::Deletion, deleted, {});
    } else if (node->IsUsedAsCreationSource() && !node->IsUsedAsModificationSource()) {
      domainJournal_->Report(KyrOrxJournal::Deletion, deleted, {});
    }
  }
  return 0;
}

// Writes in two passes, then the deletions. The first pass handles creations, outputs with several
// ascendants and tracked deletions; the second handles modifications with one ascendant, which
// must be grouped to recognise a subdivision.
int KyrTopDomainGraph::FillJournalFormGraph() {
  if (!journal_ || !nodes_) return kFailure;
  if (!MakeJournalOfDomains()) return kFailure;
  int status = 0;
  for (int i = 0; i < nodes_->Size(); ++i) {
    Node* node = nodes_->Get(i);
    if (node->IsReported() || !node->GetDomain()) continue;
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    if (node->GetType() == Node::kCreation && node->GetOrigin() == Node::kFromOutput) {
      // Marking the node here keeps the later passes from writing it a second time.
      node->SetReported();
      for (Node* ascendant : node->GetAscendantDomains()) {
        firsts.Append(ascendant->GetDomain());
        ascendant->SetUsedAsCreationSource();
      }
      lasts.Append(node->GetDomain());
      domainJournal_->Report(KyrOrxJournal::Creation, firsts, lasts);
      status = 0;
    } else if (node->GetType() == Node::kModification && node->GetOrigin() == Node::kFromOutput &&
               node->GetAscendantDomains().size() > 1) {
      node->SetReported();
      for (Node* ascendant : node->GetAscendantDomains()) {
        // Only ascendants of the output's own type count as modified; the others are left out of
        // the item.
        if (!SameType(ascendant->GetDomain(), node->GetDomain())) continue;
        firsts.Append(ascendant->GetDomain());
        ascendant->SetUsedAsModificationSource();
      }
      lasts.Append(node->GetDomain());
      status = ReportModification(firsts, lasts);
    } else if (node->GetType() == Node::kDeletion && node->GetOrigin() == Node::kFromInput) {
      node->SetReported();
      firsts.Append(node->GetDomain());
      domainJournal_->Report(KyrOrxJournal::Deletion, firsts, {});
      status = 0;
    }
  }
  for (int i = 0; i < nodes_->Size(); ++i) {
    Node* node = nodes_->Get(i);
    if (node->IsReported() || node->GetType() != Node::kModification ||
        node->GetOrigin() != Node::kFromOutput || node->GetAscendantDomains().size() != 1)
      continue;
    Node* ascendant = node->GetAscendantDomains()[0];
    // If A became B and C, reaching B gathers both and writes one subdivision from A. C is marked
    // reported with it, so its own turn is skipped.
    std::vector<Node*> group = {node};
    for (Node* other : ascendant->GetDescendants())
      if (other->GetType() == Node::kModification &&
          std::find(group.begin(), group.end(), other) == group.end())
        group.push_back(other);
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    if (SameType(ascendant->GetDomain(), node->GetDomain())) {
      firsts.Append(ascendant->GetDomain());
      ascendant->SetUsedAsModificationSource();
    }
    for (Node* member : group) {
      // Members already written in the first pass, or of another type than the starting node, stay
      // out of this item.
      if (member->IsReported() || !SameType(member->GetDomain(), node->GetDomain())) continue;
      lasts.Append(member->GetDomain());
      member->SetReported();
    }
    status = ReportModification(firsts, lasts);
  }
  const int deletions = ReportDeletedInputDomains();
  // A failure while writing deletions takes precedence over the status of the modifications.
  return deletions != 0 ? deletions : status;
}

int KyrTopDomainGraph::Run() {
  try {
    int status = InitGraphOfDomain();
    if (status != 0) return status;
    Trace(" \t----------- DomainNode Graphs after <<InitGraphOfDomain>> ----------- \t",
          " \t--------------------------------------------------------------------- \t");
    const bool inputs = inputDomains_.Size() > 0;
    const bool outputs = outputDomains_.Size() > 0;
    // The full passes need domains on both sides and some change. When only the cell journal shows
    // changes, every node is of both sides, so the passes write no item and the journal stays
    // empty.
    if (inputs && outputs && !(sameDomains_ && cellsJournalEmpty_)) {
      status = BuildGraphOfDomain();
      Trace(" \t----------- DomainNode Graphs after <<BuildGraphOfDomain>> ----------- \t",
            " \t---------------------------------------------------------------------- \t");
      if (status == 0) status = CompleteGraphOfDomain();
      if (status == 0) status = FillJournalFormGraph();
    } else if (inputs && !outputs) {
      status = MakeJournalOfDomains() ? ReportDeletedInputDomains() : kFailure;
    } else if (outputs && !inputs) {
      if (!MakeJournalOfDomains()) {
        status = kFailure;
      } else {
        for (int i = 0; nodes_ && i < nodes_->Size(); ++i) {
          Node* node = nodes_->Get(i);
          if (node->GetOrigin() != Node::kFromOutput || !node->GetDomain() || node->IsReported() ||
              node->GetType() != Node::kUnknown)
            continue;
          node->SetType(Node::kCreation);
          node->SetReported();
          KyrListPtrKyrIOrxObject lasts;
          lasts.Append(node->GetDomain());
          domainJournal_->Report(KyrOrxJournal::Creation, {}, lasts);
        }
      }
    } else if ((!inputs && !outputs) || !Sw::IsOn(Sw::kNoEmptyJournal)) {
      if (!MakeJournalOfDomains()) status = kFailure;
    }
    if (Sw::IsOn(Sw::kGraphDebug)) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      Line(out, " \t----------- Journal of Domains after <<FillJournalFormGraph>> ----------- \t");
      if (domainJournal_) {
        domainJournal_->Dump(out);
      } else {
        Line(out, "Null Journal .......");
      }
      Line(out, " \t---------------------------------------------------------------------- \t");
    }
    return status;
  } catch (KyrError&) {
    Line(KyrOrxOutput::GetOut(), " **** KyrTopDomainGraph::Run : Throw Event **** ");
    delete domainJournal_;
    // Cleared so that the destructor does not delete the journal again and a caller cannot fetch a
    // half-written one.
    domainJournal_ = nullptr;
    throw;
  }
}

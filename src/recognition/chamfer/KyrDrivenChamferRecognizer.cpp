/*
 * Maps the data of a known chamfer, two support lists and a list of candidate cells, from the
 * input bodies to faces of the output body. The constructors copy the lists and build a private
 * tool. GetAdmissibleCells creates the cell follower on first use and sends the candidates through
 * it; GetChamferSpecs sends the supports through the same follower and takes the admissible faces
 * out of them. The supports are mapped only if a follower exists when GetChamferSpecs starts, so
 * GetAdmissibleCells has to come first. Stream and UnStream share one field order, with cells
 * stored as tags.
 */
#include "KyrDrivenChamferRecognizer.h"

#include <sstream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferTool.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMChamferTool.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalSpy.h"

KYR_DEFINE_POOL(KyrDrivenChamferRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrDrivenChamferRecognizer, KyrChamferAdvancedRecognizer,
                          new KyrDrivenChamferRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDrivenChamferRecognizer)

namespace {
// A null cell and a cell without implementation object both give 0, the value that ReadTags turns
// back into a null entry.
int TagOf(const KyrIOrxObject* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The count goes first and null entries are written as tag 0 rather than skipped, so the reader
// can rely on exactly that many tags following.
template <class List>
void WriteTags(KyrOrxStream& stream, const List& list, const char* countLabel,
               const char* tagLabel) {
  stream.WriteLong(list.Size(), countLabel);
  for (auto* cell : list) stream.WriteLong(TagOf(cell), tagLabel);
}

// Each tag read yields one list entry, so positions survive: the tags 12, 0, 15 give three entries
// with the second null. An entry is also null without a factory, for an unknown tag, or when the
// object is not a T. Entries are appended, so the list should be empty beforehand.
template <class T>
void ReadTags(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrOf<T>& list,
              const char* countLabel, const char* tagLabel) {
  int32_t count = 0;
  stream.ReadLong(count, countLabel);
  for (int32_t i = 0; i < count; ++i) {
    int32_t tag = 0;
    stream.ReadLong(tag, tagLabel);
    KyrOrxObject* object = factory && tag != 0 ? factory->FindObjectFromTag(tag) : nullptr;
    list.Append(object ? dynamic_cast<T*>(object->GetInterface()) : nullptr);
  }
}

void DumpTags(std::ostringstream& text, const char* title, int count,
              const std::vector<int>& tags) {
  text << title << count << "\n";
  for (int tag : tags) text << " " << tag;
  text << "\n";
}

template <class List>
std::vector<int> Tags(const List& list) {
  std::vector<int> tags;
  for (auto* cell : list) tags.push_back(TagOf(cell));
  return tags;
}
}  // namespace

KyrDrivenChamferRecognizer::KyrDrivenChamferRecognizer() = default;

KyrDrivenChamferRecognizer::KyrDrivenChamferRecognizer(KyrIPGMChamferTool* tool,
                                                       const KyrListPtrKyrFace& referenceSupports,
                                                       const KyrListPtrKyrFace& otherSupports,
                                                       const KyrListPtrKyrCell& candidates)
    : supports_{referenceSupports, otherSupports}, candidates_(candidates) {
  if (tool == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  int type = 0;
  double first = 0.0, second = 0.0;
  tool->GetChamferType(type);
  tool->GetFirstChamferValue(first);
  tool->GetSecondChamferValue(second);
  tool_ = new KyrChamferTool(nullptr, first, second, type);
}

KyrDrivenChamferRecognizer::KyrDrivenChamferRecognizer(const KyrChamferTool* tool,
                                                       const KyrListPtrKyrFace& referenceSupports,
                                                       const KyrListPtrKyrFace& otherSupports,
                                                       const KyrListPtrKyrCell& candidates)
    : supports_{referenceSupports, otherSupports}, candidates_(candidates) {
  if (tool == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  tool_ = new KyrChamferTool(tool->GetSoftwareConfiguration(), tool->GetFirstValue(),
                             tool->GetSecondValue(), tool->GetType());
}

KyrDrivenChamferRecognizer::~KyrDrivenChamferRecognizer() {
  delete tool_;
  tool_ = nullptr;
}

// The tool_ pointer selects the constructor that takes a KyrChamferTool, so the clone gets its own
// tool, with the software configuration kept, and either agent can be destroyed first. Without a
// tool the clone has none either.
KyrDeclarativeManifoldAgent* KyrDrivenChamferRecognizer::Clone() {
  return new KyrDrivenChamferRecognizer(tool_, supports_[0], supports_[1], candidates_);
}

void KyrDrivenChamferRecognizer::Dump(KyrOrxOutput& out) const {
  std::ostringstream text;
  DumpTags(text, "Num Ref Supports: ", supports_[0].Size(), Tags(supports_[0]));
  DumpTags(text, "Num Other Supports: ", supports_[1].Size(), Tags(supports_[1]));
  DumpTags(text, "Num Candidate Cells: ", candidates_.Size(), Tags(candidates_));
  if (tool_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    text << "First Value: " << tool_->GetFirstValue() << "\n"
         << "Second Value: " << tool_->GetSecondValue() << "\n"
         << "Type: " << tool_->GetType() << "\n";
  }
  out << text.str().c_str();
}

void KyrDrivenChamferRecognizer::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "KyrDrivenChamferRecognizer_Version");
  WriteTags(stream, supports_[0], "NbRefSupp", "RefSuppTag");
  WriteTags(stream, supports_[1], "NbOtherSupp", "OtherSuppTag");
  WriteTags(stream, candidates_, "NbCandidateCells", "CandidateCellTag");
  // Without tool the values of a default chamfer are written.
  if (tool_ == nullptr) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteDouble(tool_ ? tool_->GetFirstValue() : 0.0, "");
  stream.WriteDouble(tool_ ? tool_->GetSecondValue() : 0.0, "");
  stream.WriteLong(tool_ ? tool_->GetType() : 0, "");
}

// Reads in the exact order of Stream; a field added to one must be added at the same place in the
// other. A record written without a tool comes back with a tool of values 0.0, 0.0 and type 0, not
// with a null one.
void KyrDrivenChamferRecognizer::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration*) {
  short version = 0;
  stream.ReadShort(version, "iVersion");
  if (version < 1) KyrOrxnull(__FILE__, __LINE__);
  if (factory == nullptr) KyrOrxnull(__FILE__, __LINE__);
  ReadTags(stream, factory, supports_[0], "NbRefSupp", "RefSuppTag");
  ReadTags(stream, factory, supports_[1], "NbOtherSupp", "OtherSuppTag");
  ReadTags(stream, factory, candidates_, "NbCandidateCells", "CandidateCellTag");
  double first = 0.0, second = 0.0;
  int32_t type = 0;
  stream.ReadDouble(first, "");
  stream.ReadDouble(second, "");
  stream.ReadLong(type, "");
  // A tool set earlier would leak if it were not deleted here; deleting null does nothing.
  delete tool_;
  tool_ = new KyrChamferTool(nullptr, first, second, type);
}

// The follower is built once and kept, so later calls reuse the journal reading set up by the
// first. The only false answer comes from a missing manifolds manager, and cells is then already
// empty.
bool KyrDrivenChamferRecognizer::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (GetCellFollower() == nullptr) {
    KyrCellManifoldsManager* manager =
        HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
    if (manager == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrListPtrKyrBody inputs;
    // Input bodies are numbered from 1, hence the inclusive bound.
    for (int i = 1; i <= manager->GetNbOfInputBodies(); ++i)
      inputs.Append(manager->GetInputBody(i));
    KyrTopJournalSpy spy(manager->GetConfig());
    spy.SetLookedUpDimension(-2);
    KyrCellFollower* follower =
        new KyrOrxJournalCellFollower(manager->GetConfig(), manager->GetFactory(), inputs,
                                      manager->GetOutputBody(), manager->GetJournal(), spy);
    SetCellFollower(follower);
  }
  KyrListPtrKyrCell images;
  GetCellFollower()->GetImageCells(candidates_, images);
  for (KyrCell* image : images)
    if (dynamic_cast<KyrFace*>(image) != nullptr) cells.Append(image);
  // Two candidates can end in the same output face, for instance when the operator merged them;
  // that face must be listed once.
  cells.RemoveDuplicates();
  return true;
}

// The mapped faces are appended, so the outputs should come in empty. If GetAdmissibleCells fails,
// admissible stays empty and nothing is taken out of the supports.
void KyrDrivenChamferRecognizer::GetChamferSpecs(KyrListPtrKyrFace& referenceSupports,
                                                 KyrListPtrKyrFace& otherSupports,
                                                 const KyrChamferTool*& tool) {
  if (KyrCellFollower* follower = GetCellFollower()) {
    for (int side = 0; side < 2; ++side) {
      KyrListPtrKyrCell cells, images;
      // The follower works on cells, so each face list is copied into a cell list before the query
      // and the images are filtered back to faces.
      for (KyrFace* face : supports_[side]) cells.Append(face);
      follower->GetImageCells(cells, images);
      KyrListPtrKyrFace& out = side == 0 ? referenceSupports : otherSupports;
      for (KyrCell* image : images)
        if (auto* face = dynamic_cast<KyrFace*>(image)) out.Append(face);
    }
  }
  KyrListPtrKyrCell admissible;
  GetAdmissibleCells(admissible);
  for (KyrCell* cell : admissible) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    // The mapped supports are not deduplicated, so removal repeats until RemoveValue answers 0. A
    // face that is the image of both a support and a candidate thus counts as chamfer only.
    while (referenceSupports.RemoveValue(face) != 0) {
    }
    while (otherSupports.RemoveValue(face) != 0) {
    }
  }
  // The agent keeps ownership; the pointer is valid until the agent is destroyed or UnStream
  // replaces its tool.
  tool = tool_;
}

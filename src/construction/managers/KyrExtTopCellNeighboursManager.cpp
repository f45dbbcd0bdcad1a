/*
 * Runs the cell neighbours computation on a body and keeps its answer as one flat list of cells
 * beside a list of sizes, one per domain. The inputs come either from a constructor or from a
 * record through ReadServiceInput, and RunOperator hands them to the kernel. The dump and the
 * building of result bodies cut the flat list back into domains by walking both lists together.
 * CheckOutput examines the reorderings held statically by KyrTopGenericNamingUtilities and clears
 * them, so it belongs after the run.
 */
#include "KyrExtTopCellNeighboursManager.h"

#include "KyrCell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqTopologyLabelString.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
// The smallest room an orientation takes in a record.
constexpr uint32_t kLongBytes = 4;
}  // namespace

// Leaves the input lists empty, ready for ReadServiceInput to fill.
KyrExtTopCellNeighboursManager::KyrExtTopCellNeighboursManager(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               const char* identifier)
    : KyrExtTopGenericServiceManager(factory, data, identifier) {}

KyrExtTopCellNeighboursManager::KyrExtTopCellNeighboursManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, short version)
    : KyrExtTopGenericServiceManager(factory, data, identifier),
      versionGN_(version),
      inputCells_(cells),
      inputOrientations_(orientations) {}

KyrExtTopCellNeighboursManager::KyrExtTopCellNeighboursManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier, KyrBody* body,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, short version)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      versionGN_(version),
      inputCells_(cells),
      inputOrientations_(orientations) {}

// Without a context body the kernel is not called and the result lists gain nothing, yet the
// operator is still marked computed and 0 is returned.
int KyrExtTopCellNeighboursManager::RunOperator() {
  if (KyrVqBody* vq = CheckContextBody()) {
    // This flag is static, hence shared by all managers, and it must be set before the kernel
    // runs.
    KyrTopGenericNamingUtilities::_StoreReoderingResult_On = 1;
    KyrRawCollKyrLONG32 orientations;
    // The kernel takes its orientations as a KyrRawCollKyrLONG32, so the int list is copied over
    // element by element.
    for (int i = 1; i <= inputOrientations_.Size(); ++i) orientations.Append(inputOrientations_[i]);
    KyrRawCollKyrLONG32 sizes;
    vq->NewCellNeighbours_Kernel(&inputCells_, &orientations, sizes, unstable_, versionGN_,
                                 neighbourCells_, GetTopData().GetSoftwareConfiguration());
    for (int i = 1; i <= sizes.Size(); ++i) resultCollection_.Append(sizes[i]);
  }
  SetComputed();
  return 0;
}

// Appends to the caller's lists without emptying them. The sizes are needed to tell where one
// domain's cells end and the next one's begin.
void KyrExtTopCellNeighboursManager::GetResult_CellNeighbours(KyrListPtrKyrCell& cells,
                                                              KyrRawCollKyrLONG32& sizes,
                                                              unsigned char& unstable) {
  for (KyrCell* cell : neighbourCells_) cells.Append(cell);
  for (int i = 1; i <= resultCollection_.Size(); ++i) sizes.Append(resultCollection_[i]);
  unstable = unstable_;
}

// The order of the fields is the record's format and must stay in step with ReadServiceInput:
// record version, versionGN, count, orientations, then cells. The count is written as a short,
// which limits a record to 32767 orientations.
void KyrExtTopCellNeighboursManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(versionGN_, "versionGN");
  stream.WriteShort(static_cast<short>(inputOrientations_.Size()), "nbOri");
  for (int i = 1; i <= inputOrientations_.Size(); ++i) stream.WriteLong(inputOrientations_[i], "");
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : inputCells_) cells.Append(cell);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopCellNeighboursManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // A record of another version is refused before any member is touched.
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  stream.ReadShort(versionGN_, "versionGN");
  short count = 0;
  stream.ReadShort(count, "nbOri");
  // The count comes from the stream, so it is checked before the loop relies on it: 10
  // orientations need at least 40 bytes.
  KyrCheckRecordCount(stream, count, kLongBytes, "nbOri");
  for (short i = 0; i < count; ++i) {
    int32_t orientation = 0;
    stream.ReadLong(orientation, "");
    inputOrientations_.Append(orientation);
  }
  ReadCellsInFactory(stream, inputCells_);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopCellNeighboursManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopCellNeighboursManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  out << "Version GN: " << versionGN_ << "\n";
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : inputCells_) cells.Append(cell);
  DumpCells(out, "Input Cells:", cells);
  out << "Input Oris:";
  if (inputOrientations_.Size() == 0) out << " NULL";
  for (int i = 1; i <= inputOrientations_.Size(); ++i) out << " " << inputOrientations_[i];
  out << "\n";
}

void KyrExtTopCellNeighboursManager::BuildResultBodies() {
  int next = 1;
  std::vector<std::pair<KyrBody*, KyrListPtrKyrCell>> made;
  for (int d = 1; d <= resultCollection_.Size(); ++d) {
    KyrListPtrKyrCell domain;
    // Cuts the flat list by the sizes: with sizes 2 and 3, domain 1 takes cells 1 and 2 and domain
    // 2 takes cells 3 to 5. The second condition stops at the end of the list should the sizes add
    // up to more.
    for (int k = 0; k < resultCollection_[d] && next <= neighbourCells_.Size(); ++k)
      domain.Append(neighbourCells_[next++]);
    const std::string name = "Neighbours_" + std::to_string(d) + CellLabels(domain);
    // A domain that yields no body is left out of the colouring, but its cells have already been
    // stepped over, so the following domains stay aligned.
    if (KyrBody* body = AddResultBody(domain, name.c_str())) made.emplace_back(body, domain);
  }
  ColourGraded(made);
}

// Answers 0 when the check passes or is not made, and 2 at the first reordering that fails. An
// order flagged unstable is not checked.
int KyrExtTopCellNeighboursManager::CheckOutput(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::CheckOutput(out);
  int answer = 0;
  if (!unstable_) {
    KyrListPtrListPOfKyrCell reorderings =
        KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult();
    KyrSoftwareConfiguration* configuration = nullptr;
    try {
      for (int i = 1; i <= reorderings.Size() && answer == 0; ++i) {
        const KyrListPtrKyrCell* reordering = reorderings[i];
        // A null reordering, or one of fewer than four cells, fails without reaching the geometric
        // check.
        bool passed = reordering && reordering->Size() >= 4;
        if (passed) {
          // Made on first need and reused for the later reorderings, so that nothing is created
          // when there are none to check.
          if (!configuration) configuration = new KyrSoftwareConfiguration(3);
          passed = KyrTopGenericNamingUtilities::CheckOrderingWithCircleIntersection(
              configuration, *reordering);
        }
        if (!passed) {
          KyrOrxOutput::GetOut() << "ReorderingCheckKO"
                                 << "\n";
          answer = 2;
        }
      }
    } catch (...) {
      // The configuration and the static reorderings are given up here too, since the exception
      // skips the clean-up below.
      if (configuration) configuration->Release();
      KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();
      throw;
    }
    if (configuration) configuration->Release();
  }
  // Done for an unstable order as well, so that no reorderings linger for the next operator.
  KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();
  return answer;
}

void KyrExtTopCellNeighboursManager::DumpOutputExt(KyrOrxOutput& out) {
  if (unstable_) out << "WARNING : Unstable order\n";
  out << "Neighbours Cells :\n";
  int next = 1;
  for (int d = 1; d <= resultCollection_.Size(); ++d) {
    out << "Domain #" << d << "\n";
    for (int k = 0; k < resultCollection_[d] && next <= neighbourCells_.Size(); ++k) {
      KyrCell* cell = neighbourCells_[next++];
      // A null cell is handed on as a null implementation and still gets its own line, which keeps
      // the printout in step with the sizes.
      KyrVqTopologyLabelDump(cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr, out);
      out << "\n";
    }
  }
}

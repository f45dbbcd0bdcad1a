/*
 * Implements the shared base of the services: context check, cell lists in stream records, option
 * overrides, dumps and the comparison of result bodies with references. A derived service calls
 * CheckContextBody before its work, fills the bodies and overrides its own GetResult getter. The
 * stream data links loading to validation: it has to be created, and its reference bodies filled,
 * before ValidateBodyMapping can compare anything. Misuse goes through KyrOrxnull, after which the
 * methods here return a null or zero answer, or leave their arguments as they were.
 */
#include "KyrExtTopGenericServiceManager.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqTopologyLabelString.h"
#include "NewTopoProtectedUtilities.h"

// The body and the identifier are kept as plain pointers, so both must outlive the extension. The
// level stays at -1 when the data is null and also when the data carries no software
// configuration.
KyrExtTopGenericServiceManager::KyrExtTopGenericServiceManager(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               const char* identifier,
                                                               KyrBody* body)
    : KyrExtTopMultiResult(nullptr), contextBody_(body), identifier_(identifier) {
  if (factory) {
    SetFactory(factory);
    engineFactory_ = factory->GetFactory();
  }
  if (data) {
    SetTopData(*data);
    if (const KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration())
      level_ = static_cast<short>(configuration->GetOrxLevel(""));
  }
}

KyrExtTopGenericServiceManager::~KyrExtTopGenericServiceManager() {
  // Stream data goes before the service object. Left to the members' implicit destruction, which
  // runs in reverse order of declaration, the service object would go first. The context body,
  // engine factory and identifier are not owned, so they are only cleared.
  streamData_.reset();
  contextBody_ = nullptr;
  engineFactory_ = nullptr;
  serviceObject_.reset();
  identifier_ = nullptr;
}

KyrVqBody* KyrExtTopGenericServiceManager::CheckContextBody() {
  KyrVqBody* vq = contextBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(contextBody_) : nullptr;
  // The left side of the test stops the evaluation for a null body, so the exactness query only
  // ever receives a body that has an implementation.
  if (!vq || !KyrTopTools::IsAOrxExactTopology(contextBody_)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return vq;
}

void KyrExtTopGenericServiceManager::MakeStreamData(short streamLevel, short maxStreamLevel) {
  if (streamData_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  streamData_ = std::make_unique<KyrTopStreamData>(streamLevel, maxStreamLevel);
}

// The base getters leave their output arguments untouched, so a caller that reuses a list still
// sees its earlier content after the null report.
void KyrExtTopGenericServiceManager::GetResult_GrpCells(KyrListPtrKyrCell&, KyrRawCollKyrLONG32&) {
  KyrOrxnull(__FILE__, __LINE__);
}

unsigned char KyrExtTopGenericServiceManager::GetResult_IsCandForRep() {
  KyrOrxnull(__FILE__, __LINE__);
  // This 0 reads the same as a genuine negative answer; only the null report tells them apart.
  return 0;
}

void KyrExtTopGenericServiceManager::GetResult_CellNeighbours(KyrListPtrKyrCell&,
                                                              KyrRawCollKyrLONG32&,
                                                              unsigned char&) {
  KyrOrxnull(__FILE__, __LINE__);
}

void KyrExtTopGenericServiceManager::GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell&) {
  KyrOrxnull(__FILE__, __LINE__);
}

void KyrExtTopGenericServiceManager::GetResult_VertexBoundedCells(
    KyrListPtrKyrOrxBoundedCellGroup&) {
  KyrOrxnull(__FILE__, __LINE__);
}

void KyrExtTopGenericServiceManager::GetResult_CommonEdges(KyrListPtrKyrIPGMTopGNCommonEdgeData&) {
  KyrOrxnull(__FILE__, __LINE__);
}

void KyrExtTopGenericServiceManager::WriteCellsInFactory(KyrOrxStream& stream,
                                                         const KyrListPtrKyrIOrxObject& cells) {
  KyrListPtrKyrIOrxObject written;
  // Lists are 1-based. Dropping nulls closes the gaps, so a list of cell, null, cell is written as
  // two objects and positions in the record can differ from those in the input.
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) written.Append(cells[i]);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The list must be written between the open and the close, with the same name and last argument
  // that ReadCellsInFactory passes when it reads.
  impl->OpenFactoryForWrite(GetFactory(), 1);
  impl->WriteListOfLinkedObjects(written, "", 0);
  impl->CloseFactoryForWrite();
}

void KyrExtTopGenericServiceManager::ReadCellsInFactory(KyrOrxStream& stream,
                                                        KyrListPtrKyrCell& cells) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrListPtrKyrIOrxObject read;
  KyrFactoryBlockRead::InFactoryBlock(
      impl, GetFactory(), [&] { impl->ReadListOfLinkedObjects(read, "", 0); },
      KyrFactoryBlockRead::CloseErrorsDropped::kAnyError);
  // Conversion starts once the factory block is finished. Cells are added after whatever the
  // caller's list already holds, and a null entry fails the cast too, so it is reported like an
  // object of another type.
  for (int i = 1; i <= read.Size(); ++i) {
    KyrCell* cell = dynamic_cast<KyrCell*>(read[i]);
    if (cell)
      cells.Append(cell);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
}

namespace {
// Sets `option` from the number after `field` in `text`, when the field is there.
void OverrideOption(const char* text, const char* field, unsigned char& option) {
  // The first occurrence of the field counts; a repeat later in the text is ignored.
  const char* at = std::strstr(text, field);
  if (!at) return;
  // Parsing stops at the first character that is not part of the number, which is what ends a
  // field at its comma. With "considerNonManifold=2,considerImprint=0" the first option becomes 1
  // and the second 0. A field followed by no number gives 0 rather than keeping the earlier value.
  option = std::atoi(at + std::strlen(field)) != 0 ? 1 : 0;
}
}  // namespace

void KyrExtTopGenericServiceManager::OverrideOptions(const char* text, unsigned char& nonManifold,
                                                     unsigned char& imprint) {
  if (!text) return;
  OverrideOption(text, "considerNonManifold=", nonManifold);
  OverrideOption(text, "considerImprint=", imprint);
}

void KyrExtTopGenericServiceManager::DumpExt(KyrOrxOutput& out) {
  out << "Operator ID: " << (identifier_ ? identifier_ : "") << "\n";
  out << "Stream max level: " << (streamData_ ? streamData_->GetMaxStreamLevel() : short(0))
      << "\n";
  out << "Stream level:     " << (streamData_ ? streamData_->GetStreamLevel() : short(0)) << "\n";
  out << "Orx Level: " << level_ << "\n";
  out << "Context Body: ";
  KyrVqTopologyLabelDump(contextBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(contextBody_) : nullptr,
                         out);
  out << "\n";
}

void KyrExtTopGenericServiceManager::DumpCells(KyrOrxOutput& out, const char* title,
                                               const KyrListPtrKyrIOrxObject& cells) {
  out << title;
  if (cells.Size() == 0) out << " NULL";
  for (int i = 1; i <= cells.Size(); ++i) {
    out << " ";
    // A null entry is passed on as null instead of being skipped, so the output keeps one item per
    // list position.
    KyrVqTopologyLabelDump(cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr,
                           out);
  }
  out << "\n";
}

void KyrExtTopGenericServiceManager::RequireDefinitionOfInputAndOutputObjects() {
  // The context body and the fully-defined flag are set before the base call, which then adds the
  // part for the results.
  AddInputBody(contextBody_, KyrTopCheckJournalType_NoCopyMode);
  SetFullyDefinedForInputAndOutputObjects(true);
  KyrExtTopMultiResult::RequireDefinitionOfInputAndOutputObjects();
}

namespace {
bool LightModeMapping() {
  // The static holder keeps the first reading for the whole process, so changing the variable
  // after the first call has no effect. An unset variable or exactly "0" means off; any other
  // text, even "00", means on.
  static KyrReadOnce<bool> once;
  return once.Get([] {
    const char* value = KyrGetEnv("GenService_BM_LightMode");
    return value && std::strcmp(value, "0") != 0;
  });
}

// A null body and a body without implementation both answer 0, so they count as the same tag.
unsigned TagOfBody(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq ? vq->GetTag() : 0u;
}
}  // namespace

int KyrExtTopGenericServiceManager::ValidateBodyMapping(KyrOrxOutput& out) {
  if (!GetFactory() || !streamData_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  KyrListPtrKyrBody& references = streamData_->GetResultBodies();
  const double tolerance = GetFactory()->GetResolution();
  bool success = true;
  // Sizes are compared first because the geometric loop uses one index for both lists. Two empty
  // lists enter none of the branches and succeed.
  if (bodies_.Size() != references.Size()) {
    status << "   BodyMapping : (NbResult != NbReferenceResult)"
           << "\n";
    success = false;
  } else if (bodies_.Size() > 0 && !tagsOnly_ && !LightModeMapping()) {
    // Results and references are paired by position, so their order matters here. The loop ends at
    // the first pair that does not map.
    for (int i = 1; i <= bodies_.Size() && success; ++i)
      success = NewTopoProtectedUtilities::BodyMapping(bodies_[i], references[i], tolerance, &out,
                                                       mappingOption_) != 0;
  } else if (bodies_.Size() > 0) {
    // A set makes this comparison independent of order and of repeats: results tagged 5, 5, 7
    // cover references tagged 5, 7, 7.
    std::set<unsigned> tags;
    for (KyrBody* body : bodies_) tags.insert(TagOfBody(body));
    for (KyrBody* reference : references) {
      const unsigned tag = TagOfBody(reference);
      if (tags.count(tag) == 0) {
        status << "   BodyMapping : B_" << tag << "has not been found in results"
               << "\n";
        break;
      }
    }
  }
  if (success) {
    out << "CheckBodiesMapping    : succeeded"
        << "\n";
    status << "   BodyMapping : OK"
           << "\n";
    return 1;
  }
  out << "CheckBodiesMapping    : failed"
      << "\n";
  status << "   BodyMapping : KO"
         << "\n";
  return 0;
}

// The record of the variational pattern parameters: the input body, the parameters of each
// pattern group, the move transformations and the faces created out of their support. Objects
// are written as their tags by the face-editing layer's tag-based writers.

#include <cstdint>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathStreamValues.h"
#include "KyrMathTransformation.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParameter.h"

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The groups and cell lists are written by the writers of the modeler stream.
KyrOrxStream& ModelStream(KyrMathStream& stream) {
  auto* model = dynamic_cast<KyrOrxStream*>(&stream);
  if (!model) Invalid(__LINE__);
  return *model;
}
}  // namespace

void KyrVariationalPatternParameters::Stream(KyrMathStream& stream) const {
  // The cast comes first, so a stream of the wrong kind fails before anything is written. After
  // the version, the flag and the body come three sections, each led by its count. No end mark
  // follows a section, so UnStream relies on the counts and on this exact order.
  KyrOrxStream& model = ModelStream(stream);
  stream.WriteShort(1, "version");
  stream.WriteBoolean(generatedByTransformFace_, "GeneratedByTransformFace");
  KyrtfoBodyUtil::StreamBody(inputBody_, stream);
  if (!parameters_) Invalid(__LINE__);
  stream.WriteLong(static_cast<int32_t>(parameters_->size()), "");
  for (const auto& [group, parameters] : *parameters_) {
    KyrtfoBodyUtil::StreamCellManifoldGroup(group, model);
    stream.WriteLong(parameters.Size(), "");
    for (KyrManifoldParameter* parameter : parameters) {
      if (!parameter) Invalid(__LINE__);
      // A parameter without record would leave the count out of step with what follows.
      if (parameter->WriteParameter(stream) != KYR_S_OK) Invalid(__LINE__);
    }
  }
  if (!moves_) Invalid(__LINE__);
  stream.WriteLong(static_cast<int32_t>(moves_->size()), "");
  for (const auto& [group, transformation] : *moves_) {
    if (!transformation) Invalid(__LINE__);
    KyrtfoBodyUtil::StreamCellManifoldGroup(group, model);
    KyrWriteMathTransformation(stream, *transformation, "");
  }
  stream.WriteLong(outOfSupport_.Size(), "");
  // Without faces the record ends with this zero count, so the infrastructure is needed here only
  // when there are faces to look up.
  if (outOfSupport_.Size() == 0) return;
  if (!infra_) Invalid(__LINE__);
  KyrPersistentBody* container = infra_->GetPersistentBodyFromBody(inputBody_);
  // The hash table is indexed from 0, its value lists from 1.
  for (int i = 0; i < outOfSupport_.Size(); ++i) {
    auto* face = static_cast<KyrPersistentFace*>(outOfSupport_.GetItem(i));
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrFace representation;
    infra_->GetPersistentFaceRepresentation(container, face, representation, nullptr);
    KyrListPtrKyrCell cells;
    for (KyrFace* cell : representation) cells.Append(cell);
    KyrtfoBodyUtil::StreamCellList(cells, model);
    const KyrListValShort values = outOfSupport_.GetAssoc(i);
    stream.WriteLong(values.Size(), "");
    for (int k = 1; k <= values.Size(); ++k) stream.WriteShort(values[k], "");
  }
}

void KyrVariationalPatternParameters::UnStream(KyrMathStream& stream, KyrGeoFactory* factory,
                                               KyrLiveBody* liveBody) {
  // All three must exist before reading. What they already hold is kept: parameters read are added
  // after those a group already has, and a move read replaces the group's move.
  if (!infra_ || !moves_ || !parameters_) Invalid(__LINE__);
  KyrOrxStream& model = ModelStream(stream);
  short version = 0;
  stream.ReadShort(version, "version");
  if (version > 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadBoolean(generatedByTransformFace_, "GeneratedByTransformFace");
  inputBody_ = KyrtfoBodyUtil::UnStreamBody(stream, factory);

  int32_t groups = 0;
  stream.ReadLong(groups, "");
  for (int32_t g = 0; g < groups; ++g) {
    // The group may come back null, yet its parameters are still read so that the stream stays in
    // step. Example: with counts 3 and 1 and the first group null, three parameters are read and
    // released, and the next read meets the second group.
    KyrCellManifoldGroup* group = KyrtfoBodyUtil::UnStreamCellManifoldGroup(model, factory);
    int32_t count = 0;
    stream.ReadLong(count, "");
    KyrListPtrKyrManifoldParameter* list = group ? ListOf(group) : nullptr;
    if (group && !list) {
      parameters_->emplace_back(group, KyrListPtrKyrManifoldParameter());
      list = &parameters_->back().second;
    }
    for (int32_t n = 0; n < count; ++n) {
      // The platform's reader of the records that WriteParameter writes; the table keeps the
      // reference it answers, and a parameter of a group not found is released.
      KyrManifoldParameter* parameter =
          KyrManifoldParameter::ReadParameter(stream, factory, liveBody);
      if (!parameter) Invalid(__LINE__);
      // Appended directly, in record order: SetPatternParameter would take a second reference on
      // top of the one the reader answers.
      if (list)
        list->Append(parameter);
      else
        parameter->Release();
    }
  }

  int32_t moves = 0;
  stream.ReadLong(moves, "");
  for (int32_t m = 0; m < moves; ++m) {
    KyrCellManifoldGroup* group = KyrtfoBodyUtil::UnStreamCellManifoldGroup(model, factory);
    KyrMathTransformation transformation;
    KyrReadMathTransformation(stream, transformation, "");
    // Tested only after the transformation has been read; leaving sooner would make its data be
    // taken for the next group.
    if (!group) continue;
    bool replaced = false;
    for (auto& entry : *moves_) {
      if (entry.first != group) continue;
      delete entry.second;
      entry.second = new KyrMathTransformation(transformation);
      replaced = true;
      break;
    }
    if (!replaced) moves_->emplace_back(group, new KyrMathTransformation(transformation));
  }

  int32_t faces = 0;
  stream.ReadLong(faces, "");
  KyrPersistentBody* container =
      faces > 0 ? infra_->GetPersistentBodyFromBody_ForUnstream(inputBody_) : nullptr;
  for (int32_t f = 0; f < faces; ++f) {
    KyrListPtrKyrCell cells;
    KyrtfoBodyUtil::UnStreamCellList(cells, model, factory);
    KyrListPtrKyrFace representation;
    // A cell that is not a face fails the cast and is left out of the search.
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) representation.Append(face);
    KyrListPtrKyrPersistentFace found;
    if (container && representation.Size() > 0)
      infra_->GetListOfPersistentFacesInContainer(representation, found, container);
    // The first non-null persistent face found becomes the key. It stays null when the search
    // gives none, or when there was no container or no face to search with.
    KyrPersistentFace* key = nullptr;
    for (KyrPersistentFace* candidate : found)
      if ((key = candidate)) break;
    int32_t count = 0;
    stream.ReadLong(count, "");
    for (int32_t k = 0; k < count; ++k) {
      short value = 0;
      stream.ReadShort(value, "");
      // Values are read even without a key, so that the next face's cells are found where they
      // begin. Each value is inserted on its own under the same key: a face recorded with three
      // values gives three insertions, in the recorded order.
      if (key) outOfSupport_.Insert(key, value);
    }
  }
}

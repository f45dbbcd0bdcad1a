/*
 * Spreads the projections of curves on surfaces over tasks and puts their results together in
 * array order. The manager wraps each item that still needs computing in a container; the
 * container runs it in place, or carries its input and output through streams whose read and write
 * methods must mirror each other field by field. Errors raised in a container are kept there until
 * EndTask moves them to the manager. With per-task post-processing, each finished item also feeds
 * running values that later items depend on, so items are post-processed strictly by position.
 */
#include "KyrMProcRelationOrxProjection.h"

#include <new>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrMapX.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrProjectionResult.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"

namespace {

// Compare statuses with 0, not by sign: where long has 64 bits this value is positive.
constexpr long kFail = static_cast<long>(0x80004005);

// The variable exists for its initializer, which registers the factory during static
// initialization, before a lookup by these two names can be made.
const bool kFactoryRegistered = [] {
  KyrOrxFunctionRegistry::Register(
      "KyrTopologicalObjects", "KyrMProcRelationOrxProjectionOperatorFactoryQel",
      reinterpret_cast<void*>(&KyrMProcRelationOrxProjectionOperatorFactoryQel));
  return true;
}();

KyrIOrxObject* InterfaceOf(KyrOrxObject* object) {
  return object ? static_cast<KyrIOrxObject*>(object->GetInterface()) : nullptr;
}

// The identifier an error travels under: the code of the engine's and of the model's internal
// errors, 0 for any other.
int32_t IdentifierOf(const KyrError* error) {
  if (const auto* model = dynamic_cast<const KyrTopObjInternalError*>(error))
    return model->GetCode();
  if (const auto* engine = dynamic_cast<const KyrSubdInternalError*>(error))
    return static_cast<int32_t>(engine->GetId());
  return 0;
}

}  // namespace

// ---- Container ------------------------------------------------------------------------------

KyrMProcRelationOrxProjectionContainer::KyrMProcRelationOrxProjectionContainer(
    KyrSubdProjectEdgeOnFace* item, int32_t index)
    : index_(index), item_(item) {}

// Only an item made by UnstreamInput is deleted; one handed over by the manager stays with the
// manager's array.
KyrMProcRelationOrxProjectionContainer::~KyrMProcRelationOrxProjectionContainer() {
  if (ownsItem_) delete item_;
  item_ = nullptr;
  delete keptError_;
  keptError_ = nullptr;
}

// Runs work and turns a KyrError into kFail, keeping a clone that outlives the handler and
// replaces any error kept earlier. Not-yet-built errors and exceptions of other types pass through
// to the caller.
template <class Work>
long KyrMProcRelationOrxProjectionContainer::Guarded(Work&& work) {
  try {
    return work();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrError* kept = error.Clone();
    error.Flush();
    delete keptError_;
    keptError_ = kept;
    return kFail;
  }
}

// Hands ownership to the caller; a second call gives null until another error is kept.
KyrError* KyrMProcRelationOrxProjectionContainer::TakeError() {
  KyrError* error = keptError_;
  keptError_ = nullptr;
  return error;
}

// Fails only without an item. The guarded status is dropped on purpose of the flow: a projection
// that raises still answers 0, and its error surfaces when EndTask takes it.
long KyrMProcRelationOrxProjectionContainer::Run() {
  if (!item_) return kFail;
  Guarded([&] {
    item_->ProjectCurve(GetSoftwareConfiguration());
    return 0L;
  });
  return 0;
}

long KyrMProcRelationOrxProjectionContainer::StreamInput(KyrOrxStream& stream) {
  return Guarded([&] {
    if (!item_ || keptError_) return kFail;
    KyrListPtrKyrIOrxObject geometry;
    geometry.Append(InterfaceOf(item_->GetCurve()));
    geometry.Append(InterfaceOf(item_->GetSurface()));
    if (WriteGeometry(stream, geometry) != 0) return kFail;
    item_->StreamInput(stream);
    return 0L;
  });
}

// A container from the registered factory function arrives without an item, so the first call
// makes one and marks it as owned. The geometry is read before the item's own fields because
// UnstreamInput of the item needs the list.
long KyrMProcRelationOrxProjectionContainer::UnstreamInput(KyrOrxStream& stream) {
  return Guarded([&] {
    if (keptError_) return kFail;
    if (!item_) {
      item_ = new (std::nothrow) KyrSubdProjectEdgeOnFace(GetSoftwareConfiguration());
      if (!item_) return kFail;
      ownsItem_ = true;
    }
    KyrListPtrKyrIOrxObject geometry;
    if (ReadGeometry(stream, geometry) != 0) return kFail;
    item_->UnstreamInput(stream, geometry);
    item_->SetGeoFactory(GetFactory());
    return 0L;
  });
}

// Writes the result count, then per result its geometry, its record and its two limits, with
// scale, offset and orientation added for curves (kind 0) only. The invalid mark and the error
// flag close the record. A failing return leaves the fields written so far in the stream.
long KyrMProcRelationOrxProjectionContainer::StreamOutput(KyrOrxStream& stream) {
  return Guarded([&] {
    KyrProjectionResultList* list = item_ ? item_->GetProjectionResults() : nullptr;
    if (!list) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    stream.WriteLong(list->GetCount(), "");
    for (KyrProjectionResult* result : list->results) {
      if (!result) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      const bool curve = result->GetKind() == 0;
      KyrListPtrKyrIOrxObject geometry;
      geometry.Append(curve ? InterfaceOf(result->GetCurve()) : InterfaceOf(result->GetPoint()));
      if (WriteGeometry(stream, geometry) != 0) return kFail;
      result->WriteToStream(stream);
      const KyrCrvLimits limits = result->GetLimits();
      stream.WriteDouble(limits.GetLow().GetParam(), "");
      stream.WriteDouble(limits.GetHigh().GetParam(), "");
      if (curve) {
        const KyrMapX* mapping = result->GetMapping();
        if (!mapping) {
          KyrOrxnull(__FILE__, __LINE__);
          return kFail;
        }
        stream.WriteDouble(mapping->GetScale(), "");
        stream.WriteDouble(mapping->GetOffset(), "");
        stream.WriteShort(result->GetOrientation(), "");
      }
    }
    stream.WriteShort(list->invalid, "");
    KyrError* error = item_->GetKeptError();
    // The flag tells the reader whether an identifier follows, so an error of another class, whose
    // identifier is 0, still counts as a failure.
    stream.WriteBoolean(error != nullptr, "");
    if (error) stream.WriteLong(IdentifierOf(error), "");
    return 0L;
  });
}

long KyrMProcRelationOrxProjectionContainer::UnstreamOutput(KyrOrxStream& stream) {
  return Guarded([&] {
    if (!item_) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    int32_t count = 0;
    stream.ReadLong(count, "");
    auto* list = new KyrProjectionResultList();
    // Attached before it is filled, so an early return or a read error leaves the results read so
    // far with the item.
    item_->SetProjectionResults(list);
    for (int32_t i = 0; i < count; ++i) {
      KyrListPtrKyrIOrxObject geometry;
      if (ReadGeometry(stream, geometry) != 0) return kFail;
      KyrProjectionResult* result = KyrProjectionResult::ReadFromStream(stream);
      list->results.push_back(result);
      // The list counts from 1. An empty list or a null entry gives a null object, and the casts
      // below then set a null curve or point.
      KyrOrxObject* object =
          geometry.Size() >= 1 && geometry[1] ? geometry[1]->GetBoundImplementation() : nullptr;
      double low = 0.0, high = 0.0;
      stream.ReadDouble(low, "");
      stream.ReadDouble(high, "");
      result->SetLimits(KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high)));
      if (result->GetKind() == 0) {
        result->SetCurve(dynamic_cast<KyrCurve*>(object));
        double scale = 1.0, offset = 0.0;
        stream.ReadDouble(scale, "");
        stream.ReadDouble(offset, "");
        const KyrMapX mapping(scale, offset);
        result->SetMapping(&mapping);
        short orientation = 1;
        stream.ReadShort(orientation, "");
        result->SetOrientation(orientation);
      } else {
        result->SetPoint(dynamic_cast<KyrPoint*>(object));
      }
    }
    short invalid = 0;
    stream.ReadShort(invalid, "");
    KyrProjectionResultListInitArrays(list, invalid);
    bool failed = false;
    stream.ReadBoolean(failed, "");
    if (failed) {
      int32_t identifier = 0;
      stream.ReadLong(identifier, "");
      // The identifier has been read whatever the mode, which keeps the stream in step. Only the
      // number survives the trip: an engine error also comes back as a KyrTopObjInternalError.
      if (item_->GetMode() == 6 || item_->GetKeepErrors() == 1)
        item_->SetKeptError(new KyrTopObjInternalError(identifier));
    }
    return 0L;
  });
}

extern "C" KyrMProcTaskContainerOrx* KyrMProcRelationOrxProjectionOperatorFactoryQel() {
  return new (std::nothrow) KyrMProcRelationOrxProjectionContainer(nullptr, -1);
}

// ---- Manager --------------------------------------------------------------------------------

KyrMProcRelationOrxProjectionManager::KyrMProcRelationOrxProjectionManager(
    KyrGeoFactory* factory, KyrSubdArrayProjectEdgeOnFaceP* items, bool postProcessPerTask)
    : KyrMProcTaskManagerOrx("KyrMProcRelationOrxProjection", "KyrTopologicalObjects", factory),
      items_(items),
      postProcessPerTask_(postProcessPerTask) {}

KyrMProcRelationOrxProjectionManager::~KyrMProcRelationOrxProjectionManager() {
  KyrSubdProjectEdgeOnFace::ClearLimits(&limits_);
  delete keptError_;
  keptError_ = nullptr;
  items_ = nullptr;
}

// A null array counts as empty, so NextTask ends at once and PostProcessInOrder has nothing to
// walk.
int KyrMProcRelationOrxProjectionManager::Count() const {
  return items_ ? items_->GetCount() : 0;
}

KyrError* KyrMProcRelationOrxProjectionManager::TakeError() {
  KyrError* error = keptError_;
  keptError_ = nullptr;
  return error;
}

// Gives the next item that has neither a stored nor a ready result, or null at the end of the
// array. The container's index is the position plus one, so the item at position 0 gets 1. EndTask
// later releases the container.
KyrMProcTaskContainerOrx* KyrMProcRelationOrxProjectionManager::NextTask() {
  while (nextIndex_ < Count()) {
    const int32_t position = nextIndex_++;
    KyrSubdProjectEdgeOnFace* item = (*items_)[position];
    if (!item) continue;
    if (postProcessPerTask_) item->ComputeLimits(0);
    if (!item->GetResultStored() && !item->GetResultsReady()) {
      taskCreated_ = true;
      auto* container = new KyrMProcRelationOrxProjectionContainer(item, position + 1);
      container->SetFactory(GetFactory());
      container->SetSoftwareConfiguration(GetSoftwareConfiguration());
      return container;
    }
    // An item needing no task may extend the finished run. If item 1 of three is already ready
    // while item 0 is out, the walk waits at 0; ending task 0 then passes 0 and 1 and stops at 2.
    if (postProcessPerTask_) PostProcessInOrder();
  }
  return nullptr;
}

// Stores the item's result before the walk, so that the walk can go past it. The error is taken
// before Release, since the container would delete it, and a later task's error replaces an
// earlier one.
long KyrMProcRelationOrxProjectionManager::EndTask(KyrMProcTaskContainerOrx* container) {
  auto* task = dynamic_cast<KyrMProcRelationOrxProjectionContainer*>(container);
  if (!task) {
    KyrOrxnull(__FILE__, __LINE__);
    if (container) container->Release();
    return kFail;
  }
  if (postProcessPerTask_ && task->GetItem()) {
    task->GetItem()->StoreResult();
    PostProcessInOrder();
  }
  long status = 0;
  if (KyrError* error = task->TakeError()) {
    delete keptError_;
    keptError_ = error;
    status = kFail;
  }
  task->Release();
  return status;
}

// Advances over the items whose results are in and stops at the first one still pending. values_,
// covered_, limits_ and stop_ carry over from item to item, which is why finished tasks cannot be
// processed in order of arrival. GetResult comes before the readiness test, so a pending item
// receives it again on the next walk.
void KyrMProcRelationOrxProjectionManager::PostProcessInOrder() {
  while (postProcessedIndex_ < Count()) {
    KyrSubdProjectEdgeOnFace* item = (*items_)[postProcessedIndex_];
    if (item) {
      item->GetResult(values_[0], values_[1], covered_, &limits_, stop_, lastEdge_);
      if (!stop_) {
        if (!item->GetProjectionResults() && !item->GetResultStored() &&
            !item->GetResultsReady())
          break;
        item->PrepareSolutions();
        item->ComputeSolutions();
        item->CreateSolutions(values_[0], values_[1], values_[2], covered_, &limits_);
      }
    }
    ++postProcessedIndex_;
  }
  // Keeps NextTask from giving out items already passed. With five items, two given out and stop_
  // set and staying set from item 0, the walk reaches 5, nextIndex_ goes from 2 to 5 and no
  // further task is made.
  if (nextIndex_ < postProcessedIndex_) nextIndex_ = postProcessedIndex_;
}

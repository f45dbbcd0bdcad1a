#pragma once

#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTrimDesignations.h"

class KyrGeoFactory;

/// The designations of a boolean trim as the arrays that the toolbox's trim selection reads:
/// for each kind (remove, keep) its cells, its pairs side by side and the sizes of its groups.
struct KyrTopBooleanTrimDesignations {
  struct Side {
    std::vector<KyrCell*> cells;
    std::vector<KyrCell*> firsts;
    std::vector<KyrCell*> seconds;
    std::vector<int> groups;
    /// The designation over these arrays (valid while they are not changed).
    KyrSubdTrimDesignation Designation() {
      KyrSubdTrimDesignation designation;
      designation.cells = cells.empty() ? nullptr : cells.data();
      designation.nbCells = static_cast<int>(cells.size());
      designation.firsts = firsts.empty() ? nullptr : firsts.data();
      designation.seconds = seconds.empty() ? nullptr : seconds.data();
      designation.nbPairs = static_cast<int>(firsts.size());
      designation.groups = groups.empty() ? nullptr : groups.data();
      designation.nbGroups = static_cast<int>(groups.size());
      return designation;
    }
  };
  Side remove;
  Side keep;
  KyrSubdTrimDesignation Remove() { return remove.Designation(); }
  KyrSubdTrimDesignation Keep() { return keep.Designation(); }
};

/// The error to throw in place of `error` (being handled) after the conversion of the engine's
/// splitting errors into the visible "TopObInBoolIncompleteSplit_ERR_4500".
std::exception_ptr KyrTopBooleanTrimConvertedError(KyrGeoFactory* factory, KyrError& error);

/// A subdivision session of kind 1 with a garbage collector of its own when its parameters hold
/// none; Close ends it with the error met (or none), and the destructor closes it without error
/// when nobody did.
class KyrTopBooleanTrimSession {
 public:
  KyrTopBooleanTrimSession() : session_(new KyrSubdSession(KyrSubdBooleanTrue, 1)) {
    parameters_ = KyrSubdSession::GetParameters();
    if (parameters_ && !parameters_->_GarbageCollector) {
      collector_ = new KyrSubdGarbageCollector();
      parameters_->_GarbageCollector = collector_;
    }
  }
  ~KyrTopBooleanTrimSession() { Close(nullptr); }
  KyrTopBooleanTrimSession(const KyrTopBooleanTrimSession&) = delete;
  KyrTopBooleanTrimSession& operator=(const KyrTopBooleanTrimSession&) = delete;
  void Close(KyrError* error) {
    if (!session_) return;
    if (collector_ && parameters_ && parameters_->_GarbageCollector == collector_)
      parameters_->_GarbageCollector = nullptr;
    session_->SubdCleaner(error);
    delete session_;
    session_ = nullptr;
    if (collector_) {
      collector_->Flush();
      delete collector_;
      collector_ = nullptr;
    }
  }

 private:
  KyrSubdSession* session_ = nullptr;
  KyrSubdParameters* parameters_ = nullptr;
  KyrSubdGarbageCollector* collector_ = nullptr;
};

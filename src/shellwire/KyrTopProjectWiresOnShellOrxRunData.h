#pragma once

// The data one run of the projection of wires on a shell shares between its steps
// (KyrTopProjectWiresOnShellOrx_Run.cpp); private to the operator and to its tests.

#include <vector>

#include "KyrError.h"
#include "KyrMathConstants.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrTopData.h"
#include "KyrTopProjectWiresOnShellOrx.h"

class KyrSubdGarbageCollector;
class KyrSubdParameters;
class KyrTopBooleanOperator;
class KyrVq_NOrx;

/// What one run shares between its steps.
struct KyrTopProjectWiresOnShellOrx::RunData {
  KyrTopData data;
  int level = 0;
  KyrSubdParameters* parameters = nullptr;
  KyrTopBooleanOperator* boolean = nullptr;
  std::vector<KyrVqWire*> wires;
  std::vector<KyrVqShell*> shells;
  KyrSubdArrayOccurenceP pieces;
  KyrOrxJournalList* projectionJournal = nullptr;
  KyrOrxJournalList* creationJournal = nullptr;
  bool journalInserted = false;
  KyrSubdArrayProjectEdgeOnFaceP* tasks = nullptr;
  KyrError* pendingError = nullptr;
  KyrError* creationError = nullptr;
  double passDistance = -1.0;
  double creationDistance = KyrMathInfinite;
  double bestDistance = -1.0;
  bool retry = false;
  KyrBody* setAside = nullptr;
  // The wire body as given, before the activation duplicated it.
  KyrBody* initialWireBody = nullptr;
  KyrSubdGarbageCollector* sessionCollector = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrVq_NOrx* tracer = nullptr;
  // The projected bounding edges of the first pass of a shell and their distances, and those
  // EvaluateRetry keeps.
  KyrSubdArrayBoundingEdgeP* passEdges = nullptr;
  KyrSubdArrayReal* passDistances = nullptr;
  KyrSubdArrayBoundingEdgeP* keptEdges = nullptr;
  KyrSubdArrayReal* keptDistances = nullptr;

  void DeletePassArrays() {
    delete passEdges;
    delete passDistances;
    delete keptEdges;
    delete keptDistances;
    passEdges = nullptr;
    passDistances = nullptr;
    keptEdges = nullptr;
    keptDistances = nullptr;
  }
  ~RunData() {
    DeletePassArrays();
    DeleteTasks();
    Drop(pendingError);
    Drop(creationError);
    delete projectionJournal;
    delete creationJournal;
  }
  void DeleteTasks() {
    if (!tasks) return;
    for (int i = 0; i < tasks->GetCount(); ++i) delete (*tasks)[i];
    delete tasks;
    tasks = nullptr;
  }
  static void Drop(KyrError*& error) {
    if (!error) return;
    error->Flush();
    delete error;
    error = nullptr;
  }
};

// The analysis of a skin's scar signature: the scar, made into a graph as if it were a wire, is
// met with the other shell's free edges; the ends where it stops are the open ends, which the
// analysis tries to close one after the other.

#include <exception>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCutting.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarAnalysis.h"
#include "KyrSubdScarGraph.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Whether `vertex` lies on a free edge of a shell that one of its intersection vertices is on.
bool HasFreeEdgeContainer(KyrVqVertex* vertex) {
  KyrSubdArrayBoundingEdgeP edges(5);
  vertex->RetrieveFreeEdgesContainers(&edges);
  return edges.GetCount() > 0;
}

// The shells of the session's intersection context, set for the dead-end detection and put
// back whatever happens.
class ContextShell {
 public:
  ContextShell(KyrSubdParameters* parameters, KyrVqShell* shell)
      : parameters_(parameters),
        current_(parameters->_CurrentShell),
        support_(parameters->_SupportShell) {
    parameters_->_CurrentShell = shell;
    parameters_->_SupportShell = shell;
  }
  ~ContextShell() {
    parameters_->_CurrentShell = current_;
    parameters_->_SupportShell = support_;
  }
  ContextShell(const ContextShell&) = delete;
  ContextShell& operator=(const ContextShell&) = delete;

 private:
  KyrSubdParameters* parameters_;
  KyrVqShell* current_;
  KyrVqShell* support_;
};

}  // namespace

// The graph objects made for the analysis never outlive it: they are unlinked and the work
// arrays freed before any error goes on. The errors of a closing mean that the scar stays open
// there; a member still owed is never taken for one.
void KyrSubdIntersectionSkin::AnalyseScarSignature(KyrSubdParameters* parameters,
                                                   KyrVqShell* shell, int mode, int& status,
                                                   int& confirmed) {
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("") : 65535;
  const int side =
      level < KyrSubdBooleanThresholdLevel("CloseScarOnNonManifold") ? KyrSubdBooleanFalse
                                                                      : KyrSubdBooleanTrue;
  KyrSubdScarWork work;
  std::exception_ptr held;
  try {
    // The scar as a wire, met with the shell's free edges, and the ends where it stops.
    KyrSubdIntersectPrepareScar(KyrSubdBooleanTrue, &_Scar, work);
    KyrSubdIntersectFreeEdgesWithShell(configuration, &work._Bars, &work._Connectors, 0,
                                       &work._FreeSets, &work._FreeSetConnectors, shell, nullptr,
                                       mode);
    KyrSubdArrayVqVertexP pairs(10);
    if (side == KyrSubdBooleanTrue) {
      ContextShell context(parameters, shell);
      KyrSubdIntersectDetectDeadEnds(side, work, pairs);
    } else {
      KyrSubdIntersectDetectDeadEnds(side, work, pairs);
    }

    // The open ends: not cut by the shell (or every end in mode 1), and on no free edge.
    KyrSubdArrayVqVertexP open(10);
    for (int i = 0; i < pairs.GetCount(); ++i) {
      KyrVqVertex* vertex = pairs[i];
      if (!vertex) continue;
      if ((KyrSubdCuttingShellStatus(vertex, shell) == 0 || mode == 1) &&
          !HasFreeEdgeContainer(vertex))
        open.FindOrAdd(vertex);
    }

    if (open.GetCount() == 0) {
      if (parameters->_OperationType != KyrSubdOperationSewing) confirmed = KyrSubdBooleanTrue;
    } else {
      // Each open end in turn; a closing that reaches another vertex settles it too, or makes
      // it an open end of its own.
      for (int i = 0; i < open.GetCount();) {
        KyrVqVertex* vertex = open[i];
        KyrVqVertex* other = nullptr;
        KyrSubdBoolean closed = KyrSubdBooleanFalse;
        try {
          closed = vertex->CloseScar(this, &work._Connectors, other);
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
          confirmed = KyrSubdBooleanTrue;
          break;
        }
        if (closed != KyrSubdBooleanTrue) {
          ++i;
          continue;
        }
        open.RemoveByIndex(i);
        if (!other) continue;
        const int at = open.Find(other);
        if (at >= 0) {
          open.RemoveByIndex(at);
          if (i > 0) --i;
        } else if (other->GetGraphObject() ||
                   (KyrSubdCuttingShellStatus(other, shell) != 0 && mode != 1)) {
          // Already in the graph, or cut by the shell: nothing open there.
        } else if (!HasFreeEdgeContainer(other)) {
          open.Add(other);
          auto* connector = new KyrSubdConnector;
          other->LinkGraphObject(connector, 1);
          work._Connectors.Add(connector);
        }
      }
      if (open.GetCount() == 0)
        status = 2;
      else
        confirmed = KyrSubdBooleanTrue;
    }
  } catch (...) {
    held = std::current_exception();
  }
  KyrSubdIntersectUnlinkGraphObjects(&work._Connectors, &work._Bars);
  if (held) std::rethrow_exception(held);
}
